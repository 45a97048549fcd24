// The sound tool: every clip fits its kind (length, level), loops join without a seam, the files it writes read
// back as mono 16-bit clips, and the committed sounds are what the tool makes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "support/temp_dir.h"
#include "tools/synth/clips.h"
#include "tools/synth/music.h"
#include "tools/synth/wav_file.h"

namespace {

double seconds(const std::vector<int16_t>& s) { return static_cast<double>(s.size()) / synth::kSampleRate; }

int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    // The samples are widened to int first, so the lowest value, -32768, gives 32768, which does
    // not fit in a signed 16-bit sample. An empty clip gives 0.
    for (int16_t x : s) peak = std::max(peak, std::abs(static_cast<int>(x)));
    return peak;
}

struct SynthClips : testing::Test {
    // The clips are rendered once per process, on first use, and shared by the tests. Their order
    // is that of the recipes, so one index serves both lists.
    static const std::vector<std::vector<int16_t>>& rendered() {
        static const auto all = [] {
            std::vector<std::vector<int16_t>> out;
            for (const auto& r : synth::clipRecipes()) out.push_back(synth::render(r));
            return out;
        }();
        return all;
    }
};

}  // namespace

TEST_F(SynthClips, EveryClipFitsItsKind) {
    const auto& recipes = synth::clipRecipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        const auto& r = recipes[i];
        const auto& s = rendered()[i];
        SCOPED_TRACE(r.file);
        if (r.kind == synth::ClipKind::Effect) {
            EXPECT_LT(seconds(s), 2.0);
        } else {
            EXPECT_GE(seconds(s), 6.0);
            EXPECT_LE(seconds(s), 10.0);
        }
        // A recipe's peak of 0.5 would ask for 16383.5, and the tolerance of 1 takes either whole
        // neighbour.
        EXPECT_NEAR(peakOf(s), r.peak * 32767, 1.0);  // levelled, and never at full scale: no clipping
        EXPECT_LT(peakOf(s), 32767);
    }
}

TEST_F(SynthClips, WrittenFilesReadBackAsMono16BitClips) {
    testsupport::TempDir tmp;  // a folder of its own: parallel runs never share it
    const auto& dir = tmp.path();
    const auto& s = rendered().front();
    std::string error;
    ASSERT_TRUE(synth::writeWav(dir / "clip.wav", s, synth::kSampleRate, error)) << error;
    auto clip = engine::readWav(dir / "clip.wav", "clip.wav", error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, synth::kSampleRate);
    EXPECT_EQ(clip->samples(), s);
    EXPECT_FALSE(synth::writeWav(dir / "missing" / "clip.wav", s, synth::kSampleRate, error));
    EXPECT_NE(error.find("missing/clip.wav"), std::string::npos) << error;
}

TEST_F(SynthClips, CommittedSoundsAreWhatTheToolMakes) {
    const auto& recipes = synth::clipRecipes();
    for (size_t i = 0; i < recipes.size(); ++i) {
        SCOPED_TRACE(recipes[i].file);
        std::string error;
        auto clip = engine::readWav(std::filesystem::path(BUSLINE_CONTENT_DIR) / "sounds" / recipes[i].file,
                                    recipes[i].file, error);
        ASSERT_TRUE(clip) << error << " (regenerate: cmake --build build --target sounds)";
        const auto& made = rendered()[i];
        // With a different length the index in the loop below could run past the shorter clip, so
        // a mismatch ends the test here.
        ASSERT_EQ(clip->samples().size(), made.size());
        // Allow rounding differences between compilers and machines; anything more means a stale file.
        int worst = 0;
        for (size_t k = 0; k < made.size(); ++k) worst = std::max(worst, std::abs(clip->samples()[k] - made[k]));
        EXPECT_LE(worst, 2) << "regenerate: cmake --build build --target sounds";
    }
}

TEST(SynthNotes, NamesGiveEqualTemperedPitches) {
    struct Case {
        const char* name;
        double hz;
    };
    // Each semitone multiplies the pitch by the twelfth root of 2, counted from A4 at 440 Hz. C4
    // is nine semitones lower: 440 * 2^(-9/12) = 261.626. A0 is four octaves lower: 440 / 16 =
    // 27.5.
    for (const Case c :
         {Case{"A4", 440.0}, Case{"C4", 261.626}, Case{"F#3", 184.997}, Case{"Bb2", 116.541}, Case{"A0", 27.5}}) {
        EXPECT_NEAR(synth::noteHz(c.name), c.hz, 0.001) << c.name;
    }
    for (const char* bad : {"", "H4", "C", "C#", "c4", "C#x", "C44", "Cb"}) {
        EXPECT_THROW(synth::noteHz(bad), std::invalid_argument) << bad;
    }
}

TEST(SynthNotes, MelodyLinesRejectBadTokens) {
    synth::Score score(120, 4, false);
    // The lengths add up to 1 + 0.5 + 0.5 = 2 beats: the rest counts like a note, and the double
    // space makes no empty token.
    EXPECT_DOUBLE_EQ(score.line(synth::instruments::lead(), 0, "E5:1 -:0.5  G5:0.5", 0.3f), 2.0);
    for (const char* bad : {"E5", "E5:", "E5:x", "E5:0", "E5:-1", "E5:1b", "Q5:1"}) {
        EXPECT_THROW(score.line(synth::instruments::lead(), 0, bad, 0.3f), std::invalid_argument) << bad;
    }
}

TEST(SynthScore, LoopingScoresWrapTheTailsOfTheirLastNotesToTheStart) {
    for (bool loop : {false, true}) {
        synth::Score score(120, 4, loop);                               // 2 s
        // At 120 beats a minute the note starts at 1.75 s and its held part ends exactly at 2 s,
        // the end of the score, so only the release goes beyond.
        score.note(synth::instruments::pluck(), 3.5, 0.5, "A4", 0.5f);  // its release rings past the end
        const synth::Buffer& b = score.samples();
        float atStart = 0;
        // No note starts in the first 0.1 s, so sound found here can only be the wrapped release.
        for (size_t i = 0; i < synth::sampleAt(0.1); ++i) atStart = std::max(atStart, std::fabs(b[i]));
        EXPECT_EQ(atStart > 0.01f, loop) << (loop ? "loop" : "no loop");
    }
}

TEST(SynthScore, DronesJoinThemselvesWhereTheLoopRepeats) {
    synth::Score score(100, 16, true);  // 9.6 s: D3 alone would end 0.6 of a cycle short of a whole one
    score.drone(synth::instruments::pad(), "D3", 0.5f);
    const synth::Buffer& b = score.samples();
    float inside = 0;
    for (size_t i = 0; i + 1 < b.size(); ++i) inside = std::max(inside, std::fabs(b[i + 1] - b[i]));
    // From the last sample to the first is the step heard when the loop repeats. It may be no
    // larger than the largest step between neighbours within the clip, so the seam does not stand
    // out as a click.
    EXPECT_LE(std::fabs(b.front() - b.back()), inside);
}
