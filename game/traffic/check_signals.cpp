// checkSignals: the run-wide red flag, raised by a watched red road and cleared by the poll that finds it dark.
#include "game/traffic/check_signals.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "game/traffic/lamp_group.h"

bool checkSignals::StopAtSignal = false;

void checkSignals::describe(engine::TypeBuilder<checkSignals>& t) { t.op("CheckSig", &checkSignals::CheckSig); }

void checkSignals::start() { StopAtSignal = false; }

void checkSignals::CheckSig(engine::Object* group) {
    if (!lamps::shows(*group, lamps::Lamp::Red)) return;
    StopAtSignal = true;
    startRoutine(CheckSignalPosition(group));
}

engine::Routine checkSignals::CheckSignalPosition(engine::ObjectRef group) {
    co_await engine::seconds(kPollInterval);
    if (group && lamps::shows(*group, lamps::Lamp::Red)) {
        startRoutine(CheckSignalPosition(group));
        co_return;
    }
    StopAtSignal = false;
    stopAllRoutines();
}

BUSLINE_REGISTER(checkSignals)
