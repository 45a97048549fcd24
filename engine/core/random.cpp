// splitmix64: small, fast and the same on every platform, unlike the standard distributions.
#include "engine/core/random.h"

#include "engine/runtime/runtime.h"

namespace engine {

// Draws all numbers from one process-wide state, so the order of calls decides who gets which
// number. Both ranges and value() go through next().
uint64_t Random::state_ = 1;

void Random::seed(uint64_t s) { state_ = s; }

uint64_t Random::next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing and leaves the sequence where it stands.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first: the span from -2147483648 to 2147483647 is 4294967295, too large for int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(next() % span));
}

float Random::value() {
    // The top 53 bits fit a double exactly; dividing by their maximum makes 1 reachable.
    return static_cast<float>(static_cast<double>(next() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

BUSLINE_JOIN_RUNTIME(Service::Random, nullptr, [] { Random::seed(1); })

}  // namespace engine
