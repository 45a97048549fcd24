// Mono 16-bit PCM WAV: the RIFF header, the fmt chunk and the data chunk, little-endian.
#include "tools/synth/wav_file.h"

#include <cstring>
#include <fstream>

namespace synth {

namespace {
// Builds the complete WAV image in memory, header first and samples after, then writes it to the
// file in one go. le() appends the low bytes of a number, lowest first, whatever the byte order of
// the machine: 16 in four bytes becomes 16, 0, 0, 0.
void le(std::vector<unsigned char>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
}  // namespace

bool writeWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int sampleRate,
              std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<unsigned char> out;
    out.reserve(44 + dataBytes);
    // Going through std::string leaves out the literal's closing zero, which would shift every
    // later field.
    for (char c : std::string("RIFF")) out.push_back(static_cast<unsigned char>(c));
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the data.
    le(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<unsigned char>(c));
    le(out, 16, 4);  // fmt chunk size
    le(out, 1, 2);   // PCM
    le(out, 1, 2);   // mono
    le(out, static_cast<uint32_t>(sampleRate), 4);
    le(out, static_cast<uint32_t>(sampleRate) * 2, 4);  // bytes per second
    le(out, 2, 2);                                      // bytes per frame
    le(out, 16, 2);                                     // bits per sample
    for (char c : std::string("data")) out.push_back(static_cast<unsigned char>(c));
    le(out, dataBytes, 4);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (int16_t s : samples) le(out, static_cast<uint16_t>(s), 2);

    std::ofstream f(file, std::ios::binary | std::ios::trunc);
    if (!f) {
        error = "cannot open " + file.string() + " for writing: " + std::strerror(errno);
        return false;
    }
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    if (!f) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace synth
