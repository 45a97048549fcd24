// Fuzzes the WAV reader: any bytes give a clip whose samples are whole frames, or an error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/audio_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto clip = engine::parseWav(std::string(reinterpret_cast<const char*>(data), size), "sounds/fuzz.wav", error);
    if (clip && (clip->samples().size() % static_cast<size_t>(clip->channels) != 0 || !(clip->length() >= 0)))
        std::abort();
    return 0;
}
