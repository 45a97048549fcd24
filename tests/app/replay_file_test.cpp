// Replay files: what is written reads back the same, and a broken file is refused with the byte where reading
// failed, whatever is broken and wherever.
#include "app/replay/replay_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/replay/replay_folder.h"
#include "support/temp_dir.h"

namespace {

using app::replay::Replay;

/// A small replay with a little of everything: keys, touches on named controls, axes, a resize, quiet frames.
Replay sample() {
    Replay r;
    r.gameVersion = "1.2.3";
    r.contentHash = 0x0123456789abcdefull;
    r.start.scene = "GameScene";
    r.start.mode = 1;
    r.start.level = 4;
    r.start.seed = 99;
    r.start.clock = {0.016f, 0.015f, 0.016f, 1, 12.5, 13.25, 750};
    r.start.fixedStepPhase = 0.004;
    r.start.input.held = {"up"};
    r.start.input.axes["Horizontal"]["pad"] = 0.25f;
    // One key of each type. The text key has to stay last, because the case with too many frames
    // below finds the frame count by searching for "Bus 2".
    r.start.keys = {{"cash", 1600}, {"tiltsens", 0.5f}, {"name", std::string("Bus 2")}};
    // Frames 0 to 19 last 1/60 s and frames 20 to 39 last 1/30 s, so the round trip covers a
    // change of frame time; frame 30 is checked for it later.
    for (int i = 0; i < 40; ++i) r.frames.push_back({i < 20 ? 1 / 60.0f : 1 / 30.0f, {}, {}, {}, {}, {}});
    r.frames[3].down = {"space"};
    r.frames[5].up = {"space"};
    // Frame 7 is the one the damage cases aim at. Its x of 1234.5 must occur nowhere earlier in
    // the encoded bytes, and the id 1000 must keep its two-byte form, or the offsets counted back
    // from x no longer hit the flags, the count and the kind.
    r.frames[7].touches = {{{engine::PointerEvent::Kind::Down, {1234.5f, 600}, 1000}, "/Canvas/Controls/Throttle"},
                           {{engine::PointerEvent::Kind::Move, {1234.5f, 500}, 1000}, ""},
                           {{engine::PointerEvent::Kind::Up, {1234.5f, 500}, 1000}, ""}};
    // The same control path as in frame 7, so that a repeated name is covered as well as a first
    // one.
    r.frames[8].touches = {{{engine::PointerEvent::Kind::Down, {40, 40}, 1001}, "/Canvas/Controls/Throttle"}};
    r.frames[9].axes = {{"Horizontal", "pad", -1}};
    r.frames[11].screen = glm::vec2(960, 540);
    r.digests.assign(40, 0);
    // The product wraps to 32 bits, which gives each frame a different digest: 0 for frame 0,
    // 2654435761 for frame 1, 1013904226 for frame 2. Digests that were swapped or shifted would
    // therefore show up in the round trip.
    for (size_t i = 0; i < r.digests.size(); ++i) r.digests[i] = static_cast<uint32_t>(i * 2654435761u);
    r.end = {app::replay::Outcome::Complete, 57.25, 3419, {{"cash", 3419}, {"levelno", 5}}};
    return r;
}

TEST(ReplayFile, WhatIsWrittenReadsBackTheSame) {
    const Replay r = sample();
    const std::string bytes = app::replay::encode(r);
    Replay back;
    std::string error;
    ASSERT_TRUE(app::replay::decode(bytes, back, error)) << error;
    // Comparing the two encodings covers all that the format stores without an equality operator
    // on Replay. It can't notice a field that encode leaves out both times, which is why some
    // fields are also compared directly below.
    EXPECT_EQ(app::replay::encode(back), bytes);
    EXPECT_EQ(back.start.keys, r.start.keys);
    EXPECT_EQ(back.start.input.held, r.start.input.held);
    ASSERT_EQ(back.frames.size(), 40u);
    EXPECT_EQ(back.frames[30].dt, 1 / 30.0f);
    EXPECT_EQ(back.frames[8].touches[0].control, "/Canvas/Controls/Throttle");  // the second use, through the table
    EXPECT_EQ(back.frames[11].screen, glm::vec2(960, 540));
    EXPECT_EQ(back.end.written, r.end.written);
    EXPECT_EQ(back.end.gameSeconds, 57.25);
}

/// Where the frames' first touch (x = 1234.5) sits: found by its bytes, so the cases below do not count bytes.
size_t touchX(const std::string& bytes) {
    const float x = 1234.5f;
    // Searches for the four bytes of the float as this machine holds them, so it relies on the
    // file storing floats in the same byte order. The later touches of frame 7 have the same x,
    // but find returns the first. The result is npos if there is no match, and the caller must
    // check that before subtracting from it.
    return bytes.find(std::string(reinterpret_cast<const char*>(&x), 4));
}

TEST(ReplayFile, BrokenFilesAreRefusedWithTheByteWhereReadingFailed) {
    const std::string good = app::replay::encode(sample());
    const size_t x = touchX(good);
    ASSERT_NE(x, std::string::npos);
    // Frame 7's flags byte, its touch count, its first touch's kind (then the touch's id in two bytes): 5, 4 and 3
    // bytes before the x.
    const size_t flags = x - 5;
    // A way to break the file. The function takes its own copy of the good bytes, so the cases
    // don't affect each other, and error is a piece of the message that decode must give.
    struct Case {
        const char* name;
        std::function<std::string(std::string)> damage;
        std::string error;
    };
    // The reported byte is where the failed read began, not where the bytes ran out. Cutting at 20
    // falls inside the hash that starts at 16, so 16 is reported. Cutting at x + 2 leaves five
    // bytes after the touch count at x - 4; the count of 3 is checked against what is left before
    // a touch is read, so the error points at the count.
    const std::vector<Case> cases = {
        {"empty", [](std::string) { return std::string(); }, "byte 0: the file ends inside the file's mark"},
        {"not a replay", [](std::string) { return std::string("PNG\r\n\x1a\n0000000000"); },
         "byte 0: not a busline replay"},
        {"another format version",
         [](std::string b) {
             // The version comes right after the eight bytes of the file's mark.
             b[8] = 2;
             return b;
         },
         "byte 8: format version 2, but this game reads version 1"},
        {"cut in the header", [](std::string b) { return b.substr(0, 20); },
         "byte 16: the file ends inside the content hash"},
        {"cut inside the frames", [x](std::string b) { return b.substr(0, x + 2); },
         "byte " + std::to_string(x - 4) + ": frame 7: a count of 3 is more than the rest of the file holds"},
        {"unknown flags",
         [flags](std::string b) {
             b[flags] = char(0x48);
             return b;
         },
         "byte " + std::to_string(flags) + ": frame 7: unknown parts in its flags"},
        {"a touch of no kind",
         [x](std::string b) {
             b[x - 3] = 7;
             return b;
         },
         "byte " + std::to_string(x - 3) + ": frame 7: a touch that is none of down, move, up"},
        {"a count beyond the file",
         [flags](std::string b) {
             // 127 touches could not fit in the rest of this small file, so the count itself is
             // refused before the reader goes through the touches.
             b[flags + 1] = char(0x7f);
             return b;
         },
         "byte " + std::to_string(flags + 1) + ": frame 7: a count of 127 is more than the rest of the file holds"},
        {"frames beyond any run",
         [](std::string b) {
             // The frame count follows the last start key ("Bus 2") and the digest spacing.
             const size_t at = b.find("Bus 2") + 6;
             // The + 6 above skips the five characters of "Bus 2" and one byte of digest spacing.
             // The old count of 40 takes one byte, so the tail resumes at at + 1 after the four
             // new bytes.
             return b.substr(0, at) + std::string("\xff\xff\xff\x7f", 4) + b.substr(at + 1);
         },
         "frames, more than a replay holds (at most 4194304)"},
        {"a position that is no number",
         [x](std::string b) {
             // The length 4 must be given because the bytes start with zeros, and a plain C string
             // would end at the first one. Read as a little-endian float they are a NaN.
             b.replace(x, 4, "\x00\x00\xc0\x7f", 4);
             return b;
         },
         "byte " + std::to_string(x) + ": frame 7: not a finite number"},
        {"a damaged position",
         [x](std::string b) {
             // Flipping the lowest bit leaves a finite number very close to 1234.5, which passes
             // the checks on the frame itself, so only the checksum can reveal it.
             b[x] ^= 1;
             return b;
         },
         "the checksum does not match the bytes before it (the file is damaged)"},
        {"bytes after the end", [](std::string b) { return b + "abc"; },
         "byte " + std::to_string(good.size()) + ": 3 bytes after the end of the replay"},
    };
    for (const Case& c : cases) {
        Replay out;
        std::string error;
        EXPECT_FALSE(app::replay::decode(c.damage(good), out, error)) << c.name;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ReplayFile, EveryCutAndEveryDamagedByteIsRefused) {
    const std::string good = app::replay::encode(sample());
    // The loop stops one short of the full size, since the whole file is valid. Length 0 is
    // included.
    for (size_t n = 0; n < good.size(); ++n) {
        Replay out;
        std::string error;
        EXPECT_FALSE(app::replay::decode(good.substr(0, n), out, error)) << "cut at " << n;
        // Searching backwards from position 0 can only match at the start, so this requires the
        // message to begin with "byte ".
        EXPECT_EQ(error.rfind("byte ", 0), 0u) << error;
    }
    for (size_t i = 0; i < good.size(); ++i)
        for (unsigned char bit : {0x01, 0x80}) {
            // Flips the lowest and then the highest bit of each byte, those of the checksum
            // included. The message isn't compared, because which check fails first depends on the
            // byte that was hit.
            std::string bad = good;
            bad[i] = static_cast<char>(bad[i] ^ bit);
            Replay out;
            std::string error;
            EXPECT_FALSE(app::replay::decode(bad, out, error)) << "byte " << i << " damaged";
        }
}

TEST(ReplayFile, AReplayOfAnotherBuildNamesWhatDiffers) {
    const Replay r = sample();
    EXPECT_EQ(app::replay::mismatch(r, "1.2.3", r.contentHash), "");
    EXPECT_EQ(app::replay::mismatch(r, "1.3.0", r.contentHash),
              "it was recorded by game version 1.2.3, this is version 1.3.0");
    // The version matches here, so the content hash is what gets reported. Both hashes are padded
    // to 16 hex digits, which turns 1 into 0000000000000001.
    EXPECT_EQ(app::replay::mismatch(r, "1.2.3", 1),
              "it was recorded on content 0123456789abcdef, this content is 0000000000000001 (a scene, prefab or "
              "sound changed)");
}

// Twelve runs are saved and ten are kept, so the files of levels 1 and 2 (indexes 0 and 1) must be
// gone while those of levels 3 and 12 remain. The saves follow each other at once, so the order
// must hold for runs kept within moments of one another.
TEST(ReplayFolder, KeepsTheLastTenRuns) {
    testsupport::TempDir dir;
    Replay r = sample();
    std::vector<std::filesystem::path> written;
    for (int level = 1; level <= 12; ++level) {
        r.start.level = level;
        std::string error;
        written.push_back(app::replay::keepInFolder(dir.path(), r, error));
        ASSERT_FALSE(written.back().empty()) << error;
        EXPECT_NE(written.back().filename().string().find("_mode1_level" + std::to_string(level)), std::string::npos);
    }
    size_t left = 0;
    // The comparison adds 1 for a replay file and 0 for any other entry.
    for (auto& entry : std::filesystem::directory_iterator(dir.path())) left += entry.path().extension() == ".blreplay";
    EXPECT_EQ(left, app::replay::kRunsKept);
    EXPECT_FALSE(std::filesystem::exists(written[0]));
    EXPECT_FALSE(std::filesystem::exists(written[1]));
    EXPECT_TRUE(std::filesystem::exists(written[2]));
    EXPECT_TRUE(std::filesystem::exists(written[11]));
}

}  // namespace
