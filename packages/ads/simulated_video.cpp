// The simulated video network, on the engine's real-time clock.
#include "packages/ads/simulated_video.h"

#include "engine/core/time.h"
#include "packages/ads/ads_switch.h"

namespace ads {

namespace {
// Answers readiness and showing by comparing the real-time clock with two stored times, which play
// moves forward.
double now() { return engine::Time::unscaledTime(); }
}  // namespace

SimulatedVideo::SimulatedVideo(Timing timing) : SimulatedVideo(timing, now()) {}
SimulatedVideo::SimulatedVideo(Timing timing, double startedAt)
    : timing_(timing), readyAt_(startedAt + timing.readySeconds) {}

// The placement is ignored, so all placements share one waiting time.
bool SimulatedVideo::isReady(std::string_view) { return enabled() && !isShowing() && now() >= readyAt_; }

bool SimulatedVideo::play(std::string_view placement) {
    if (!isReady(placement)) return false;
    ++plays_;
    endsAt_ = now() + timing_.playSeconds;
    // With the default timing, a playback begun at 10 s ends at 14 and the next video is ready at
    // 16.
    readyAt_ = endsAt_ + timing_.readySeconds;
    return true;
}

bool SimulatedVideo::isShowing() { return now() < endsAt_; }

}  // namespace ads
