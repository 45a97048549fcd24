// The station stop: when a stop counts, crossing a station, who is selected, boarding, the seated check, the
// doors, delivery and the guards that keep a level from completing on a miscount.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/driving/vehicle_manager.h"
#include "tests/game/driving/bus_rig.h"

using busrig::BusRigTest;

namespace {

// Built without physics, so a stop is made by setting the car's speed and sending the contact by
// hand. Passengers have no path here either; tests board and seat them directly.
struct StopService : BusRigTest {
    void SetUp() override {
        BusRigTest::SetUp();
        build();
    }
    /// How many of a group's first passengers are selected, in child order, and that no later one is.
    static int selectedPrefix(engine::Object& group) {
        int n = 0;
        while (size_t(n) < group.childCount() && group.child(size_t(n))->getComponent<PassengerController>()->ActiveNow)
            ++n;
        // Catches a gap in the selection: flags of true, false, true return 1 and report index 2.
        for (size_t i = size_t(n); i < group.childCount(); ++i)
            EXPECT_FALSE(group.child(i)->getComponent<PassengerController>()->ActiveNow) << i;
        return n;
    }
    /// A stopped bus at a station of `count` passengers for bus 0; returns the group.
    engine::Object& stopAt(int count) {
        engine::Object& st = station("Station", {count});
        // The speed has to be 0 before the contact, because the stop is judged when the contact
        // arrives.
        car->speed = 0;
        stay(st);
        return *st.findChild("passengers")->child(0);
    }
};

}  // namespace

TEST_F(StopService, AStopCountsOnlyWhileTheWholePartOfTheSpeedIsZero) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float speed;
        bool accepted;
    };
    // The fraction is dropped toward zero, so 0.99 and -0.99 both count as 0 while 1 and -1 do
    // not. Infinities and NaN have no whole part and must be refused too.
    const Case cases[] = {{0, true},      {0.99f, true}, {-0.99f, true}, {1.0f, false},         {-1.0f, false},
                          {12.5f, false}, {inf, false},  {-inf, false},  {std::nanf(""), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // An accepted stop changes the zone, the controls and the camera, so each case gets a
        // level of its own.
        TearDown();
        SetUp();
        engine::Object& st = station("Station", {3});
        car->speed = c.speed;
        // Non-zero throttle and speed, so that the reset to 0 on an accepted stop can be seen, and
        // so can its absence on a refused one.
        throttle->setValue(12);
        controls->currentSpeed = 12;
        // A value no stop sends: -1 at the end means the event never fired, while 0 means it fired
        // with 0.
        float heard = -1;
        GameControl::speedChangeEvent.add(*controls, [&](float v) { heard = v; });
        stay(st);
        stay(st);  // a second step in the zone never stops twice
        EXPECT_EQ(st.tag(), c.accepted ? "Untagged" : "parking");
        EXPECT_EQ(drivingControls->activeSelf(), !c.accepted);
        EXPECT_EQ(doorButton->activeSelf(), c.accepted);
        EXPECT_EQ(doorView(), c.accepted);
        EXPECT_EQ(heard, c.accepted ? 0.0f : -1.0f);
        EXPECT_EQ(controls->currentSpeed, c.accepted ? 0.0f : 12.0f);
        EXPECT_EQ(throttle->value(), c.accepted ? 0.0f : 12.0f);
        // The stop marker's removal is checked only after a frame has run, as the object may still
        // be there right after the contact.
        frames(1);
        EXPECT_EQ(st.findChild("StopMarker") == nullptr, c.accepted);
        // Leaving is judged by what the stop left behind: a zone still tagged "parking" fails the
        // level, one already untagged lets the bus go.
        leave(st);
        EXPECT_EQ(logged("level Fail"), !c.accepted);
        EXPECT_EQ(reason->text, c.accepted ? "Level failed" : "You Crossed the station without Stoping the train");
        EXPECT_EQ(levelEnd->cause, c.accepted ? FailCause::Unknown : FailCause::StationPassed);
    }
}

