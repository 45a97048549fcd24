// Passengers: the station passenger's poses and walks, the station's group for the chosen bus, the fare-paying
// walker of a parking bay and the walker that gets off at the final bay.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "game/driving/character_movement.h"
#include "game/driving/checkparking.h"
#include "game/driving/level_manager.h"
#include "game/driving/passenger_drop_movement.h"
#include "game/driving/passengers_path_settig.h"
#include "game/driving/vehicle_manager.h"
#include "game/shared/saved_keys.h"
#include "tests/game/driving/bus_rig.h"

using busrig::BusRigTest;

namespace {

// GameControl::door drives a passenger through a round trip. Raising true sends a selected
// passenger along the seat path, and the event at waypoint 3 calls SitNow. Raising false makes it
// stand, and about three seconds later it walks back, until the event at waypoint 0 calls
// StopAndTurnArround. The later BayWalker fixture covers a different walker, which moves in fixed
// steps towards a door and is paid for when its ray meets the bus. Poses are read from animator
// flags, and progress from the follower and static counters.
struct Passengers : BusRigTest {
    waypoints::WaypointPath* seatPath = nullptr;
    engine::Object* stand = nullptr;

    void SetUp() override {
        BusRigTest::SetUp();
        build();
        // Curb, door, aisle, seat: the seat is waypoint 3.
        seatPath = &path("SeatPath", {{3, 0, 0}, {1.5f, 0, 0}, {0, 0, 0}, {0, 0, -2}});
        stand = &scene->createObject("Stand");
    }
    PassengerController& seated(const std::string& name) {
        PassengerController& p = passenger(name, *stand, seatPath, {6, 0, 0});
        auto* f = p.object().getComponent<waypoints::SplinePathFollower>();
        // Both events belong to the same path, so the one at waypoint 0 also fires on the way in.
        // StopAndTurnArround has to ignore that first call.
        f->events = {{3, {{&p, "SitNow", {}, false}}}, {0, {{&p, "StopAndTurnArround", {}, false}}}};
        return p;
    }
    static engine::Animator& poses(PassengerController& p) { return *p.animator; }
    static waypoints::PathFollower& follower(PassengerController& p) {
        return *p.object().getComponent<waypoints::PathFollower>();
    }
};

}  // namespace

TEST_F(Passengers, CreationSetsTheFivePosesFromTheFlagsAndHoldsTheWalkBack) {
    engine::Object& q = scene->createObject("Guard", stand);
    q.setActive(false);  // created when shown, with its designer flags already set
    busrig::animate(q, {"isidle", "iswalk", "issit", "isstand", "salute"});
    q.addComponent<waypoints::SplinePathFollower>().path = seatPath;
    auto& pc = q.addComponent<PassengerController>();
    // Only three of the five flags are set. Walk and sit keep their defaults, so their poses must
    // come out false.
    pc.idle = true;
    pc.salute = true;
    pc.standup = true;
    q.setActive(true);
    // Thirty frames would be enough for a follower that was not held to leave the origin, since
    // the path starts 3 m away.
    frames(30);
    EXPECT_TRUE(pc.animator->GetBool("isidle"));
    EXPECT_FALSE(pc.animator->GetBool("iswalk"));
    EXPECT_FALSE(pc.animator->GetBool("issit"));
    EXPECT_TRUE(pc.animator->GetBool("isstand"));
    EXPECT_TRUE(pc.animator->GetBool("salute"));
    EXPECT_EQ(pc.thisInstance.get(), &q);
    EXPECT_FALSE(q.getComponent<waypoints::PathFollower>()->isMoving());  // held despite play on start
    EXPECT_EQ(q.transform().position(), glm::vec3(0));
}

TEST_F(Passengers, APassengerThatWasNotSelectedIgnoresBothDoorEvents) {
    PassengerController& p = seated("Waiting");
    frames(2);
    GameControl::door.raise(true);
    GameControl::door.raise(false);
    // Four seconds is longer than the three-second wait before a walk out, so a delayed start
    // would show up as well.
    seconds(4);
    EXPECT_EQ(p.object().transform().position(), glm::vec3(6, 0, 0));
    EXPECT_FALSE(poses(p).GetBool("iswalk"));
    EXPECT_FALSE(poses(p).GetBool("isstand"));
}

