// Every city level plays from start to finish under the autoplay bot, and a few desert levels with other buses:
// the run exits 0, says how the level went in one summary line on stderr, and the game's own log on stdout ends
// with "level complete".
#include <gtest/gtest.h>

#include <regex>

#include "tests/app/busline_process.h"

namespace {

struct Play {
    int mode, level, bus;
};

std::ostream& operator<<(std::ostream& os, const Play& p) {
    return os << "mode " << p.mode << " level " << p.level << " bus " << p.bus;
}

struct AutoplayLevel : testing::TestWithParam<Play> {};

/// The last line of a text that ends in a newline.
std::string lastLine(const std::string& text) {
    std::string body = text.substr(0, text.find_last_not_of('\n') + 1);
    return body.substr(body.find_last_of('\n') + 1);
}

TEST_P(AutoplayLevel, PlaysToTheEnd) {
    const Play& p = GetParam();
    testsupport::TempDir dir;
    auto r = testsupport::runBusline(dir.path().string(), dir,
                                     "autoplay --content '" + std::string(BUSLINE_CONTENT_DIR) +
                                         "' --memory-prefs --mode " + std::to_string(p.mode) + " --level " +
                                         std::to_string(p.level) + " --bus " + std::to_string(p.bus));
    EXPECT_EQ(r.code, 0) << r.err;
    std::smatch m;
    const std::regex summary("autoplay: mode " + std::to_string(p.mode) + ", level " + std::to_string(p.level) +
                             ", bus " + std::to_string(p.bus) + ": level complete, ([0-9.]+) game s, cash ([0-9]+)\n");
    ASSERT_TRUE(std::regex_search(r.err, m, summary)) << r.err;
    EXPECT_GT(std::stod(m[1]), 20.0);  // a real journey: two stops and the road between
    int cash = std::stoi(m[2]);        // a fresh store: the one reward
    EXPECT_GE(cash, 1600);
    EXPECT_LE(cash, 2099);
    EXPECT_EQ(lastLine(r.out), "level complete");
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
};

INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevel, testing::ValuesIn(kPlays), [](const auto& info) {
    return "mode" + std::to_string(info.param.mode) + "_level" + std::to_string(info.param.level) + "_bus" +
           std::to_string(info.param.bus);
});

}  // namespace
