// WAV reading: just enough RIFF to read the PCM clips our sound tool writes (and any other plain PCM file).
#include <cstring>
#include <fstream>

#include "engine/assets/assets.h"
#include "engine/audio/audio_clip.h"

namespace engine {

namespace {
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace

std::shared_ptr<const AudioClip> readWav(const std::filesystem::path& file, const std::string& name, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 || std::memcmp(data.data() + 8, "WAVE", 4) != 0) {
        error = file.string() + " is not a RIFF WAVE file";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    int bits = 0, format = 0;
    bool haveFmt = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= data.size()) {
        uint32_t size = le32(&data[pos + 4]);
        size_t body = pos + 8;
        if (size > data.size() - body) size = static_cast<uint32_t>(data.size() - body);  // truncated file: take what is there
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && size >= 16) {
            format = le16(&data[body]);
            clip->channels = le16(&data[body + 2]);
            clip->sampleRate = static_cast<int>(le32(&data[body + 4]));
            bits = le16(&data[body + 14]);
            haveFmt = true;
        } else if (std::memcmp(&data[pos], "data", 4) == 0 && haveFmt) {
            if (format != 1 || (bits != 8 && bits != 16) || clip->channels < 1 || clip->sampleRate <= 0) {
                error = file.string() + ": only 8- or 16-bit PCM is supported";
                return nullptr;
            }
            size_t n = bits == 16 ? size / 2 : size;
            clip->samples.resize(n);
            for (size_t i = 0; i < n; ++i)
                clip->samples[i] = bits == 16 ? static_cast<int16_t>(le16(&data[body + 2 * i]))
                                              : static_cast<int16_t>((data[body + i] - 128) << 8);
            haveData = true;
        }
        pos = body + size + (size & 1);
    }
    if (!haveData) {
        error = file.string() + " has no PCM data";
        return nullptr;
    }
    return clip;
}

void registerAudioClipLoader() {
    Assets::registerLoader(AudioClip::assetTypeName,
                           [](const std::filesystem::path& f, const std::string& name, std::string& err) {
                               return std::static_pointer_cast<const void>(readWav(f, name, err));
                           });
}

}  // namespace engine
