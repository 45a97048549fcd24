// Junction lights: each phase table in its order with the designer delays, the fresh cycle with no gap, the type
// read once per cycle, the fourth road left alone by a three-road cycle, and the freeze while paused.
#include <gtest/gtest.h>

#include <vector>

#include "game/traffic/chowk_signal_manager.h"
#include "tests/game/traffic/traffic_fixture.h"

using traffic_test::lampGroup;
using traffic_test::lampsOf;

namespace {

constexpr float kGreen = 1.0f, kYellow = 0.5f, kRed = 0.75f;  // quarter seconds: exact on a 0.25 s frame
constexpr float kFrame = 0.25f;

struct Phase {
    const char* lamps;  // road 0 first
    float hold;
};

// The designer's tables: green passes 0, 1, 2 (, 3) with one amber change-over between greens.
const std::vector<Phase> kThreeRoads = {{"GRR", kGreen},  {"AAR", kYellow}, {"RGR", kRed},
                                        {"RAA", kYellow}, {"RRG", kGreen},  {"ARA", kYellow}};
const std::vector<Phase> kFourRoads = {{"GRRR", kGreen}, {"AARR", kYellow}, {"RGRR", kRed}, {"RAAR", kYellow},
                                       {"RRGR", kGreen}, {"RRAA", kYellow}, {"RRRG", kRed}, {"ARRA", kYellow}};

struct CycleCase {
    const char* name;
    int type;
    const std::vector<Phase>* phases;
};
const CycleCase kCycles[] = {
    {"three", 3, &kThreeRoads}, {"four", 4, &kFourRoads}, {"zero", 0, &kFourRoads}, {"seven", 7, &kFourRoads}};

/// The lamps the table gives at scaled time t (seconds since the junction was created), cycles repeating.
std::string expectedAt(const std::vector<Phase>& phases, double t) {
    double cycle = 0;
    for (const Phase& p : phases) cycle += p.hold;
    t -= cycle * static_cast<int>(t / cycle);
    for (const Phase& p : phases) {
        if (t < p.hold) return p.lamps;
        t -= p.hold;
    }
    return phases.front().lamps;
}

struct SignalCycleTest : traffic_test::TrafficTest {
    engine::Object* junction = nullptr;
    ChowkSignalManager* lights = nullptr;

    /// A junction of four roads whose fourth road shows every lamp until a cycle sets it.
    void build(int type) {
        junction = &scene().createObject("Junction");
        for (int r = 0; r < 4; ++r) lampGroup(scene(), "Road" + std::to_string(r), junction);
        for (engine::Object* lamp : junction->child(3)->children()) lamp->setActive(true);
        lights = &junction->addComponent<ChowkSignalManager>();
        lights->signalChowkType = type;
        lights->greenLightDelay = kGreen;
        lights->YellowLightDelay = kYellow;
        lights->RedLightDelay = kRed;
        go();
    }
    /// The lamps of the roads the table drives.
    std::string driven(size_t roads) const { return lampsOf(*junction).substr(0, roads); }
};

}  // namespace

TEST_F(SignalCycleTest, PhasesFollowTheTableAtTheDesignerDelaysCycleAfterCycle) {
    for (const CycleCase& c : kCycles) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        build(c.type);
        const size_t roads = std::string(c.phases->front().lamps).size();
        EXPECT_EQ(driven(roads), c.phases->front().lamps) << "phase 1 is set at creation";
        for (int n = 1; n <= 40; ++n) {  // 10 s: more than two cycles
            frames(1, kFrame);
            ASSERT_EQ(driven(roads), expectedAt(*c.phases, n * kFrame)) << "at " << n * kFrame << " s";
        }
        if (roads == 3) {
            EXPECT_EQ(lampsOf(*junction)[3], '*') << "a three-road cycle never touches road 3";
        }
    }
}

TEST_F(SignalCycleTest, TheTypeIsReadOncePerCycle) {
    build(3);
    frames(4, kFrame);  // into phase 2
    lights->signalChowkType = 4;
    double threeCycle = 2 * kGreen + kRed + 3 * kYellow;
    int n = 4;
    for (; n * kFrame < threeCycle; ++n) {
        ASSERT_EQ(driven(3), expectedAt(kThreeRoads, n * kFrame)) << "at " << n * kFrame << " s";
        frames(1, kFrame);
    }
    EXPECT_EQ(lampsOf(*junction), "GRRR") << "the next cycle runs four roads from phase 1";
    frames(4, kFrame);
    EXPECT_EQ(lampsOf(*junction), "AARR");
}

TEST_F(SignalCycleTest, PausingFreezesThePhaseWhereItIs) {
    build(3);
    frames(2, kFrame);  // half way through phase 1
    engine::Time::setTimeScale(0);
    frames(100, kFrame);
    EXPECT_EQ(lampsOf(*junction).substr(0, 3), "GRR");
    engine::Time::setTimeScale(1);
    frames(1, kFrame);
    EXPECT_EQ(lampsOf(*junction).substr(0, 3), "GRR");
    frames(1, kFrame);
    EXPECT_EQ(lampsOf(*junction).substr(0, 3), "AAR") << "the rest of the green phase ran after the pause";
}

TEST_F(SignalCycleTest, DeactivatingTheJunctionEndsItsCycle) {
    build(3);
    junction->setActive(false);
    junction->setActive(true);
    frames(40, kFrame);
    EXPECT_EQ(driven(3), "GRR") << "nothing starts the cycle again";
}
