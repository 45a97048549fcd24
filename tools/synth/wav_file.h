// Writing a clip as a mono 16-bit PCM WAV file.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

/// Writes the samples at `sampleRate`; false with `error` set when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error);

}  // namespace synth
