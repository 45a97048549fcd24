// The bus's road events: which zones fire once, the direction test, water, rain, check posts, warnings, trains,
// signals, the fuel pump and the armed pedestrian.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"
#include "game/driving/vehicle_manager.h"
#include "packages/splines/train_controller.h"
#include "tests/game/driving/bus_rig.h"

using busrig::BusRigTest;

namespace {

// Built without physics or a road: contacts reach the bus only through touch, leave or a collision
// made by hand, so each test decides their exact order and moment.
struct RoadEvents : BusRigTest {
    void SetUp() override {
        BusRigTest::SetUp();
        build();
    }
};

struct TagCase {
    const char* tag;
    bool untagsItself;
};

}  // namespace

TEST_F(RoadEvents, OneShotZonesUntagThemselvesAndEveryEntryZonesKeepTheirTag) {
    const TagCase cases[] = {{"checkdirection", false}, {"rain", false},          {"checkpost", false},
                             {"checkpostarmy", false},  {"speedwarning", true},   {"stopwarning", true},
                             {"activetrain", true},     {"signal", true},         {"over", true},
                             {"parking", false},        {"inbuspassenger", false}};
    // All tags get the same surroundings, so one loop can serve them: a train controller three
    // levels above the zone for "activetrain", three lights for "signal" and a barrier for the
    // check posts.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        engine::Object& rail = scene->createObject("Rail");
        engine::Object& a = scene->createObject("A", &rail);
        engine::Object& b = scene->createObject("B", &a);
        rail.addComponent<splines::TrainController>().setEnabled(false);
        engine::Object& z = zone(c.tag, c.tag, {}, {4, 4, 4}, &b);
        for (int i = 0; i < 3; ++i) scene->createObject("Light", &z);
        scene->createObject("Barrier", &z);
        touch(z);
        EXPECT_EQ(z.tag(), c.untagsItself ? "Untagged" : c.tag);
    }
}

TEST_F(RoadEvents, ASecondContactWithAUsedOneShotZoneDoesNothing) {
    engine::Object& warn = zone("Warn", "stopwarning");
    touch(warn);
    // Just past the two seconds after which the banner hides, so the second contact starts from a
    // hidden banner.
    seconds(2.1f);
    ASSERT_FALSE(banner->object().activeSelf());
    // A text the game does not write itself, so that any rewrite by the second contact would show.
    banner->text = "designer";
    touch(warn);
    frames(1);
    EXPECT_FALSE(banner->object().activeSelf());
    EXPECT_EQ(banner->text, "designer");
}

TEST_F(RoadEvents, TheWrongWayIndicatorShowsUnlessTheBusDrivesWithTheZone) {
    struct Case {
        float zoneHeading;  // degrees; the bus heads along +Z
        bool shown;
    };
    // The cases put the limit between 89 and 90 degrees: up to 89 the two headings still share a
    // forward part, at 90 that part is gone and the indicator shows. Both signs of 90 are tried,
    // so the side does not matter.
    const Case cases[] = {{0, false}, {45, false}, {89, false}, {90, true}, {-90, true}, {135, true}, {180, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoneHeading);
        // Hidden again before each case, because the one before may have left it showing and a
        // pass would then prove nothing.
        wrongWay->setActive(false);
        engine::Object& z = zone("Direction", "checkdirection");
        z.transform().setEulerAngles({0, c.zoneHeading, 0});
        touch(z);
        EXPECT_EQ(wrongWay->activeSelf(), c.shown);
        touch(z);  // every entry tests again
        EXPECT_EQ(wrongWay->activeSelf(), c.shown);
    }
}

TEST_F(RoadEvents, WaterFailsTheLevelAtOnceKeepingTheReasonLineButNotAfterAWin) {
    touch(zone("Lake", "water"));
    EXPECT_TRUE(logged("level Fail"));
    EXPECT_EQ(reason->text, "Level failed");
    EXPECT_EQ(levelEnd->cause, FailCause::Water);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Builds a fresh level, since the failure above left its line in the log and the time scale at
    // 0. Only then does a missing "level Fail" show that a won level ignores the water.
    TearDown();
    SetUp();
    levelEnd->LevelComplete();
    touch(zone("Lake", "water"));
    EXPECT_FALSE(logged("level Fail"));
}