TEST_F(Passengers, ASelectedPassengerWalksInSitsOnceThenStandsAndWalksBackOutTurned) {
    PassengerController& p = seated("Rider");
    // The passenger has to be selected before the door event, because the pose changes during
    // raise() itself and no frame runs in between.
    p.ActiveNow = true;
    GameControl::door.raise(true);
    EXPECT_TRUE(poses(p).GetBool("iswalk"));
    EXPECT_FALSE(poses(p).GetBool("isidle"));
    // On the way in the walk passes waypoint 0, where the walk out ends: nothing happens there yet.
    seconds(8);
    EXPECT_TRUE(p.sitAlready);
    // The index of the seat is remembered, and the walk out later starts from it.
    EXPECT_EQ(p.lastindex, 3);
    EXPECT_TRUE(poses(p).GetBool("issit"));
    EXPECT_FALSE(poses(p).GetBool("isidle"));
    EXPECT_EQ(BusWorking::passengerSittingCount, 1);
    EXPECT_FALSE(follower(p).enabled());
    // The name and the text are logged without a space between them. The "before" line is written
    // on each call, the "in" line only when the passenger really sits down.
    EXPECT_EQ(loggedCount("Rideris sit now before"), 1u);
    EXPECT_EQ(loggedCount("Rideris sit now in"), 1u);
    glm::vec3 seat = p.object().transform().position();

    p.SitNow();  // a second sit: the first line again, nothing else
    EXPECT_EQ(loggedCount("Rideris sit now before"), 2u);
    EXPECT_EQ(loggedCount("Rideris sit now in"), 1u);
    // The count stays at 1, so a repeated event cannot seat the same passenger twice.
    EXPECT_EQ(BusWorking::passengerSittingCount, 1);

    GameControl::door.raise(false);
    EXPECT_TRUE(poses(p).GetBool("isstand"));
    EXPECT_FALSE(poses(p).GetBool("issit"));
    // The two waits bracket the delay: at 2.9 s the passenger is still exactly at its seat, and at
    // 3.1 s it is on its way.
    seconds(2.9f);
    EXPECT_EQ(p.object().transform().position(), seat);
    seconds(0.2f);
    EXPECT_TRUE(p.exitedPerson);
    EXPECT_TRUE(follower(p).reverse);
    // The seat is waypoint 3, so the way back begins with waypoint 2, the one before it.
    EXPECT_EQ(follower(p).startPoint, 2);
    EXPECT_TRUE(poses(p).GetBool("iswalk"));
    seconds(6);
    // The walk ends at the curb, waypoint 0, and not at x = 6 where the passenger first stood.
    EXPECT_LT(glm::distance(p.object().transform().position(), glm::vec3(3, 0, 0)), 1e-3f);
    EXPECT_TRUE(poses(p).GetBool("isidle"));
    EXPECT_FALSE(poses(p).GetBool("iswalk"));
    EXPECT_NEAR(p.object().transform().forward().x, -1.0f, 1e-4f);  // a yaw of -90 degrees
}

