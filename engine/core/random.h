// Seeded random numbers, deterministic across runs with the same seed.
#pragma once
#include <cstdint>

namespace engine {

class Random {
public:
    /// Restarts the sequence (headless runs seed from --seed).
    static void seed(uint64_t s);
    /// Where the sequence stands: seeding with it goes on from here.
    static uint64_t state() { return state_; }
    /// An integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    /// A float in [minInclusive, maxInclusive], both ends included.
    static float range(float minInclusive, float maxInclusive);
    /// A float in [0, 1].
    static float value();

private:
    static uint64_t next();
    static uint64_t state_;
};

}  // namespace engine
