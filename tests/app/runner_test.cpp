// The headless runner in-process, with the test components: the seed, the script, scene loads that fail.
#include <gtest/gtest.h>

#include "app/runner/runner.h"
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
        o.script = dir.write("test.script", script).string();
        o.seed = seed;
        o.prefs = app::RunOptions::Store::Memory;
        o.setPrefs = {{"cash", 1600}};
        return app::runHeadless(o);
    }
    testsupport::TempDir dir;
};

TEST_F(RunnerTest, SeedsTheRandomSequenceBeforeTheFirstSceneLoads) {
    engine::Random::seed(7);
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

}  // namespace