TEST_F(RoadEvents, LeavingOneRainZoneRestoresTheLightEvenInsideAnother) {
    engine::Object& first = zone("Rain1", "rain");
    engine::Object& second = zone("Rain2", "rain");
    touch(first);
    EXPECT_FALSE(sun->GetBool("islight"));
    EXPECT_TRUE(sun->GetBool("isdim"));
    EXPECT_TRUE(rain->activeSelf());
    touch(second);
    // The bus is still inside the second zone here, yet one exit is enough: the light and the rain
    // follow the latest entry or exit, not a count of zones.
    leave(first);
    EXPECT_TRUE(sun->GetBool("islight"));
    EXPECT_FALSE(sun->GetBool("isdim"));
    EXPECT_FALSE(rain->activeSelf());
}

TEST_F(RoadEvents, ACheckPostBarrierOpensOnEntryAndClosesOnExit) {
    engine::Object& post = zone("Post", "checkpost");
    engine::Animator& barrier = busrig::animate(scene->createObject("Barrier", &post), {"isopen", "isclose"});
    // Starts the barrier closed, as the flags begin false, so that entry can be seen to clear this
    // one as well as set the other.
    barrier.SetBool("isclose", true);
    touch(post);
    EXPECT_TRUE(barrier.GetBool("isopen"));
    EXPECT_FALSE(barrier.GetBool("isclose"));
    leave(post);
    EXPECT_FALSE(barrier.GetBool("isopen"));
    EXPECT_TRUE(barrier.GetBool("isclose"));
}

TEST_F(RoadEvents, TheArmyGuardSalutesForItsStateLengthAndTheRadioDipsWhileInside) {
    engine::Object& post = zone("Army", "checkpostarmy");
    // The animator sits on the zone object itself. Its 1.5 s state sets the end of the salute:
    // still up after 1.4 s, down after 1.6 s. The volume is tied to leaving the zone instead.
    engine::Animator& guard = busrig::animate(post, {"salute"}, 1.5f);
    touch(post);
    EXPECT_TRUE(guard.GetBool("salute"));
    EXPECT_EQ(effects->volume, 0.5f);
    seconds(1.4f);
    EXPECT_TRUE(guard.GetBool("salute"));
    seconds(0.2f);
    EXPECT_FALSE(guard.GetBool("salute"));
    leave(post);
    EXPECT_EQ(effects->volume, 1.0f);
}

// Each warning starts its own hide, and a later warning does not cancel an earlier one. The speed
// warning comes at 0 and the stop warning at 1 s, so the hide due at 2 s takes both away, as seen
// at about 2.05 s.
TEST_F(RoadEvents, EachWarningHidesTwoSecondsAfterItAppeared) {
    touch(zone("Speed", "speedwarning"));
    EXPECT_TRUE(banner->object().activeSelf());
    EXPECT_EQ(banner->text, "Slow Down");
    EXPECT_FALSE(bannerMarker->activeSelf());
    seconds(1.0f);
    touch(zone("Stop", "stopwarning"));
    EXPECT_EQ(banner->text, "Stop At Green Area");
    EXPECT_TRUE(bannerMarker->activeSelf());
    seconds(1.05f);  // the first warning's hide comes 1 s after the second appeared
    EXPECT_FALSE(banner->object().activeSelf());
    EXPECT_FALSE(bannerMarker->activeSelf());

    // A speed warning after a stop warning repeats the stop text, without the marker.
    touch(zone("Speed2", "speedwarning"));
    EXPECT_TRUE(banner->object().activeSelf());
    EXPECT_EQ(banner->text, "Stop At Green Area");
    EXPECT_FALSE(bannerMarker->activeSelf());
}

TEST_F(RoadEvents, TheTrainZoneFailsWithItsReasonAndTheApproachZoneStartsTheTrain) {
    engine::Object& rail = scene->createObject("Train");
    auto& train = rail.addComponent<splines::TrainController>();
    train.setEnabled(false);
    engine::Object& coach = scene->createObject("Coach", &rail);
    engine::Object& sensors = scene->createObject("Sensors", &coach);
    // The approach zone lies three levels below the train, through Sensors and Coach. The
    // controller is disabled beforehand, so its being enabled and its speed of 25 both come from
    // this contact.
    touch(zone("Approach", "activetrain", {}, {4, 4, 4}, &sensors));
    EXPECT_TRUE(train.enabled());
    EXPECT_EQ(train.speed, 25.0f);

    touch(zone("Front", "over", {}, {4, 4, 4}, &coach));
    EXPECT_EQ(reason->text, "You Hit the train.");
    EXPECT_TRUE(logged("level Fail"));
    EXPECT_EQ(levelEnd->cause, FailCause::Train);
}

