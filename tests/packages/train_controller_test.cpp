// Spline vehicles: steady motion, junction choice, long vehicles bending through a junction, reversing back
// through one, the ends of open splines, the player's speed event and the bookkeeping on endless loops.
#include "packages/splines/train_controller.h"

#include <cmath>

#include "engine/core/time.h"
#include "package_fixture.h"
#include "packages/splines/events.h"
#include "packages/splines/junction_marker.h"
#include "packages/splines/spline_controller.h"

using namespace splines;

namespace {
struct TrainTest : PackageTest {
    Spline* main = nullptr;    // straight along +Z, 100 m; control point 1 at 50 m
    Spline* branch = nullptr;  // leaves main's point 1 and bends toward +X
    JunctionMarker* fork = nullptr;

    void SetUp() override {
        PackageTest::SetUp();
        network();
    }
    void network() {
        main = &spline("Main", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
        branch = &spline("Branch", {{0, 0, 50}, {0, 0, 60}, {10, 0, 75}, {30, 0, 85}, {60, 0, 90}});
        fork = &main->object().child(1)->addComponent<JunctionMarker>();
        fork->connectedSpline = branch;
    }
    static SplineController& car(TrainController& t, size_t i) { return *t.cars()[i].get(); }
    /// Each car stands on its spline at its distance, facing along it.
    static void expectOnTrack(TrainController& t) {
        for (auto& h : t.cars()) {
            SplineController& c = *h.get();
            ASSERT_NE(c.currentSpline(), nullptr);
            SplineSample at = c.currentSpline()->sampleAt(c.distance);
            EXPECT_VEC_NEAR(c.object().transform().position(), at.position, 1e-3f);
            EXPECT_VEC_NEAR(c.object().transform().forward(), at.tangent, 1e-3f);
        }
    }
};
}  // namespace

TEST_F(TrainTest, MovesAtConstantSpeedAlongACurve) {
    TrainController& bus = vehicle("Bus", *branch, 0);
    go();
    bus.setSpeed(12);
    frames(1);
    for (int i = 0; i < 200; ++i) {
        float before = car(bus, 0).distance;
        glm::vec3 was = car(bus, 0).object().transform().position();
        frames(1);
        EXPECT_NEAR(car(bus, 0).distance - before, 12 * kDt, 1e-4f);
        EXPECT_NEAR(glm::length(car(bus, 0).object().transform().position() - was), 12 * kDt, 2e-3f);
    }
    expectOnTrack(bus);
}

TEST_F(TrainTest, TakesTheBranchExactlyWhenTheFlagSaysSo) {
    struct Case {
        const char* how;
        bool designer;
        bool markerEnabled;
        int eventValue;  // -1: no event raised
        bool takesBranch;
    } cases[] = {
        {"designer false", false, true, -1, false},
        {"designer true", true, true, -1, true},
        {"event true", false, true, 1, true},
        {"event false", true, true, 0, false},
        {"disabled marker ignores the event", false, false, 1, false},
        {"disabled marker with true is a fixed connection", true, false, 0, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.how);
        restart();
        network();
        fork->UseJunction = c.designer;
        fork->setEnabled(c.markerEnabled);
        TrainController& bus = vehicle("Bus", *main, 40);
        go();
        if (c.eventValue >= 0) junctionEvent().raise(c.eventValue == 1);
        bus.setSpeed(10);
        seconds(2);  // 20 m: 10 m past the junction
        SplineController& body = car(bus, 0);
        EXPECT_EQ(body.currentSpline(), c.takesBranch ? branch : main);
        EXPECT_NEAR(body.distance, c.takesBranch ? 10.0f : 60.0f, 0.02f);
        expectOnTrack(bus);
    }
}

TEST_F(TrainTest, ALongTrainBendsThroughTheJunctionCarByCar) {
    fork->UseJunction = true;
    TrainController& train = vehicle("Train", *main, 40, {0, 8, 16});
    go();
    train.setSpeed(10);
    seconds(1.4f);  // head 4 m into the branch
    EXPECT_EQ(car(train, 0).currentSpline(), branch);
    EXPECT_NEAR(car(train, 0).distance, 4, 0.02f);
    EXPECT_EQ(car(train, 1).currentSpline(), main);
    EXPECT_NEAR(car(train, 1).distance, 46, 0.02f);
    EXPECT_EQ(car(train, 2).currentSpline(), main);
    EXPECT_NEAR(car(train, 2).distance, 38, 0.02f);
    expectOnTrack(train);
    fork->UseJunction = false;  // switching behind the head does not split the train
    seconds(1.6f);              // head 20 m into the branch
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(car(train, i).currentSpline(), branch) << i;
        EXPECT_NEAR(car(train, i).distance, 20.0f - 8.0f * static_cast<float>(i), 0.03f) << i;
    }
    expectOnTrack(train);
    // The vehicle's own object rides at the head.
    EXPECT_VEC_NEAR(train.object().transform().position(), car(train, 0).object().transform().position(), 1e-3f);
}

