// checkparking: a parking-bay check. Here: the run-wide manoeuvre flag and walker count, cleared when a
// parking check starts.
#pragma once
#include "engine/core/component.h"

class checkparking : public engine::Component {
    BUSLINE_COMPONENT(checkparking)
public:
    /// A finished parking manoeuvre whose walkers are being sent to the bus.
    static bool parksucces;
    /// Fare-paying walkers that reached the bus.
    static int passengerloadcount;

    void start() override;
};