TEST_F(RoadEvents, TheSignalSequenceRunsInScaledTimeAndStandsStillWhilePaused) {
    engine::Object& signal = zone("Signal", "signal");
    engine::Object* lights[3];
    // The sequence goes by child order, so the lights must be the zone's children in the order
    // first, second, third, with only the first lit at the start.
    for (int i = 0; i < 3; ++i) lights[i] = &scene->createObject("Light", &signal);
    lights[1]->setActive(false);
    lights[2]->setActive(false);
    touch(signal);
    EXPECT_EQ(banner->text, "Cross Ahead Follow Signals");
    EXPECT_TRUE(banner->object().activeSelf());
    // At scale 0 these 250 frames add no scaled time, so the first change is still a full two
    // seconds away when the scale returns to 1.
    engine::Time::setTimeScale(0);
    seconds(5.0f);
    EXPECT_TRUE(lights[0]->activeSelf());
    EXPECT_TRUE(banner->object().activeSelf());
    engine::Time::setTimeScale(1);
    seconds(2.05f);
    EXPECT_FALSE(lights[0]->activeSelf());
    EXPECT_TRUE(lights[1]->activeSelf());
    EXPECT_FALSE(banner->object().activeSelf());
    // About 2.55 scaled seconds after the contact the second light has already given way to the
    // third, so it stays lit for little more than half a second at most.
    seconds(0.5f);
    EXPECT_FALSE(lights[1]->activeSelf());
    EXPECT_TRUE(lights[2]->activeSelf());
}

TEST_F(RoadEvents, TheFuelPumpHoldsTheBusOpensThePanelAndRefillsAfterItsStateLength) {
    // The rig adds a body only with physics, so this test brings its own. The bus must also be
    // registered as the selected vehicle before the contact.
    auto& rb = busRoot->addComponent<engine::Rigidbody>();
    auto& vm = scene->createObject("Vehicles").addComponent<VehicleManager>();
    vm.selectedVehicle = busRoot;
    VehicleManager::vehicleManager = &vm;
    engine::Object& pump = zone("Pump", "pumpparking");
    touch(pump);
    EXPECT_TRUE(rb.isKinematic);
    EXPECT_FALSE(pump.activeSelf());
    EXPECT_TRUE(fuelPanel->GetBool("open"));
    // A value far from the refill's 120, so the two checks can tell before from after. The panel's
    // state lasts 0.75 s, which lies between 0.7 s and 0.8 s.
    timer->sec = 7;
    seconds(0.7f);
    EXPECT_EQ(timer->sec, 7.0f);
    seconds(0.1f);
    EXPECT_EQ(timer->sec, 120.0f);
}

// The times add up from the hit: the fall lasts 0.5 s and the banner goes with its end, then 1.2 s
// pass, so the failure is due at 1.7 s. The checks look at about 0.55, 1.65 and 1.8 s.
TEST_F(RoadEvents, AStruckArmedPersonFallsAndTheLevelFailsAfterItsAnimationAndOnePointTwoSeconds) {
    engine::Object& person = scene->createObject("Gunman");
    person.setTag("armedperson");
    auto& walk = person.addComponent<waypoints::SplinePathFollower>();
    walk.path = &path("Beat", {{0, 0, 0}, {10, 0, 0}});
    engine::Animator& body = busrig::animate(person, {"isdead"}, 0.5f);
    auto& c = person.addComponent<engine::BoxCollider>();
    // Lets the follower start walking first; otherwise its standing still after the hit would
    // prove nothing.
    frames(2);
    ASSERT_TRUE(walk.isMoving());
    engine::Collision hit;
    hit.collider = &c;
    hit.object = &person;
    bus->onCollisionEnter(hit);
    EXPECT_EQ(person.tag(), "Untagged");
    EXPECT_FALSE(walk.isMoving());
    EXPECT_TRUE(body.GetBool("isdead"));
    EXPECT_TRUE(banner->object().activeSelf());
    bus->onCollisionEnter(hit);  // a second hit on the same person changes nothing
    seconds(0.55f);
    EXPECT_FALSE(banner->object().activeSelf());
    seconds(1.1f);
    EXPECT_FALSE(logged("level Fail"));
    seconds(0.15f);
    // Exactly one line, which also shows that the second hit did not start a second sequence.
    EXPECT_EQ(loggedCount("level Fail"), 1u);
    EXPECT_EQ(reason->text, "Level failed");
    EXPECT_EQ(levelEnd->cause, FailCause::ArmedPerson);
}
