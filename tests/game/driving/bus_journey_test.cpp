// A whole level through real physics: the bus drives its spline into a station, stands still, the selected
// passengers walk their paths through the door to their seats, the doors close and the bus drives on to the
// drop-off, where they walk out and the level completes (also by way of two pick-ups); and a bus that passes a
// station at speed fails.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/game/driving/bus_rig.h"

using busrig::BusRigTest;

namespace {

struct Journey : BusRigTest {
    void SetUp() override {
        BusRigTest::SetUp();
        build(true, {2.5f, 3.0f, 10.0f}, 400);
        paths = &scene->createObject("Paths", busRoot);
    }
    /// Drives at `speed` until the bus's head reaches `z`, then creeps; returns once the stop is taken or time is up.
    bool driveTo(float z, engine::Object& st, float speed = 8) {
        train->setSpeed(speed);
        for (int i = 0; i < 3000 && busRoot->transform().position().z < z; ++i) frames(1);
        train->setSpeed(0.5f);
        for (int i = 0; i < 3000 && st.compareTag("parking"); ++i) frames(1);
        return !st.compareTag("parking");
    }
    /// The seat paths of the bus: curb beside the door, door, aisle, seat k; they ride with the bus.
    waypoints::WaypointPath& seatPath(int k, engine::Object& paths) {
        return path("Seat" + std::to_string(k),
                    {{2.8f, 0, 2}, {1.0f, 0, 2}, {0, 0, 2}, {-0.6f, 0, -1.0f - 1.2f * static_cast<float>(k)}}, &paths);
    }
    /// Where the seat paths hang: on the bus, so they ride with it.
    engine::Object* paths = nullptr;
    engine::Object& pickUp(const std::string& name, float z, int firstSeat);
    /// Runs until `done` or about `limit` seconds.
    template <class F>
    void until(F done, float limit) {
        for (int i = 0; i < int(limit / kDt) && !done(); ++i) frames(1);
    }
};

}  // namespace

/// A pick-up station with three passengers for bus 0, each walking to its own seat (`firstSeat` on).
engine::Object& Journey::pickUp(const std::string& name, float z, int firstSeat) {
    engine::Object& st = station(name, {}, {0, 0, z});
    engine::Object& group = scene->createObject("Bus0", &scene->createObject("passengers", &st));
    for (int k = 0; k < 3; ++k) {
        const int seat = firstSeat + k;
        PassengerController& p =
            passenger("P" + std::to_string(seat), group, &seatPath(seat, *paths), {5.0f, 0, -2.0f + 2.0f * float(k)});
        p.object().getComponent<waypoints::SplinePathFollower>()->events = {
            {3, {{&p, "SitNow", {}, false}}}, {0, {{&p, "StopAndTurnArround", {}, false}}}};
    }
    return st;
}

TEST_F(Journey, PickUpThenDropOffCompletesTheLevelOnce) {
    engine::Object& pickUp = this->pickUp("PickUp", 60, 0);
    engine::Object& dropOff = station("DropOff", {}, {0, 0, 220});

    ASSERT_TRUE(driveTo(44, pickUp));
    EXPECT_TRUE(doorButton->activeSelf());
    EXPECT_EQ(bus->rand, 3);
    frames(5);
    float stoppedAt = busRoot->transform().position().z;
    frames(20);
    EXPECT_EQ(busRoot->transform().position().z, stoppedAt);  // the speed event holds the bus

    pressDoor();
    until([&] { return drivingControls->activeSelf(); }, 30);
    ASSERT_TRUE(drivingControls->activeSelf());
    EXPECT_EQ(bus->passengersTotalCount, 3);
    EXPECT_EQ(holder->childCount(), 3u);
    EXPECT_TRUE(doors->GetBool("doorclose"));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(holder->child(i)->tag(), "inbuspassenger");
    EXPECT_FALSE(logged("level Fail"));  // driving off an accepted stop does not fail

    ASSERT_TRUE(driveTo(205, dropOff));
    EXPECT_EQ(bus->rand, 3);
    pressDoor();
    until([&] { return logged("level complete"); }, 30);
    EXPECT_EQ(loggedCount("level complete"), 1u);
    EXPECT_EQ(bus->inBusPassengersTotalCount, 3);
    EXPECT_FALSE(logged("level Fail"));
    for (size_t k = 0; k < 3; ++k) {
        engine::Object* p = scene->find("/P" + std::to_string(k));
        ASSERT_NE(p, nullptr);
        EXPECT_GT(p->transform().position().x, 1.5f);  // outside the bus, beside its door
        EXPECT_EQ(p->tag(), "Untagged");
    }
}

TEST_F(Journey, TwoPickUpsThenADropOffCarryEveryoneAndCompleteTheLevelOnce) {
    engine::Object& first = pickUp("First", 60, 0);
    engine::Object& second = pickUp("Second", 160, 3);
    engine::Object& dropOff = station("DropOff", {}, {0, 0, 300});

    ASSERT_TRUE(driveTo(44, first));
    pressDoor();
    until([&] { return drivingControls->activeSelf(); }, 30);
    ASSERT_TRUE(drivingControls->activeSelf());
    EXPECT_EQ(holder->childCount(), 3u);

    ASSERT_TRUE(driveTo(144, second));
    EXPECT_FALSE(bus->alighting) << "a station with its own people is a pick-up, riders or not";
    pressDoor();
    until([&] { return drivingControls->activeSelf(); }, 30);
    ASSERT_TRUE(drivingControls->activeSelf()) << "the second pick-up's seated check passes";
    EXPECT_EQ(bus->passengersTotalCount, 6);
    EXPECT_EQ(holder->childCount(), 6u) << "the first stop's riders rode on through the second";
    EXPECT_FALSE(logged("level complete"));

    ASSERT_TRUE(driveTo(284, dropOff));
    EXPECT_TRUE(bus->alighting);
    pressDoor();
    until([&] { return logged("level complete"); }, 30);
    EXPECT_EQ(loggedCount("level complete"), 1u);
    EXPECT_EQ(bus->inBusPassengersTotalCount, 6);
    EXPECT_EQ(holder->childCount(), 0u);
    EXPECT_FALSE(logged("level Fail"));
}

TEST_F(Journey, PassingAStationAtSpeedFailsWithTheCrossingReason) {
    engine::Object& st = station("Station", {3}, {0, 0, 60});
    train->setSpeed(1.0f);
    for (int i = 0; i < 30 / kDt && busRoot->transform().position().z < 40; ++i) frames(1);
    train->setSpeed(6.0f);
    until([&] { return logged("level Fail"); }, 20);
    EXPECT_EQ(st.tag(), "parking");
    EXPECT_EQ(reason->text, "You Crossed the station without Stoping the train");
}
