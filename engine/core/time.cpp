// Game time bookkeeping.
#include "engine/core/time.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/value.h"
#include "engine/runtime/runtime.h"

namespace engine {

float Time::deltaTime_ = 0, Time::smoothDeltaTime_ = 0, Time::unscaledDeltaTime_ = 0, Time::timeScale_ = 1;
double Time::time_ = 0, Time::unscaledTime_ = 0;
uint64_t Time::frameCount_ = 0;
bool Time::inFixedStep_ = false;

void Time::setTimeScale(float s) {
    // An infinite scale would make the fixed-step loop endless and a NaN would poison the clock for good.
    if (!std::isfinite(s)) {
        Log::error("time scale: " + formatFloat(s) + " is not a finite number; the time scale stays " +
                   formatFloat(timeScale_));
        return;
    }
    if (s > maxTimeScale) {
        Log::error("time scale: " + formatFloat(s) + " is above the highest of " + formatFloat(maxTimeScale) +
                   "; the time scale stays " + formatFloat(timeScale_));
        return;
    }
    timeScale_ = s < 0 ? 0 : s;
}

void Time::beginFrame(float realDt) {
    unscaledDeltaTime_ = realDt;
    deltaTime_ = realDt * timeScale_;
    // A frame the fixed steps cannot catch up with: the game drops the rest, as a stalled game would.
    if (!(deltaTime_ <= maxDeltaTime)) {
        if (Log::firstTime("time: dropped game time"))
            Log::warning("time: a frame asked for " + formatFloat(deltaTime_) + " s of game time; a frame moves the " +
                         "game on at most " + formatFloat(maxDeltaTime) + " s and the rest is dropped (said once)");
        deltaTime_ = maxDeltaTime;
    }
    // An exponential running average: a pause makes it decay toward 0 over a few frames rather than at once.
    smoothDeltaTime_ += (deltaTime_ - smoothDeltaTime_) * 0.2f;
    time_ += deltaTime_;
    unscaledTime_ += realDt;
    ++frameCount_;
}

void Time::setClock(const Clock& c) {
    deltaTime_ = c.deltaTime;
    smoothDeltaTime_ = c.smoothDeltaTime;
    unscaledDeltaTime_ = c.unscaledDeltaTime;
    timeScale_ = c.timeScale;
    time_ = c.time;
    unscaledTime_ = c.unscaledTime;
    frameCount_ = c.frameCount;
}

void Time::reset() {
    deltaTime_ = smoothDeltaTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

BUSLINE_JOIN_RUNTIME(Service::Time, nullptr, &Time::reset)

}  // namespace engine
