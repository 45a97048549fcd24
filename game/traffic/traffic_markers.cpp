// Marker components of the traffic: types without fields.
#include "game/traffic/traffic_markers.h"

#include "engine/core/reflection.h"

// Registers three component types whose empty describe bodies expose no fields or operations, so
// the type itself is all they tell.
void TrafficCars::describe(engine::TypeBuilder<TrafficCars>&) {}
void TraficCarManager::describe(engine::TypeBuilder<TraficCarManager>&) {}
void TrafficTrainController::describe(engine::TypeBuilder<TrafficTrainController>&) {}

BUSLINE_REGISTER(TrafficCars)
BUSLINE_REGISTER(TraficCarManager)
BUSLINE_REGISTER(TrafficTrainController)