TEST_F(TrainTest, ReversesAndStopsAtTheStartOfAnOpenSpline) {
    TrainController& train = vehicle("Train", *main, 30, {0, 8, 16});
    go();
    train.setSpeed(-10);
    seconds(1);
    EXPECT_NEAR(car(train, 0).distance, 20, 0.02f);
    EXPECT_FALSE(train.blocked());
    seconds(1);  // the tail reaches the start when the head is at 16
    EXPECT_NEAR(car(train, 2).distance, 0, 1e-3f);
    EXPECT_NEAR(car(train, 0).distance, 16, 1e-3f);
    EXPECT_TRUE(train.blocked());
    expectOnTrack(train);
}

TEST_F(TrainTest, ReversingRetracesTheJunctionsTaken) {
    fork->UseJunction = true;
    TrainController& train = vehicle("Train", *main, 40, {0, 8, 16});
    go();
    train.setSpeed(10);
    seconds(3);  // all cars on the branch
    ASSERT_EQ(car(train, 2).currentSpline(), branch);
    fork->UseJunction = false;  // the way back is the way it came, whatever the flag says now
    train.setSpeed(-10);
    seconds(1.4f);  // tail back on the main road, head still on the branch
    EXPECT_EQ(car(train, 0).currentSpline(), branch);
    EXPECT_NEAR(car(train, 0).distance, 6, 0.03f);
    EXPECT_EQ(car(train, 1).currentSpline(), main);
    EXPECT_NEAR(car(train, 1).distance, 48, 0.03f);
    EXPECT_NEAR(car(train, 2).distance, 40, 0.03f);
    seconds(1.6f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(car(train, i).currentSpline(), main) << i;
        EXPECT_NEAR(car(train, i).distance, 40.0f - 8.0f * static_cast<float>(i), 0.03f) << i;
    }
    expectOnTrack(train);
}

TEST_F(TrainTest, StopsAtTheEndOfAnOpenSplineAndTakesAJunctionThereOnceItIsSet) {
    Spline& onward = spline("Onward", {{0, 0, 100}, {0, 0, 140}});
    auto& endFork = main->object().child(2)->addComponent<JunctionMarker>();
    endFork.connectedSpline = &onward;
    TrainController& bus = vehicle("Bus", *main, 90);
    go();
    bus.setSpeed(10);
    seconds(2);
    EXPECT_EQ(car(bus, 0).currentSpline(), main);
    EXPECT_NEAR(car(bus, 0).distance, 100, 1e-3f);
    EXPECT_TRUE(bus.blocked());
    endFork.UseJunction = true;  // the player switches while the bus waits at the end
    seconds(1);
    EXPECT_EQ(car(bus, 0).currentSpline(), &onward);
    EXPECT_GT(car(bus, 0).distance, 9.0f);
    EXPECT_FALSE(bus.blocked());
}

TEST_F(TrainTest, SpeedEventIsTakenOnlyByPlayerTaggedControllers) {
    TrainController& bus = vehicle("Bus", *main, 10);
    TrainController& other = vehicle("Other", *main, 10);
    go();
    frames(1);
    car(bus, 0).object().setTag("Player");
    other.object().setTag("Player");  // the vehicle's own tag does not count, its car's does
    speedChangeEvent().raise(7);
    EXPECT_EQ(car(bus, 0).speed, 7);
    EXPECT_EQ(car(other, 0).speed, 0);
    seconds(1);
    EXPECT_NEAR(car(bus, 0).distance, 17, 0.02f);
    EXPECT_NEAR(car(other, 0).distance, 10, 1e-4f);
    car(bus, 0).setEnabled(false);  // only enabled controllers listen
    speedChangeEvent().raise(3);
    EXPECT_EQ(car(bus, 0).speed, 7);
}

