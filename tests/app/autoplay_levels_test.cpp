// Every city level plays from start to finish under the autoplay bot, and a few desert levels with other buses:
// the run exits 0, says how the level went in one summary line on stderr, and the game's own log on stdout ends
// with "level complete"; at traffic lights the bus never reaches a stop line at red. The whole desert mode plays
// in one run through the next-level button. Level 8 is one of parking bays, whose walkers pay their fares on top
// of the reward. The bot waits on the game's clock, so it also wins at other frame rates.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "tests/app/busline_process.h"

namespace {

struct Play {
    int mode, level, bus;
    int fps = 60;  ///< frames per second of the headless run: 60 is the default frame time, else --dt 1/fps
};

/// Fares paid in a level on top of its reward: the parking level's nine walkers pay 1000 each.
int faresOf(int level) { return level == 8 ? 9 * 1000 : 0; }

std::ostream& operator<<(std::ostream& os, const Play& p) {
    return os << "mode " << p.mode << " level " << p.level << " bus " << p.bus << " at " << p.fps << " fps";
}

struct AutoplayLevel : testing::TestWithParam<Play> {};

/// The last line of the game's log that tells what happened: the red-light probe's idle line ("chalta reh") goes
/// on every frame, also after the level has ended.
std::string lastLine(const std::string& text) {
    std::string last;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line != "chalta reh") last = line;
    return last;
}

TEST_P(AutoplayLevel, PlaysToTheEnd) {
    const Play& p = GetParam();
    testsupport::TempDir dir;
    auto r = testsupport::runBusline(dir.path().string(), dir,
                                     "autoplay --content '" + std::string(BUSLINE_CONTENT_DIR) +
                                         "' --memory-prefs --mode " + std::to_string(p.mode) + " --level " +
                                         std::to_string(p.level) + " --bus " + std::to_string(p.bus) +
                                         (p.fps == 60 ? "" : " --dt " + std::to_string(1.0 / p.fps)));
    EXPECT_EQ(r.code, 0) << r.err;
    std::smatch m;
    const std::regex summary("autoplay: mode " + std::to_string(p.mode) + ", level " + std::to_string(p.level) +
                             ", bus " + std::to_string(p.bus) +
                             ": level complete, ([0-9.]+) game s, cash ([0-9]+), fuel left [0-9]+ s\n");
    ASSERT_TRUE(std::regex_search(r.err, m, summary)) << r.err;
    EXPECT_GT(std::stod(m[1]), 20.0);               // a real journey: two stops and the road between
    int cash = std::stoi(m[2]) - faresOf(p.level);  // a fresh store: the one reward
    EXPECT_GE(cash, 1600);
    EXPECT_LE(cash, 2099);
    EXPECT_EQ(lastLine(r.out), "level complete");
    // The red-light probe's near ray says "gameover" when the bus reaches a stop line at red: the bot waits short.
    EXPECT_EQ(r.out.find("\ngameover\n"), std::string::npos);
}

const Play kPlays[] = {
    {1, 1, 0},
    {1, 2, 0},
    {1, 3, 0},
    {1, 4, 0},
    {1, 5, 0},
    {1, 6, 0},
    {1, 7, 0},
    {1, 8, 0},
    {1, 9, 0},
    {1, 10, 0},
    // the desert look over the same levels, with the other buses and their own passenger groups
    {2, 3, 3},
    {2, 6, 1},
    {2, 10, 2},
    {2, 8, 3},
    // other frame rates: the stops' fast-forward, the lights, a train and the parking bays in game seconds
    {1, 10, 0, 30},
    {1, 8, 0, 100},
};

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevel, testing::ValuesIn(kPlays), [](const auto& info) {
    const Play& p = info.param;
    return "mode" + std::to_string(p.mode) + "_level" + std::to_string(p.level) + "_bus" + std::to_string(p.bus) +
           (p.fps == 60 ? "" : "_at" + std::to_string(p.fps) + "fps");
});

}  // namespace

// The whole desert mode in one run, level after level through the next-level button (and past the rate-us
// dialog every second win): ten wins, each paid, every next level unlocked, and the saved level back at 1.
TEST(AutoplayAll, PlaysEveryDesertLevelInTurn) {
    testsupport::TempDir dir;
    auto r = testsupport::runBusline(dir.path().string(), dir,
                                     "autoplay --content '" + std::string(BUSLINE_CONTENT_DIR) +
                                         "' --memory-prefs --dump-prefs --mode 2 --all --bus 1");
    EXPECT_EQ(r.code, 0) << r.err;
    const std::regex line(
        "autoplay: mode 2, level ([0-9]+), bus 1: level complete, [0-9.]+ game s, cash ([0-9]+), fuel left [0-9]+ s\n");
    int level = 0, cash = 0;
    for (std::sregex_iterator it(r.err.begin(), r.err.end(), line), end; it != end; ++it) {
        EXPECT_EQ(std::stoi((*it)[1]), level + 1);
        int now = std::stoi((*it)[2]);
        EXPECT_GE(now - cash - faresOf(level + 1), 1600);
        EXPECT_LE(now - cash - faresOf(level + 1), 2099);
        level = std::stoi((*it)[1]);
        cash = now;
    }
    EXPECT_EQ(level, 10) << r.err;
    for (int n = 2; n <= 10; ++n)
        EXPECT_NE(r.out.find("mode2unlocklevelno" + std::to_string(n) + "\tint\t1\n"), std::string::npos) << n;
    EXPECT_NE(r.out.find("levelno\tint\t1\n"), std::string::npos);
}

// The bot hurries a stop's boarding with fast-forward a fixed stretch of game time after its door press, whatever
// the frame time: a wait counted in frames would come twice as late at 30 fps.
TEST(AutoplayWaits, FastForwardFollowsTheDoorAfterTheSameGameTimeAtAnyFrameRate) {
    for (int fps : {30, 60, 100}) {
        SCOPED_TRACE(fps);
        testsupport::TempDir dir;
        auto r = testsupport::runBusline(dir.path().string(), dir,
                                         "autoplay --content '" + std::string(BUSLINE_CONTENT_DIR) +
                                             "' --memory-prefs --verbose --mode 1 --level 1 --dt " +
                                             std::to_string(1.0 / fps));
        EXPECT_EQ(r.code, 0) << r.err;
        const std::regex note(
            "autoplay: level 1, +([0-9.]+) game s: (standing in [A-Za-z]+: door pressed|fast-forward)\n");
        std::vector<double> doors, hurries;
        for (std::sregex_iterator it(r.err.begin(), r.err.end(), note), end; it != end; ++it)
            ((*it)[2] == "fast-forward" ? hurries : doors).push_back(std::stod((*it)[1]));
        ASSERT_EQ(doors.size(), 2u) << r.err;  // the pick-up and the drop-off
        ASSERT_EQ(hurries.size(), doors.size()) << r.err;
        for (size_t i = 0; i < doors.size(); ++i) {
            // 0.75 s and the next frame, told to a tenth of a second
            EXPECT_GE(hurries[i] - doors[i], 0.6) << i;
            EXPECT_LE(hurries[i] - doors[i], 1.0) << i;
        }
    }
}
