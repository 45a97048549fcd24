// ReplayWatch: requests and the bar's looks.
#include "game/driving/replay_watch.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/ui/text.h"

// Keeps the player's replay wishes in static fields that the code running the frames can read
// without holding this component. The buttons write them, and showBar resets the speed and the
// stop request around each replay. Nothing in this class clears watchRequested.
bool ReplayWatch::watchRequested = false;
int ReplayWatch::speed = 1;
bool ReplayWatch::stopRequested = false;

void ReplayWatch::describe(engine::TypeBuilder<ReplayWatch>& t) {
    t.field("bar", &ReplayWatch::bar, "the watching bar, shown while a replay plays");
    t.field("speedText", &ReplayWatch::speedText, "shows the chosen speed");
    t.op("WatchReplay", &ReplayWatch::WatchReplay);
    t.op("SetSpeed", &ReplayWatch::SetSpeed);
    t.op("StopWatching", &ReplayWatch::StopWatching);
}

void ReplayWatch::WatchReplay() {
    engine::Log::info("watch replay");
    watchRequested = true;
}

void ReplayWatch::SetSpeed(int times) {
    // A refused value leaves the earlier speed and its label as they were.
    if (times != 1 && times != 2 && times != 4) {
        engine::Log::warning("ReplayWatch.SetSpeed " + std::to_string(times) + ": a replay plays at x1, x2 or x4");
        return;
    }
    speed = times;
    showSpeed();
}

void ReplayWatch::StopWatching() { stopRequested = true; }

void ReplayWatch::showBar(bool shown) {
    // Reset before the bar is tested, so a scene without a bar also starts at x1 with no old stop
    // request.
    speed = 1;
    stopRequested = false;
    if (!bar) return (void)missing("bar");
    bar->setActive(shown);
    showSpeed();
}

void ReplayWatch::showSpeed() {
    if (!speedText) return (void)missing("speedText");
    speedText->setText("REPLAY x" + std::to_string(speed));
}

BUSLINE_REGISTER(ReplayWatch)
