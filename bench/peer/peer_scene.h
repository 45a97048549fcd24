// The level-shaped scene we measure side by side with another engine: a bus on a 1 km loop through trigger zones,
// traffic cars circling their own loops with three sensor rays each and a 0.5 s tick, and plain per-frame
// components. Every frame is one fixed step of 0.02 s. The same scene, built from the same numbers, runs in the
// other engine (its project lives beside this repository); the counters below must agree with its own.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/scene.h"

namespace peer {

struct Size {
    int cars = 10;        // N
    int zones = 20;       // M
    int components = 50;  // K
};

/// What the scene did, for checking that both engines ran the same thing.
struct Counters {
    long steps = 0;          // fixed steps the bus took
    double busDistance = 0;  // m along the loop
    long zoneEnters = 0, zoneExits = 0, zonesEnteredTwice = 0, foreignEvents = 0;
    long expectedEnters = 0, expectedExits = 0;
    long rayCasts = 0, rayHits = 0;
    long ticks = 0, ticksMin = 0, ticksMax = 0;
    double componentSum = 0;
};

/// Builds the scene (objects, colliders on their layers, components); the caller adopts it.
std::unique_ptr<engine::Scene> build(const Size& size);
/// Reads the counters of the active scene built by `build`.
Counters counters();

}  // namespace peer