TEST_F(StopService, APickUpSelectsThreeOrMoreButNeverTheWholeGroupOfMoreThanThree) {
    struct Case {
        int group;
        std::set<int> possible;
    };
    // A group of three goes as a whole; a larger group of n sends between 3 and n - 1. Four
    // therefore leaves only 3, and seven allows 3 to 6.
    const Case cases[] = {{3, {3}}, {4, {3}}, {5, {3, 4}}, {7, {3, 4, 5, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        std::set<int> seen;
        // Forty seeds are enough for each allowed count to turn up, so comparing the sets checks
        // both that nothing else occurs and that no choice is missing.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            TearDown();
            SetUp();
            // Seeded after the level is built, so the draw at the stop depends on the seed and not
            // on what the building may have used.
            engine::Random::seed(seed);
            engine::Object& group = stopAt(c.group);
            EXPECT_EQ(bus->rand, selectedPrefix(group));
            seen.insert(bus->rand);
        }
        EXPECT_EQ(seen, c.possible);
    }
}

TEST_F(StopService, TheChosenBusPicksItsOwnGroupAndAStationWithoutPassengersKeepsTheLastOne) {
    // The vehicle number is the index of the group: 1 picks Bus1 with four passengers, of whom
    // three are selected, and leaves Bus0 untouched.
    VehicleManager::vNo = 1;
    engine::Object& first = station("First", {3, 4});
    car->speed = 0;
    stay(first);
    engine::Object& groups = *first.findChild("passengers");
    EXPECT_EQ(bus->stationPassengers.get(), &groups);
    EXPECT_EQ(bus->parkingobj.get(), &first);
    EXPECT_EQ(selectedPrefix(*groups.child(0)), 0);
    EXPECT_EQ(selectedPrefix(*groups.child(1)), 3);

    engine::Object& bare = station("DropOff", {});
    // The two references part here: the parking place moves on to the new station, while the
    // passengers' one stays with the last station that had any.
    stay(bare);
    EXPECT_EQ(bus->stationPassengers.get(), &groups);
    EXPECT_EQ(bus->parkingobj.get(), &bare);
}

TEST_F(StopService, BoardingRidesWithTheBusIsTaggedAfterASecondAndStartsOneSeatedCheck) {
    engine::Object& group = stopAt(3);
    engine::Object& p = *group.child(0);
    // Taken before boarding, to show that the new parent changes the passenger's local position
    // but not its place in the world.
    glm::vec3 where = p.transform().position();
    touch(p);
    EXPECT_EQ(p.parent(), holder);
    EXPECT_EQ(p.transform().position(), where);
    EXPECT_EQ(p.tag(), "Untagged");
    EXPECT_EQ(bus->passengersTotalCount, 1);
    EXPECT_TRUE(bus->checkPassengers);
    touch(p);  // the same passenger again: no second boarding
    EXPECT_EQ(bus->passengersTotalCount, 1);
    seconds(0.95f);
    EXPECT_EQ(p.tag(), "Untagged");
    seconds(0.1f);
    EXPECT_EQ(p.tag(), "inbuspassenger");
}

// The times build on each other: the check ticks every second and succeeds at 2 s, the doors close
// 3 s later at 5 s, and the controls return 2 s after that at 7 s. Each step is checked shortly
// before or after it is due.
TEST_F(StopService, TheSeatedCheckSucceedsAtTheFirstTickWithEveryEntrantSeatedThenDoorsAndControlsFollow) {
    engine::Object& group = stopAt(4);
    pressDoor();
    EXPECT_TRUE(doors->GetBool("dooropen"));
    touch(*group.child(0));
    // Boarding takes a passenger out of the group, so child 1 is now the one that stood third. The
    // one that stood second is selected too but has not boarded, and the check does not wait for
    // it.
    touch(*group.child(1));
    holder->child(0)->getComponent<PassengerController>()->SitNow();
    seconds(1.05f);  // first tick: one of two seated
    EXPECT_TRUE(bus->checkPassengers);
    holder->child(1)->getComponent<PassengerController>()->SitNow();
    EXPECT_EQ(BusWorking::passengerSittingCount, 2);
    seconds(1.0f);  // the next tick: both seated, though a third selected passenger is still on its way
    EXPECT_FALSE(bus->checkPassengers);
    EXPECT_EQ(BusWorking::passengerSittingCount, 0);
    seconds(2.9f);
    EXPECT_FALSE(doors->GetBool("doorclose"));
    seconds(0.15f);
    EXPECT_TRUE(doors->GetBool("doorclose"));
    EXPECT_FALSE(doors->GetBool("dooropen"));
    EXPECT_FALSE(drivingControls->activeSelf());
    engine::Time::setTimeScale(3);  // fast-forward ends with the controls' return
    frames(34);                     // 2.04 scaled seconds
    EXPECT_TRUE(drivingControls->activeSelf());
    EXPECT_FALSE(fastForward->activeSelf());
    EXPECT_FALSE(doorView());
    EXPECT_TRUE(camera->campositions->child(1)->activeSelf());
    EXPECT_FALSE(controls->backlights->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(StopService, TheSeatedCheckWaitsForEveryBoardedPassengerAndStopsRepeatingOnce) {
    engine::Object& group = stopAt(3);
    pressDoor();
    // Child 0 each time, because each boarding moves the front passenger to the holder and the
    // next one takes its place.
    for (int i = 0; i < 3; ++i) touch(*group.child(0));
    holder->child(0)->getComponent<PassengerController>()->SitNow();
    holder->child(1)->getComponent<PassengerController>()->SitNow();
    // About ten ticks pass with two of three seated, so the check keeps repeating for as long as
    // somebody is standing.
    seconds(10);
    EXPECT_TRUE(bus->checkPassengers);
    EXPECT_FALSE(drivingControls->activeSelf());
    holder->child(2)->getComponent<PassengerController>()->SitNow();
    seconds(1.05f);
    EXPECT_FALSE(bus->isInvoking("checkpassengerSitting"));
}

TEST_F(StopService, OpeningTheDoorAtTheDropOffLetsEveryoneOutOfTheHolderWhereTheyStand) {
    engine::Object& group = stopAt(3);
    std::vector<engine::Object*> riders;
    for (int i = 0; i < 3; ++i) {
        riders.push_back(group.child(0));
        touch(*group.child(0));
    }
    busRoot->transform().localPosition = {0, 0, 80};  // driven on: the riders came along
    // The world position after the drive; the riders hang below the bus, so their seats are now 80
    // m further along.
    glm::vec3 seat = riders[2]->transform().position();
    stay(station("DropOff", {}, {0, 0, 80}));
    EXPECT_TRUE(bus->alighting);
    bus->OpenDoor(true);
    EXPECT_EQ(bus->passengerInCount, 3);
    EXPECT_EQ(holder->childCount(), 0u);
    // Without a parent the riders no longer move with the bus, and their place in the world stays
    // as it was.
    for (auto* r : riders) EXPECT_EQ(r->parent(), nullptr);
    EXPECT_EQ(riders[2]->transform().position(), seat);
    bus->OpenDoor(false);
    EXPECT_TRUE(doors->GetBool("doorclose"));
    EXPECT_FALSE(doors->GetBool("dooropen"));
}

TEST_F(StopService, AtASecondPickUpTheRidersStayAboardAndTheSeatedCheckCountsThatStopsEntrants) {
    engine::Object& first = stopAt(3);
    pressDoor();
    for (int i = 0; i < 3; ++i) touch(*first.child(0));
    for (size_t i = 0; i < 3; ++i) holder->child(i)->getComponent<PassengerController>()->SitNow();
    // One second to the first tick, three until the doors close and two until the controls return
    // make 6 s, with a little to spare.
    seconds(6.1f);
    ASSERT_TRUE(drivingControls->activeSelf());

    engine::Object& second = station("Second", {3}, {0, 0, 80});
    stay(second);
    EXPECT_FALSE(bus->alighting);
    engine::Object& group = *second.findChild("passengers")->child(0);
    EXPECT_EQ(selectedPrefix(group), 3) << "this station's own people board";
    std::vector<bool> doorFlags;
    // Records what the door event sends: true lets people in, and the riders of the first stop
    // must not be told to get out.
    GameControl::door.add(*bus, [&](bool v) { doorFlags.push_back(v); });
    pressDoor();
    EXPECT_EQ(doorFlags, std::vector<bool>{true}) << "the door sends people in, not the riders out";
    EXPECT_EQ(holder->childCount(), 3u) << "the riders of the first stop ride on";
    for (int i = 0; i < 3; ++i) touch(*group.child(0));
    EXPECT_EQ(bus->passengersTotalCount, 6);
    // New entrants are placed after the riders already in the holder, so those of this stop are
    // children 3 to 5.
    for (size_t i = 3; i < 6; ++i) holder->child(i)->getComponent<PassengerController>()->SitNow();
    // Three seated must match the three who entered at this stop; set against the total of six,
    // the check would never end.
    seconds(1.05f);
    EXPECT_FALSE(bus->checkPassengers) << "the three seated here are all who entered here";
    seconds(5);
    EXPECT_TRUE(drivingControls->activeSelf());
    // The listener refers to the local doorFlags, so it has to go before the test returns.
    GameControl::door.remove(*bus);
}

TEST_F(StopService, TheLevelCompletesWhenTheLastBoardedPassengerHasLeftAndEachCountsOnce) {
    engine::Object& group = stopAt(3);
    std::vector<engine::Object*> riders;
    for (int i = 0; i < 3; ++i) {
        riders.push_back(group.child(0));
        touch(*group.child(0));
    }
    leave(*riders[0]);  // still within its first second on board: not a delivery
    EXPECT_EQ(bus->inBusPassengersTotalCount, 0);
    // Past the one second after which a boarded passenger is tagged "inbuspassenger"; from then on
    // its leaving counts as a delivery.
    seconds(1.05f);
    leave(*riders[0]);
    leave(*riders[0]);  // leaving twice counts once
    leave(*riders[1]);
    EXPECT_EQ(bus->inBusPassengersTotalCount, 2);
    EXPECT_FALSE(logged("level complete"));
    // The third delivery makes the count equal to the three who boarded, and that is what
    // completes the level.
    leave(*riders[2]);
    EXPECT_EQ(bus->inBusPassengersTotalCount, 3);
    EXPECT_EQ(loggedCount("level complete"), 1u);
}

TEST_F(StopService, NobodyBoardedMeansNoCompletionByDelivery) {
    engine::Object& stray = scene->createObject("Stray");
    stray.addComponent<engine::BoxCollider>();
    // Carries the tag of a rider without having boarded, so its leaving looks like a delivery
    // while the boarded count is still 0. The level must not complete on that.
    stray.setTag("inbuspassenger");
    leave(stray);
    EXPECT_EQ(bus->passengersTotalCount, 0);
    EXPECT_FALSE(logged("level complete"));
}

TEST_F(StopService, ADropOffWithFewerThanThreeOnBoardSelectsThemAll) {
    engine::Object& group = stopAt(3);
    touch(*group.child(0));
    engine::Object* rider = holder->child(0);
    // Boarding left the flag set from the pick-up. Clearing it makes sure that the value checked
    // below comes from the drop-off.
    rider->getComponent<PassengerController>()->ActiveNow = false;
    engine::Object& drop = station("DropOff", {});
    stay(drop);
    EXPECT_EQ(bus->rand, 1);
    EXPECT_TRUE(rider->getComponent<PassengerController>()->ActiveNow);
}

TEST_F(StopService, BackToControlsFreesTheBodyAndTheSceneDataOperationsDoTheirOneThing) {
    auto& rb = busRoot->addComponent<engine::Rigidbody>();
    // Two freezes on different axes, so the comparison with default constraints shows that all of
    // them are lifted, not just one kind.
    rb.constraints.freezePositionX = true;
    rb.constraints.freezeRotationY = true;
    bus->BackToControls();
    EXPECT_EQ(rb.constraints, engine::RigidbodyConstraints{});
    bus->miniMapDelay_Off();
    EXPECT_FALSE(miniMap->activeSelf());
    bus->GameComplete();
    EXPECT_TRUE(logged("level complete"));
}
