// Marker components of the traffic: they carry no behaviour and only say what an object is, so scenes and tools
// can find traffic cars, the traffic holder and trains by type.
#pragma once
#include "engine/core/component.h"

/// A traffic car.
class TrafficCars : public engine::Component {
    BUSLINE_COMPONENT(TrafficCars)
};

/// The holder of a level's traffic.
class TraficCarManager : public engine::Component {
    BUSLINE_COMPONENT(TraficCarManager)
};

/// A train.
class TrafficTrainController : public engine::Component {
    BUSLINE_COMPONENT(TrafficTrainController)
};
