// The red-light watcher: raised only by a road that shows red at the call, held while it stays red, cleared by the
// first poll that finds it dark (ending every poll of that watcher), and one flag for the whole run.
#include <gtest/gtest.h>

#include "engine/core/scheduler.h"
#include "game/traffic/check_signals.h"
#include "game/traffic/chowk_signal_manager.h"
#include "tests/game/traffic/traffic_fixture.h"

using traffic_test::lampGroup;

namespace {

constexpr float kFrame = 0.25f;
// Three-road phases with green 1 s, amber 0.5 s, red 0.75 s:
//   1 [0, 1) GRR   2 [1, 1.5) AAR   3 [1.5, 2.25) RGR   4 [2.25, 2.75) RAA   5 [2.75, 3.75) RRG   6 [3.75, 4.25) ARA
constexpr double kPhase3 = 1.5, kPhase4 = 2.25, kPhase6 = 3.75;

struct RedLightWatcherTest : traffic_test::TrafficTest {
    engine::Object* junction = nullptr;
    checkSignals* watcher = nullptr;
    checkSignals* other = nullptr;

    void SetUp() override {
        TrafficTest::SetUp();
        junction = &scene().createObject("Junction");
        for (int r = 0; r < 3; ++r) lampGroup(scene(), "Road" + std::to_string(r), junction);
        auto& lights = junction->addComponent<ChowkSignalManager>();
        lights.greenLightDelay = 1;
        lights.YellowLightDelay = 0.5f;
        lights.RedLightDelay = 0.75f;
        watcher = &scene().createObject("Car").addComponent<checkSignals>();
        other = &scene().createObject("OtherCar").addComponent<checkSignals>();
        go();
    }
    engine::Object* road(size_t i) const { return junction->child(i); }
    /// Runs frames until the scaled clock reads t.
    static void until(double t) {
        while (engine::Time::time() + 1e-9 < t) frames(1, kFrame);
    }
};

}  // namespace

TEST_F(RedLightWatcherTest, ARedRoadHoldsTheFlagUntilAPollFindsItDark) {
    until(kPhase3);  // road 0 turned red
    watcher->CheckSig(road(0));
    EXPECT_TRUE(checkSignals::StopAtSignal);
    while (engine::Time::time() < kPhase6) {
        frames(1, kFrame);
        if (engine::Time::time() < kPhase6) {
            ASSERT_TRUE(checkSignals::StopAtSignal) << "at " << engine::Time::time();
        }
    }
    until(kPhase6 + checkSignals::kPollInterval);
    EXPECT_FALSE(checkSignals::StopAtSignal) << "cleared within half a second of road 0 turning amber";
    EXPECT_EQ(engine::Scheduler::routineCount(), 1u) << "only the junction's cycle runs";
}

TEST_F(RedLightWatcherTest, ARoadThatIsNotRedChangesNothingAndStartsNoPoll) {
    until(kPhase3);  // road 0 red, road 1 green, road 2 red
    for (bool before : {false, true}) {
        checkSignals::StopAtSignal = before;
        watcher->CheckSig(road(1));
        EXPECT_EQ(checkSignals::StopAtSignal, before);
    }
    until(kPhase4);  // road 2 amber
    watcher->CheckSig(road(2));
    EXPECT_TRUE(checkSignals::StopAtSignal);
    EXPECT_EQ(engine::Scheduler::routineCount(), 1u);
}

TEST_F(RedLightWatcherTest, TheFirstDarkPollEndsEveryChainOfThatWatcherOnly) {
    until(kPhase3);
    watcher->CheckSig(road(0));
    watcher->CheckSig(road(0));
    other->CheckSig(road(2));  // road 2 leaves red at phase 4, road 0 only at phase 6
    EXPECT_EQ(engine::Scheduler::routineCount(), 4u);
    until(kPhase4 + checkSignals::kPollInterval);
    EXPECT_FALSE(checkSignals::StopAtSignal) << "the last writer wins, though road 0 still shows red";
    EXPECT_EQ(engine::Scheduler::routineCount(), 3u) << "the other watcher stopped its own chain only";
    until(kPhase6 + checkSignals::kPollInterval);
    EXPECT_EQ(engine::Scheduler::routineCount(), 1u) << "both chains of the first watcher ended together";
}

TEST_F(RedLightWatcherTest, PollsFreezeWhilePaused) {
    until(kPhase3);
    watcher->CheckSig(road(0));
    until(kPhase6);
    engine::Time::setTimeScale(0);
    frames(200, kFrame);
    EXPECT_TRUE(checkSignals::StopAtSignal);
    engine::Time::setTimeScale(1);
    until(kPhase6 + checkSignals::kPollInterval);
    EXPECT_FALSE(checkSignals::StopAtSignal);
}