TEST_F(Passengers, SeatedTheFigureSitsOnTheSeatsOfItsBusAndWalksOutOnTheFloor) {
    // The stand rides in a bus whose look puts a seated figure's feet 1.2 m up; a second bus look has no seat
    // heights, and its passenger stays on the floor of its path.
    engine::Object& bus = scene->createObject("Bus");
    engine::Object& model = scene->createObject("Model", &bus);
    scene->createObject("SeatedFigureLevel", &model).transform().localPosition = {0, 1.2f, 0};
    stand->setParent(&bus, true);
    engine::Object& plainBus = scene->createObject("PlainBus");
    scene->createObject("Model", &plainBus);
    engine::Object& plainStand = scene->createObject("PlainStand", &plainBus);
    PassengerController& rider = seated("Rider");
    PassengerController& plain = passenger("Plain", plainStand, seatPath, {6, 0, 0});
    // This replaces the follower's events with the seat event alone, since only sitting down
    // matters for the second passenger.
    follower(plain).events = {{3, {{&plain, "SitNow", {}, false}}}};
    engine::Object& figure = scene->createObject("Figure", &rider.object());
    engine::Object& plainFigure = scene->createObject("Figure", &plain.object());
    rider.ActiveNow = plain.ActiveNow = true;
    GameControl::door.raise(true);
    seconds(8);
    ASSERT_TRUE(rider.sitAlready && plain.sitAlready);
    // The height is read from the figure below the passenger, in world space. The plain one is
    // compared in local space, where no lift means exactly 0.
    EXPECT_NEAR(figure.transform().position().y, 1.2f, 1e-4f);
    EXPECT_EQ(plainFigure.transform().localPosition.y, 0.0f);

    GameControl::door.raise(false);
    seconds(2.9f);
    EXPECT_NEAR(figure.transform().position().y, 1.2f, 1e-4f) << "it stands up on the seats";
    seconds(0.2f);
    ASSERT_TRUE(rider.exitedPerson);
    EXPECT_EQ(figure.transform().localPosition.y, 0.0f) << "the walk out runs on the floor";
}

