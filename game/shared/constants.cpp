/*
 * Defines the two level-wide flags as statics and sets both to false when the component starts.
 */
#include "game/shared/constants.h"

#include "engine/core/reflection.h"

bool Constants::LevelOver = false;
bool Constants::starttime = false;

void Constants::describe(engine::TypeBuilder<Constants>&) {}

void Constants::start() {
    LevelOver = false;
    starttime = false;
}

BUSLINE_REGISTER(Constants)
