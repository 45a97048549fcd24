// The headless runner in-process, with the test components: the seed, the script, scene loads that fail.
#include "app/runner/runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/runner/frame_timing.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace {

class RunnerTest : public testsupport::EngineTest {
protected:
    /// Runs the gauges content with a script written to a file; returns the exit code.
    int run(const std::string& script, uint64_t seed = 1) {
        app::RunOptions o;
        o.content = std::string(BUSLINE_TEST_DIR) + "/app/fixtures/gauges";
        // The file name matters: failure messages begin with it and the line number, as in
        // test.script:1.
        o.script = dir.write("test.script", script).string();
        o.seed = seed;
        // Keeps the saved keys in memory, so each run starts with just the cash set below and
        // leaves nothing for the next.
        o.prefs = app::RunOptions::Store::Memory;
        o.setPrefs = {{"cash", 1600}};
        return app::runHeadless(o);
    }
    testsupport::TempDir dir;
};

TEST_F(RunnerTest, SeedsTheRandomSequenceBeforeTheFirstSceneLoads) {
    engine::Random::seed(7);
    // Draws the first number after seed 7 to predict what the scene will log. This moves the
    // generator on, so the line only matches if the run seeds it again before the scene's own
    // draw.
    std::string roll = "roll " + std::to_string(engine::Random::range(0, 1000000));
    ASSERT_EQ(run("wait-log \"ping\"\nexpect pref cash == 1600\n", 7), 0);
    EXPECT_EQ(engine::Log::lines(), (std::vector<std::string>{"gauge main started", roll, "ping"}));
}

TEST_F(RunnerTest, AFailedCheckEndsTheRunWithOne) {
    EXPECT_EQ(run("expect value Gauge Gauge.count == 4\nexpect log \"never reached\"\n"), 1);
    EXPECT_NE(engine::Log::diagnostics().back().find("test.script:1: expect value Gauge Gauge.count == 4: found 3"),
              std::string::npos);
}

TEST_F(RunnerTest, ASceneThatCannotLoadDuringTheRunEndsItWithOne) {
    EXPECT_EQ(run("load Gone\nafter 1 quit\n"), 1);
    EXPECT_NE(engine::Log::diagnostics().back().find("a scene could not be loaded after 2 frames"), std::string::npos);
}

// Of the 12 frames the first 4 are warm-up, which leaves 8 in the figures. Counting a single
// newline shows that the summary is one line and that nothing else went to stderr.
TEST_F(RunnerTest, TimedFramesAreCountedAfterTheWarmUpAndSummedOnOneLine) {
    app::RunOptions o;
    o.content = std::string(BUSLINE_TEST_DIR) + "/app/fixtures/gauges";
    o.prefs = app::RunOptions::Store::Memory;
    o.frames = 12;
    o.timeFrames = 4;
    testing::internal::CaptureStderr();
    ASSERT_EQ(app::runHeadless(o), 0);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("frame timing: 8 frames after 4 warm-up: median "), std::string::npos) << err;
    EXPECT_NE(err.find("fixed steps "), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Nearest rank takes the sorted sample at position ceil(p * n) and does not interpolate. For {4,
// 1, 3, 2} the median is the 2nd of four, 2 and not 2.5, and the 99th percentile is at ceil(3.96),
// the 4th, which is 4. No samples give zeros.
TEST(FrameFigures, MedianAndNinetyNinthPercentileByNearestRank) {
    struct Case {
        std::vector<double> us;
        double median, p99, mean;
    };
    std::vector<double> hundred;
    for (int i = 1; i <= 100; ++i) hundred.push_back(i);
    for (const Case& c : std::vector<Case>{
             {{}, 0, 0, 0}, {{7}, 7, 7, 7}, {{3, 1, 2}, 2, 3, 2}, {{4, 1, 3, 2}, 2, 4, 2.5}, {hundred, 50, 99, 50.5}}) {
        app::FrameFigures f = app::frameFigures(c.us);
        EXPECT_EQ(f.median, c.median);
        EXPECT_EQ(f.p99, c.p99);
        // The mean is calculated and may round, so it gets a tolerance; the other two figures are
        // samples picked from the list and must match exactly.
        EXPECT_DOUBLE_EQ(f.mean, c.mean);
    }
}

}  // namespace
