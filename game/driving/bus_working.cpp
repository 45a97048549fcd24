// BusWorking: run-wide seated count and its reset at the bus's start.
#include "game/driving/bus_working.h"

#include "engine/core/reflection.h"

int BusWorking::passengerSittingCount = 0;

void BusWorking::describe(engine::TypeBuilder<BusWorking>&) {}

void BusWorking::start() { passengerSittingCount = 0; }

BUSLINE_REGISTER(BusWorking)
