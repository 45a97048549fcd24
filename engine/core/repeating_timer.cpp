/*
 * Turns an interval into a repeating call of Tick, requested by name through the component's
 * invoke functions; each Tick runs the designer bindings and then raises the code event with the
 * running count.
 */
#include "engine/core/repeating_timer.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

namespace engine {

namespace {
bool usable(float interval) { return std::isfinite(interval) && interval > 0; }
}  // namespace

void RepeatingTimer::describe(TypeBuilder<RepeatingTimer>& t) {
    t.field("interval", &RepeatingTimer::interval, "game time between two firings, and before the first", "s");
    t.field("autostart", &RepeatingTimer::autostart, "starts when the object is enabled");
    t.field("onTimeout", &RepeatingTimer::onTimeout, "runs at every firing");
    t.op("StartTimer", &RepeatingTimer::StartTimer);
    t.op("StopTimer", &RepeatingTimer::StopTimer);
    // The repeating call finds Tick by this name; the scheduler ignores a call whose operation is
    // not registered.
    t.op("Tick", &RepeatingTimer::Tick);
}
BUSLINE_REGISTER(RepeatingTimer)

void RepeatingTimer::onEnable() {
    if (autostart) StartTimer();
}

void RepeatingTimer::StartTimer() {
    if (!usable(interval)) {
        sceneError("RepeatingTimer", "interval", object().path(),
                   "must be a number of seconds above 0, found " + formatFloat(interval) + "; the timer stays off");
        return;
    }
    // Drops the pending series first, so a restart replaces it: with interval 2, started at 5 and
    // again at 6, it fires at 8 and 10.
    cancelInvoke("Tick");
    invokeRepeating("Tick", interval, interval);
}

void RepeatingTimer::StopTimer() { cancelInvoke("Tick"); }

void RepeatingTimer::Tick() {
    ++firings_;
    invokeBindings(onTimeout);
    fired.raise(firings_);
}

void RepeatingTimer::validate(SceneCheck& check) const {
    if (!usable(interval))
        check.problem("interval", "must be a number of seconds above 0, found " + formatFloat(interval));
}

}  // namespace engine
