// An audio clip: 16-bit PCM samples read from a WAV file of the content.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr const char* assetTypeName = "AudioClip";
    std::string name;  ///< content path it was loaded from
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;  ///< interleaved
    /// Length in seconds at pitch 1.
    float length() const {
        return sampleRate > 0 && channels > 0
                   ? static_cast<float>(static_cast<double>(samples.size()) / sampleRate / channels)
                   : 0.0f;
    }
};

/// Reads the bytes of a RIFF WAV file of 8- or 16-bit PCM; nullptr with `error` set when they are not one.
std::shared_ptr<const AudioClip> parseWav(std::string_view bytes, const std::string& name, std::string& error);
/// Reads a RIFF WAV file of 8- or 16-bit PCM; nullptr with `error` set when the file is not one.
std::shared_ptr<const AudioClip> readWav(const std::filesystem::path& file, const std::string& name,
                                         std::string& error);

/// Registers the clip loader with the asset store.
void registerAudioClipLoader();

}  // namespace engine
