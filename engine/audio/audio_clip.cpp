// Clips: made in code, or decoded from a WAV file's bytes at the first ask.
#include "engine/audio/audio_clip.h"

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name(std::move(name)),
      sampleRate(sampleRate),
      channels(channels),
      count_(samples.size()),
      samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::string wav, size_t offset, size_t count,
                     int bits)
    : name(std::move(name)),
      sampleRate(sampleRate),
      channels(channels),
      count_(count),
      offset_(offset),
      bits_(bits),
      wav_(std::move(wav)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    if (wav_.empty()) return samples_;
    const auto* data = reinterpret_cast<const unsigned char*>(wav_.data()) + offset_;
    samples_.resize(count_);
    for (size_t i = 0; i < count_; ++i)
        samples_[i] = bits_ == 16 ? static_cast<int16_t>(data[2 * i] | (data[2 * i + 1] << 8))
                                  : static_cast<int16_t>((data[i] - 128) * 256);
    wav_ = std::string();  // the file's bytes are not needed again
    return samples_;
}

}  // namespace engine