TEST_F(Passengers, TurningAroundBeforeEverWalkingOutDoesNothing) {
    PassengerController& p = seated("Early");
    // A yaw of 30 degrees matches neither the default nor the -90 of a finished walk out, so a
    // turn would be noticed.
    p.object().transform().setLocalEulerAngles({0, 30, 0});
    p.StopAndTurnArround();
    EXPECT_NEAR(p.object().transform().localEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_FALSE(poses(p).GetBool("isidle"));
}

TEST_F(Passengers, APassengerThatNeverSatWalksOutFromTheFirstWaypoint) {
    PassengerController& p = seated("Straggler");
    p.ActiveNow = true;
    GameControl::door.raise(false);
    seconds(3.1f);
    // It never reached a seat, so there is no waypoint to step back from. The start stays at 0 and
    // does not go below the first index.
    EXPECT_EQ(follower(p).startPoint, 0);
    EXPECT_TRUE(follower(p).isMoving());
}

TEST_F(Passengers, TheStationShowsTheGroupOfTheChosenBusOnly) {
    for (int bus : {0, 2}) {
        SCOPED_TRACE(bus);
        VehicleManager::vNo = bus;
        engine::Object& st = scene->createObject("Station");
        // The station is built while inactive and shown last, so its groups and vNo are in place
        // when its script first runs.
        st.setActive(false);
        engine::Object& groups = scene->createObject("passengers", &st);
        for (int g = 0; g < 3; ++g) scene->createObject("Group", &groups).setActive(g == 1);
        st.addComponent<PassengersPAthSettig>();
        st.setActive(true);
        // Group 1 starts out visible and stays so: the station switches the chosen group on but
        // hides no other. For bus 2, groups 1 and 2 show and group 0 stays hidden.
        for (int g = 0; g < 3; ++g) EXPECT_EQ(groups.child(size_t(g))->activeSelf(), g == bus || g == 1) << g;
    }
}

namespace {

// The walker starts at the origin and heads along z for a door at z = 8. With the bus at z = 10
// the hull begins at z = 5, so the walker meets the bus before it gets to the door.
struct BayWalker : BusRigTest {
    characterMovement* walker = nullptr;
    engine::Object* door = nullptr;
    engine::ui::Text* cash = nullptr;
    engine::Animation* dollars = nullptr;

    void SetUp() override {
        BusRigTest::SetUp();
        build(true);
        busRoot->transform().localPosition = {0, 0, 10};
        door = &scene->createObject("Door");
        door->setTag("door");
        door->transform().localPosition = {0, 0, 8};
        cash = &scene->createObject("Cash").addComponent<engine::ui::Text>();
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = clip->clipName = "coins";
        clip->length = 1;
        dollars = &scene->createObject("Dollar").addComponent<engine::Animation>();
        dollars->clip = clip;
        engine::Object& w = scene->createObject("Walker");
        walker = &w.addComponent<characterMovement>();
        walker->setEnabled(false);
        walker->dollar = &dollars->object();
        walker->cashtext = cash;
        // Starting from 500 shows that the fare is added to the saved cash: 500 + 1000 = 1500.
        engine::Prefs::setInt(keys::cash, 500);
    }
};

}  // namespace

TEST_F(BayWalker, StepsSixCentimetresAFrameEvenWhilePausedAndPaysOnceOnReachingTheBus) {
    frames(5);
    EXPECT_EQ(walker->object().transform().position(), glm::vec3(0));  // disabled until the bay sends it
    walker->setEnabled(true);
    engine::Time::setTimeScale(0);
    frames(10);
    // Ten frames of 0.06 m give 0.6 m even at time scale 0, so the step does not depend on scaled
    // time.
    EXPECT_NEAR(walker->object().transform().position().z, 0.6f, 1e-4f);
    engine::Time::setTimeScale(1);
    // About 67 steps cover the 4 m, so 200 is only a limit against an endless loop. Stopping as
    // soon as the walker disappears lets the one-second coin clip be checked while it still plays.
    for (int i = 0; i < 200 && walker->object().activeSelf(); ++i) frames(1);
    EXPECT_FALSE(walker->object().activeSelf());
    // The tolerance is a little more than one 0.06 m step, because the ray can first hit anywhere
    // within a step.
    EXPECT_NEAR(walker->object().transform().position().z, 4.0f, 0.07f);  // its 1 m ray met the hull at 5 m
    EXPECT_EQ(checkparking::passengerloadcount, 1);
    EXPECT_EQ(engine::Prefs::getInt(keys::cash), 1500);
    EXPECT_EQ(cash->text, "1500");
    EXPECT_TRUE(dollars->IsPlaying());
}

TEST_F(BayWalker, AWalkerWhoseRayMissesTheBusWaitsAtTheDoorCastingEveryFrame) {
    busRoot->transform().localPosition = {0, 0, 40};
    walker->setEnabled(true);
    // Reaching the door takes about 134 steps of 0.06 m, so the remaining frames are spent waiting
    // there. The walker stops exactly on the door and does not overshoot.
    frames(200);
    EXPECT_EQ(walker->object().transform().position(), door->transform().position());
    EXPECT_TRUE(walker->object().activeSelf());
    EXPECT_EQ(checkparking::passengerloadcount, 0);
    // The hull now begins at z = 8.5, within the 1 m ray cast from z = 8, so the waiting walker
    // finds it without moving.
    busRoot->transform().localPosition = {0, 0, 13.5f};  // its hull now starts half a metre past the door
    frames(2);
    EXPECT_FALSE(walker->object().activeSelf());
    EXPECT_EQ(engine::Prefs::getInt(keys::cash), 1500);
}

TEST_F(Passengers, TheDropWalkerHeadsForTheLastBaysDropPointInScaledTime) {
    engine::Object& bay = scene->createObject("Bay");
    for (int i = 0; i < 3; ++i) scene->createObject("Mark", &bay);
    // Child 2 is the target, matching the final bay, where the drop point follows the two markers.
    bay.child(2)->transform().localPosition = {0, 0, 30};
    LevelManager::lastparking = &bay;
    engine::Object& w = scene->createObject("Leaving");
    w.addComponent<PassengerDropMovement>();
    engine::Time::setTimeScale(0);
    frames(20);
    EXPECT_EQ(w.transform().position(), glm::vec3(0));
    engine::Time::setTimeScale(1);
    // Twenty steps would fit into 0.2 s, but the limit of one per frame allows ten, and 10 x 0.06
    // m gives the 0.6 m upper bound.
    frames(10);  // 0.2 s: a step every 0.01 s, but never more than one a frame
    float z = w.transform().position().z;
    EXPECT_GT(z, 0.0f);
    EXPECT_LE(z, 0.6f + 1e-4f);
    EXPECT_NEAR(w.transform().forward().z, 1.0f, 1e-4f);
}
