// checkSignals: the run-wide red flag and its reset at a watcher's start.
#include "game/traffic/check_signals.h"

#include "engine/core/reflection.h"

bool checkSignals::StopAtSignal = false;

void checkSignals::describe(engine::TypeBuilder<checkSignals>&) {}

void checkSignals::start() { StopAtSignal = false; }

BUSLINE_REGISTER(checkSignals)
