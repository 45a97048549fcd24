// WAV files read into clips: the header is read at once, the samples when first asked for, in the same values
// whatever the sample size, and a cut last frame or a cut file gives whole frames only.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

using namespace engine;

namespace {

void put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void put32(std::string& s, uint32_t v) {
    put16(s, static_cast<uint16_t>(v & 0xffff));
    put16(s, static_cast<uint16_t>(v >> 16));
}

// A RIFF WAVE file of PCM; `dataSize` may claim more than `data` holds (a cut file).
std::string wav(int channels, int bits, const std::string& data, uint32_t dataSize) {
    std::string s = "RIFF";
    put32(s, static_cast<uint32_t>(36 + data.size()));
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, static_cast<uint16_t>(channels));
    put32(s, 8000);
    put32(s, static_cast<uint32_t>(8000 * channels * bits / 8));
    put16(s, static_cast<uint16_t>(channels * bits / 8));
    put16(s, static_cast<uint16_t>(bits));
    s += "data";
    put32(s, dataSize);
    return s + data;
}

TEST(WavRead, SamplesAreDecodedAtTheFirstAskInWholeFrames) {
    std::string sixteen;
    for (uint16_t v : {0x0001, 0xffff, 0x7fff, 0x8000, 0x1234}) put16(sixteen, v);
    struct Case {
        const char* what;
        std::string file;
        int channels;
        std::vector<int16_t> samples;
    };
    const Case cases[] = {
        {"16-bit mono", wav(1, 16, sixteen, 10), 1, {1, -1, 32767, -32768, 0x1234}},
        {"16-bit stereo, the cut last frame left out", wav(2, 16, sixteen, 10), 2, {1, -1, 32767, -32768}},
        {"8-bit mono, centred on 128", wav(1, 8, std::string("\x80\xff\x00", 3), 3), 1, {0, 127 * 256, -128 * 256}},
        {"a cut file: what is there", wav(1, 16, sixteen.substr(0, 6), 10), 1, {1, -1, 32767}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        auto clip = parseWav(c.file, "sounds/t.wav", error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_EQ(clip->sampleRate, 8000);
        // What is known from the header before any decoding.
        EXPECT_EQ(clip->sampleCount(), c.samples.size());
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.samples.size()) / 8000.0f / c.channels);
        EXPECT_EQ(clip->samples(), c.samples);
        EXPECT_EQ(clip->samples(), c.samples);  // asked again: the same, from the decoded copy
    }
    std::string error;
    EXPECT_FALSE(parseWav(wav(1, 24, sixteen, 10), "sounds/t.wav", error));
    EXPECT_NE(error.find("only 8- or 16-bit PCM"), std::string::npos) << error;
}

}  // namespace
