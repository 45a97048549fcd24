// The bus's red-light probes: "chalta reh" while nothing is ahead, one report per stop line and probe with what
// its lamps show, nothing for other colliders, and a stop line without lamps reported as a scene error.
#include <gtest/gtest.h>

#include "game/traffic/check_signal_for_player.h"
#include "tests/game/traffic/traffic_fixture.h"

using traffic_test::box;
using traffic_test::lampGroup;
using Lines = std::vector<std::string>;

namespace {

// Set against the probe reaches of 10 and 5 m in the fixture: 30 is beyond both, 8 is within the
// first only and 4 is within both. The line is 0.5 m thick, too little to change which probe
// reaches it.
constexpr float kFar = 30, kFirstOnly = 8, kBoth = 4;  // stop line distances ahead of the bus, m

struct SignalProbeTest : traffic_test::TrafficTest {
    engine::Object* road = nullptr;
    engine::Object* stopLine = nullptr;
    checkSignalForPlayer* probe = nullptr;

    void SetUp() override {
        TrafficTest::SetUp();
        probe = &scene().createObject("Probe").addComponent<checkSignalForPlayer>();
        probe->distance = 10;
        probe->distance1 = 5;
        road = &lampGroup(scene(), "Road0");
        stopLine = &box(scene(), "StopLine", {0, 0, kFar}, {6, 2, 0.5f}, true, road);
        stopLine->setTag("sigstop");
        go();
        // The first frame already logs for the empty road ahead, so its lines are taken out here
        // and the tests see only their own.
        frames(1);
        newLines();
    }
    // A value of -1 matches no index and leaves all three lamps dark. The stop line is created
    // after the lamps, so it is not among children 0 to 2.
    void lamp(int shown) {
        for (size_t i = 0; i < 3; ++i) road->child(i)->setActive(static_cast<int>(i) == shown);
    }
    /// Puts the stop line `z` m ahead and runs one frame; the lines it logged.
    Lines at(float z) {
        stopLine->transform().localPosition.z = z;
        frames(1);
        return newLines();
    }
};

struct LampCase {
    const char* name;
    int lamp;  // -1: all dark
    const char* first;
    const char* second;
};
// The first probe tells red, amber and the rest apart, while the second only tells red from not
// red. Dark lamps count as green for both.
const LampCase kLamps[] = {{"red", 0, "ruk jao", "gameover"},
                           {"amber", 1, "ready to go", "gameover not"},
                           {"green", 2, "gooooooooo", "gameover not"},
                           {"dark", -1, "gooooooooo", "gameover not"}};

}  // namespace

TEST_F(SignalProbeTest, NothingAheadLogsChaltaRehOncePerProbeEveryFrame) {
    frames(3);
    EXPECT_EQ(newLines(), (Lines(6, "chalta reh")));
}

TEST_F(SignalProbeTest, EachProbeReportsAStopLineOnceWithWhatItsLampsShow) {
    for (const LampCase& c : kLamps) {
        SCOPED_TRACE(c.name);
        lamp(c.lamp);
        EXPECT_EQ(at(kFirstOnly), (Lines{"stop now", c.first}));
        EXPECT_EQ(at(kFirstOnly), Lines{}) << "waiting in front of the line reports nothing more";
        // This picks a different lamp in every case: 2 wraps round to 0, and dark (-1) becomes
        // red. The original lamp is put back before the second probe reaches the line, as that
        // probe reads the lamps at its own first sight.
        lamp((c.lamp + 1) % 3);
        EXPECT_EQ(at(kFirstOnly), Lines{}) << "changed lamps give no new report";
        lamp(c.lamp);
        EXPECT_EQ(at(kBoth), Lines{c.second});
        EXPECT_EQ(at(kBoth), Lines{});
        // Moving the line out of reach also readies the next case, since all the cases share one
        // scene and one probe.
        EXPECT_EQ(at(kFar), (Lines{"chalta reh", "chalta reh"})) << "both probes are free again";
    }
}

// The line goes from 8 m to 4 m, back to 8 m and again to 4 m. As the first probe never loses it,
// the second keeps its flag and does not report again on the return.
TEST_F(SignalProbeTest, TheSecondProbeIsReleasedOnlyOnceTheFirstOneIs) {
    lamp(0);
    at(kFirstOnly);
    at(kBoth);
    EXPECT_EQ(at(kFirstOnly), Lines{}) << "the second probe sees nothing but the first still holds its report";
    EXPECT_TRUE(probe->detctSignal1);
    EXPECT_EQ(at(kBoth), Lines{});
}

TEST_F(SignalProbeTest, AnotherColliderInFrontHidesTheStopLine) {
    // The van is centred at 3 m, nearer than the line at 4 m, so the rays meet it first. It is not
    // a stop line, but the way is not free either, so nothing at all is logged.
    box(*engine::SceneManager::active(), "Van", {0, 0, 3}, {2, 2, 2}, false);
    lamp(0);
    EXPECT_EQ(at(kBoth), Lines{});
    EXPECT_FALSE(probe->detctSignal);
}

TEST_F(SignalProbeTest, AStopLineWithoutLampsIsASceneErrorAndNoCrash) {
    // This line has no parent road and so no lamps to read. "stop now" still comes out because it
    // precedes the lamp reading, and a single diagnostic is expected although the line is within
    // reach of both probes.
    engine::Object& bare = box(*engine::SceneManager::active(), "LooseLine", {0, 0, kFar}, {6, 2, 0.5f}, true);
    bare.setTag("sigstop");
    stopLine->setActive(false);
    bare.transform().localPosition.z = kBoth;
    frames(1);
    EXPECT_EQ(newLines(), Lines{"stop now"});
    EXPECT_EQ(diagnosticsWith("/LooseLine"), 1u);
}
