// An audio clip: 16-bit PCM samples, made in code or read from a WAV file of the content.
#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A file's samples are decoded at the first ask, from the file's bytes the clip keeps: a level reads its sounds at
/// load, and most play later or never.
class AudioClip {
public:
    static constexpr const char* assetTypeName = "AudioClip";
    std::string name;  ///< content path it was loaded from
    int sampleRate = 44100;
    int channels = 1;

    AudioClip() = default;
    /// A clip made in code.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
    /// `count` samples of `bits` (8 or 16) at `offset` in the bytes of a WAV file.
    AudioClip(std::string name, int sampleRate, int channels, std::string wav, size_t offset, size_t count, int bits);

    /// Interleaved. Filled once, at the first ask: the game asks from its one main thread.
    const std::vector<int16_t>& samples() const;
    size_t sampleCount() const { return count_; }
    /// Length in seconds at pitch 1.
    float length() const {
        return sampleRate > 0 && channels > 0 ? static_cast<float>(static_cast<double>(count_) / sampleRate / channels)
                                              : 0.0f;
    }

private:
    size_t count_ = 0;
    size_t offset_ = 0;
    int bits_ = 16;
    mutable std::string wav_;  // emptied once decoded
    mutable std::vector<int16_t> samples_;
};

/// Reads the header of a RIFF WAV file of 8- or 16-bit PCM, whose bytes the clip keeps; nullptr with `error` set when
/// they are not one.
std::shared_ptr<const AudioClip> parseWav(std::string bytes, const std::string& name, std::string& error);
/// Reads a RIFF WAV file of 8- or 16-bit PCM; nullptr with `error` set when the file is not one.
std::shared_ptr<const AudioClip> readWav(const std::filesystem::path& file, const std::string& name,
                                         std::string& error);

/// Registers the clip loader with the asset store.
void registerAudioClipLoader();

}  // namespace engine
