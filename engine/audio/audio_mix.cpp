// The volumes.
#include "engine/audio/audio_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"

namespace engine {

// Holds the one set of volume levels shared by the whole program.
AudioMix::Levels AudioMix::levels_;

namespace {
// Infinity also reads 0, not 1; clamp alone would let NaN through.
float level(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

void AudioMix::set(const Levels& l) { levels_ = {level(l.master), level(l.music), level(l.effects)}; }

BUSLINE_JOIN_RUNTIME(Service::AudioDevice, nullptr, &AudioMix::reset)

}  // namespace engine
