// WAV reading: just enough RIFF to read the PCM clips our sound tool writes (and any other plain PCM file).
#include <cstring>

#include "engine/assets/assets.h"
#include "engine/assets/regular_file.h"
#include "engine/audio/audio_clip.h"

namespace engine {

namespace {
// Walks the chunks of a WAV file held in memory, takes the format from the first usable fmt chunk
// and notes where the samples lie. The clip receives the whole byte string with an offset and a
// sample count. readWav adds loading from disk, and Assets gets the same parser; failures return
// null with a reason in error. Numbers are built byte by byte as little-endian, whatever the
// host's order.
uint32_t le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<const AudioClip> parseWav(std::string bytes, const std::string& name, std::string& error) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t total = bytes.size();
    if (total < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = name + " is not a RIFF WAVE file";
        return nullptr;
    }
    uint32_t rate = 0;
    int bits = 0, format = 0, channels = 1;
    size_t offset = 0, count = 0;
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    // pos does not pass total, thanks to the check at the loop's end, so this unsigned subtraction
    // cannot wrap.
    while (total - pos >= 8) {
        size_t size = le32(data + pos + 4);
        size_t body = pos + 8;
        if (size > total - body) size = total - body;                             // truncated file: take what is there
        if (std::memcmp(data + pos, "fmt ", 4) == 0 && size >= 16 && !haveFmt) {  // a second one changes nothing
            format = le16(data + body);
            channels = le16(data + body + 2);
            rate = le32(data + body + 4);
            bits = le16(data + body + 14);
            haveFmt = true;
        } else if (std::memcmp(data + pos, "data", 4) == 0 && haveFmt) {
            // A data chunk ahead of the format is skipped, since its samples could not be
            // interpreted. If several follow it, the last one sets offset and count.
            if (format != 1 || (bits != 8 && bits != 16) || channels < 1 || rate < 1 || rate > 1000000) {
                error = name + ": only 8- or 16-bit PCM at 1 Hz to 1 MHz is supported";
                return nullptr;
            }
            offset = body;
            // Counts samples over all channels: 10 bytes of 16-bit stereo give 5 samples, cut to
            // 4, which is two frames.
            count = bits == 16 ? size / 2 : size;
            count -= count % static_cast<size_t>(channels);  // whole frames only: a cut frame would not play
            haveData = true;
        }
        if (size > total - body - (size & 1)) break;  // the last chunk, or a pad byte past the end
        // Chunks are padded to an even length: a body at 20 with 5 bytes puts the next header at
        // 26.
        pos = body + size + (size & 1);
    }
    if (!haveData) {
        error = name + " has no PCM data";
        return nullptr;
    }
    // The offset counts from the start of the file's bytes, so the whole string moves into the
    // clip, header included.
    return std::make_shared<const AudioClip>(name, static_cast<int>(rate), channels, std::move(bytes), offset, count,
                                             bits);
}

std::shared_ptr<const AudioClip> readWav(const std::filesystem::path& file, const std::string& name,
                                         std::string& error) {
    std::string bytes, why;
    if (!readRegularFile(file, bytes, why)) {
        error = "cannot read " + file.string() + ": " + why;
        return nullptr;
    }
    return parseWav(std::move(bytes), name, error);
}

void registerAudioClipLoader() { Assets::registerParser<AudioClip>(parseWav); }

}  // namespace engine
