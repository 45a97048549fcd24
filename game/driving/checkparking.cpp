// checkparking: run-wide parking values and their reset at a parking check's start.
#include "game/driving/checkparking.h"

#include "engine/core/reflection.h"

bool checkparking::parksucces = false;
int checkparking::passengerloadcount = 0;

void checkparking::describe(engine::TypeBuilder<checkparking>&) {}

void checkparking::start() {
    parksucces = false;
    passengerloadcount = 0;
}

BUSLINE_REGISTER(checkparking)