TEST_F(TrainTest, TheEventCanHoldTheCarsWhileTheControllerKeepsItsSpeed) {
    // The station stop: the event stops the bus's cars; the controller's unchanged speed is not handed again.
    TrainController& bus = vehicle("Bus", *main, 10);
    go();
    frames(1);
    car(bus, 0).object().setTag("Player");
    bus.speed = 6;  // written as a field: handed to the cars in the next step
    seconds(1);
    EXPECT_NEAR(car(bus, 0).distance, 16, 0.03f);
    speedChangeEvent().raise(0);
    seconds(1);
    EXPECT_NEAR(car(bus, 0).distance, 16, 0.03f);
    EXPECT_EQ(bus.speed, 6);
    bus.speed = 3;
    seconds(1);
    EXPECT_NEAR(car(bus, 0).distance, 19, 0.05f);
}

TEST_F(TrainTest, ADisabledControllerWaitsOnItsSplineUntilEnabled) {
    TrainController& train = vehicle("Train", *main, 30, {0, 10});
    train.setEnabled(false);
    train.speed = 25;
    go();
    seconds(1);
    EXPECT_VEC_NEAR(train.object().transform().position(), glm::vec3(0, 0, 30), 1e-3f);
    EXPECT_VEC_NEAR(train.object().child(1)->transform().position(), glm::vec3(0, 0, 20), 1e-3f);
    train.setEnabled(true);
    seconds(1);
    EXPECT_NEAR(car(train, 0).distance, 55, 0.05f);
    EXPECT_EQ(car(train, 1).speed, 25);
}

TEST_F(TrainTest, CirclesALoopWithABypassForeverWithoutGrowingItsRecord) {
    // A ring, and a bypass that leaves it at point 3 and joins it again at point 6 (a fixed connection).
    std::vector<glm::vec3> ring;
    for (int i = 0; i < 12; ++i) {
        float a = 6.2831853f * static_cast<float>(i) / 12.0f;
        ring.push_back({20 * std::sin(a), 0, 20 * std::cos(a)});
    }
    Spline& loop = spline("Loop", ring, true);
    Spline& bypass = spline("Bypass", {ring[3], ring[3] * 1.6f, ring[6] * 1.6f, ring[6]});
    auto& out = loop.object().child(3)->addComponent<JunctionMarker>();
    out.connectedSpline = &bypass;
    out.UseJunction = true;
    auto& back = bypass.object().child(3)->addComponent<JunctionMarker>();
    back.connectedSpline = &loop;
    back.UseJunction = true;
    back.setEnabled(false);
    TrainController& train = vehicle("Train", loop, 5, {0, 9, 18});
    go();
    back.entryDistance = loop.pointDistance(6);
    train.setSpeed(30);
    for (int lap = 0; lap < 60; ++lap) {
        seconds(4.3f);
        EXPECT_LE(train.path().legCount(), 36u) << lap;
        for (size_t i = 1; i < 3; ++i) {
            SplineController &ahead = car(train, i - 1), &behind = car(train, i);
            if (ahead.currentSpline() != behind.currentSpline()) continue;  // either side of a junction
            EXPECT_NEAR(ahead.currentSpline()->wrap(ahead.distance - behind.distance), 9, 0.02f) << lap << " car " << i;
        }
    }
    expectOnTrack(train);
    train.setSpeed(-30);  // and back the way it came, through the bypass and round the ring backward
    for (int i = 0; i < 20; ++i) {
        seconds(1);
        expectOnTrack(train);
    }
}

TEST_F(TrainTest, BadPlacementIsReportedAndHandledGently) {
    TrainController& tooLong = vehicle("TooLong", *main, 5, {0, 8, 16});
    TrainController& offEnd = vehicle("OffEnd", *main, 130);
    TrainController& noSpline = vehicle("NoSpline", *main, 0);
    noSpline.spline = nullptr;
    go();
    frames(2);
    EXPECT_TRUE(diagnosed("/TooLong TrainController: the cars reach 16 m behind the head"));
    EXPECT_NEAR(car(tooLong, 2).distance, 0, 1e-4f);
    EXPECT_NEAR(car(tooLong, 1).distance, 0, 1e-4f);
    EXPECT_TRUE(diagnosed("/OffEnd TrainController.startPosition: 130 m is off the spline"));
    EXPECT_NEAR(car(offEnd, 0).distance, 100, 1e-3f);
    EXPECT_TRUE(diagnosed("/NoSpline TrainController.spline"));
    tooLong.setSpeed(10);
    seconds(1);  // the rear cars close up once the head has pulled away far enough
    EXPECT_NEAR(car(tooLong, 0).distance, 15, 0.03f);
    EXPECT_NEAR(car(tooLong, 1).distance, 7, 0.03f);
    EXPECT_NEAR(car(tooLong, 2).distance, 0, 1e-4f);
}
