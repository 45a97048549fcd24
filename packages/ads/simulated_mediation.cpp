// The simulated mediation network, on the engine's real-time clock.
#include "packages/ads/simulated_mediation.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "packages/ads/ad_types.h"
#include "packages/ads/ads_switch.h"

namespace ads {

namespace {
// Simulates ad loading by comparing clock times, with no timer or callback. initialize records the
// start and the mask, isLoaded fixes a type's load time when first asked, and show moves that time
// past the end of the display.
double now() { return engine::Time::unscaledTime(); }
}  // namespace

void SimulatedMediation::disableNetwork(std::string_view network) { disabled_.emplace_back(network); }

void SimulatedMediation::initialize(std::string_view appKey, int adTypes) {
    ++starts_;
    appKey_ = appKey;
    adTypes_ = adTypes;
    if (appKey.empty()) {
        engine::Log::error("ad service: start-up without an application key; no ad will load");
        return;
    }
    if (!enabled()) return;
    started_ = true;
    startedAt_ = now();
    loadedAt_.clear();  // a second start-up begins loading again
}

bool SimulatedMediation::isLoaded(int adType) {
    if (!started_ || !enabled() || !maskHas(adTypes_, adType) || covering()) return false;
    // An existing entry is left alone, so a time set by show survives. With a start at 2 s and 3 s
    // of loading, a first question at 10 s stores 5 and finds the ad loaded.
    auto [it, added] = loadedAt_.try_emplace(adType, startedAt_ + timing_.loadSeconds);
    return now() >= it->second;
}

bool SimulatedMediation::show(int adType) {
    if (!isLoaded(adType)) return false;
    coverUntil_ = now() + timing_.showSeconds;
    // With the default timing, an ad shown at 10 s covers until 15 and the next is loaded from 18;
    // closing it at 12 brings that forward to 15.
    loadedAt_[adType] = coverUntil_ + timing_.loadSeconds;
    return true;
}

bool SimulatedMediation::covering() const { return now() < coverUntil_; }

void SimulatedMediation::close() {
    if (!covering()) return;
    // Every type waiting for this close starts loading now.
    for (auto& [type, at] : loadedAt_)
        if (at > now() + timing_.loadSeconds) at = now() + timing_.loadSeconds;
    coverUntil_ = now();
}

}  // namespace ads
