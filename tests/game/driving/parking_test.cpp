// The parking check: the level switches it on with the parking bar; a bay is taken only while
// all four corners touch and the bar fills in 20 frames; an ordinary bay sends its walkers, who pay 1000 each; the
// final bay shows once the quota is carried and no success is pending, and parking there completes the level;
// traffic is held inside the vehicle's volume; the bay marker blinks.
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/character_movement.h"
#include "game/driving/checkparking.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/driving/parking_anim_script.h"
#include "game/driving/parking_level_setup.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/saved_keys.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/nav_agent.h"
#include "tests/game/traffic/traffic_fixture.h"

using traffic_test::box;

namespace {

// An ordinary bay lies at z = 0 and the final bay at z = 40, and the tests move the bus by writing
// its z and running frames so that contacts are updated. Corner contacts fill the bar, a full bar
// raises the static parksucces, and that sends the bay's walkers. Their number is compared with
// the quota that ParkingLevelSetup hands out, which decides when the final bay appears. Results
// are read from static counters, saved cash and log lines as well as from the scene.
constexpr float kAway = -60;  // z of the bus between bays

// The scene owns all of these objects. The pointers are borrowed, and SetUp() fills them again for
// each test.
struct ParkingTest : traffic_test::TrafficTest {
    checkparking* check = nullptr;
    engine::Object* bus = nullptr;
    engine::Object* controls = nullptr;
    engine::Object* brakeLamps = nullptr;
    engine::ui::Image* bar = nullptr;
    engine::Object* otherBus = nullptr;
    engine::Object* bay = nullptr;
    engine::Object* finalBay = nullptr;

    /// A bay at z along the road: markers 0 and 1, three walkers facing the road, the four corners, and for
    /// the final bay its drop point.
    engine::Object& makeBay(const std::string& name, float z, bool final) {
        engine::Scene& s = scene();
        engine::Object& b = s.createObject(name);
        // Creation order matters, because bays are read by child index: 0 and 1 are the markers
        // hidden after parking, and in a final bay the drop point becomes child 2, ahead of the
        // walkers.
        s.createObject("Arrows", &b);
        s.createObject("Lines", &b);
        if (final) s.createObject("DropPoint", &b).transform().localPosition = {6, 0, z};
        engine::Object& walkers = s.createObject("passenger", &b);
        for (int i = 0; i < 3; ++i) {
            engine::Object& w = s.createObject("Walker" + std::to_string(i), &walkers);
            w.transform().localPosition = {5, 0, z - 1 + static_cast<float>(i)};
            w.transform().setEulerAngles({0, -90, 0});  // facing the road
            w.addComponent<characterMovement>().setEnabled(false);
        }
        engine::Object& corners = s.createObject("Corners", &b);
        // Corners 1 and 2 are at the rear, 4 m behind the bay's centre, and 3 and 4 are 4 m ahead
        // of it. Their tags run from "park1" to "park4" in the same order.
        const glm::vec2 at[] = {{-1, -4}, {1, -4}, {-1, 4}, {1, 4}};
        for (int i = 0; i < 4; ++i)
            box(s, "Corner" + std::to_string(i + 1), {at[i].x, 0.5f, z + at[i].y}, glm::vec3(0.5f), true, &corners)
                .setTag("park" + std::to_string(i + 1));
        return b;
    }

    void SetUp() override {
        TrafficTest::SetUp();
        engine::Scene& s = scene();
        auto& end = s.createObject("GameComplete").addComponent<GameCompleteScript>();
        auto& camera = s.createObject("Camera").addComponent<CameraController>();
        engine::Object& panel = s.createObject("Controls");
        controls = &panel;
        auto& drive = panel.addComponent<GameControl>();
        drive.setEnabled(false);  // only its brake lamps are used here
        brakeLamps = &s.createObject("BrakeLamps");
        brakeLamps->setActive(false);
        drive.backlights = brakeLamps;
        bar = &s.createObject("ParkingBar").addComponent<engine::ui::Image>();
        bar->setFillAmount(0);
        bar->object().setActive(false);

        engine::Object& vehicles = s.createObject("Vehicles");
        otherBus = &s.createObject("OtherBus", &vehicles);
        otherBus->setActive(false);
        // This check starts disabled on an inactive bus, so the level has to reach buses that are
        // not in play as well.
        otherBus->addComponent<checkparking>().setEnabled(false);
        bus = &box(s, "Bus", {0, 0, kAway}, {2.5f, 3, 11}, false, &vehicles);
        bus->setTag("Player");
        // Kinematic, so that physics does not move the bus and it stays at the z the tests write.
        bus->addComponent<engine::Rigidbody>().isKinematic = true;
        // A second, trigger collider surrounds the solid hull: 4 x 3 x 14 m against 2.5 x 3 x 11
        // m, which leaves 0.75 m at each side and 1.5 m at each end.
        auto& volume = bus->addComponent<engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {4, 3, 14};
        s.createObject("Door", bus).setTag("door");
        bus->findChild("Door")->transform().localPosition = {1.3f, 0, 0};
        engine::Object& riders = s.createObject("Passenger", bus);
        // The riders start hidden, so seeing them later shows that parking in the final bay
        // brought them out.
        for (int i = 0; i < 2; ++i) s.createObject("Rider" + std::to_string(i), &riders).setActive(false);
        check = &bus->addComponent<checkparking>();
        check->parkingbar = bar;
        check->controls = controls;
        check->gamecond = &end;
        check->campos = &camera;
        check->controllers = &drive;
        check->setEnabled(false);  // off until the level says it is one of bays

        bay = &makeBay("Bay", 0, false);
        finalBay = &makeBay("FinalBay", 40, true);
        finalBay->setActive(false);
        auto& setup = s.createObject("Level").addComponent<ParkingLevelSetup>();
        // The quota equals the three walkers of one bay, so a single ordinary stop is enough to
        // unlock the final bay.
        setup.passengerQuota = 3;
        setup.finalBay = finalBay;
        setup.vehicles = &vehicles;
        setup.parkingBar = &bar->object();
        // Everything is wired before this point, since the first frame already applies the level's
        // set-up, which the first test reads without running another.
        go();
        frames(1);
    }
    // Moving the bus alone changes nothing the check can see. At least one frame has to follow, so
    // n defaults to 1.
    void busAt(float z, int n = 1) {
        bus->transform().localPosition.z = z;
        frames(n);
    }
    // The whole line has to match, not just a part of it.
    static bool logged(const std::string& line) {
        const auto& l = engine::Log::lines();
        return std::find(l.begin(), l.end(), line) != l.end();
    }
};

}  // namespace

TEST_F(ParkingTest, TheLevelSwitchesOnEveryBusesCheckAndShowsTheBar) {
    EXPECT_TRUE(check->enabled());
    // The other bus is still inactive, yet its check is on.
    EXPECT_TRUE(otherBus->getComponent<checkparking>()->enabled());
    EXPECT_TRUE(bar->object().activeSelf());
    EXPECT_EQ(LevelManager::passenger, 3);
    // The final bay is recorded as the last station while it is still hidden.
    EXPECT_EQ(LevelManager::lastparking.get(), finalBay);
}

TEST_F(ParkingTest, ALevelCompletesThroughItsBaysAndPaysAThousandPerWalker) {
    EXPECT_FALSE(finalBay->activeSelf()) << "the quota of three is not carried yet";
    // Each frame of full contact adds 1/20 of the bar, so 20 frames fill it exactly.
    busAt(0, 20);
    EXPECT_EQ(bar->fillAmount(), 1.0f) << "full after 20 frames of contact";
    EXPECT_FALSE(checkparking::parksucces);
    // A full bar is acted on one frame later, which is why other steps here park for 21 frames.
    frames(1);
    EXPECT_TRUE(checkparking::parksucces);
    EXPECT_FALSE(controls->activeSelf());
    EXPECT_TRUE(brakeLamps->activeSelf());
    EXPECT_FALSE(bay->child(0)->activeSelf());
    EXPECT_FALSE(bay->child(1)->activeSelf());
    frames(150);  // 3 s: every walker has set off and reached the door
    EXPECT_EQ(checkparking::passengerloadcount, 3);
    // Three walkers at 1000 each give 3000.
    EXPECT_EQ(engine::Prefs::getInt(keys::cash), 3000);
    EXPECT_FALSE(finalBay->activeSelf()) << "a success is pending";
    while (checkparking::parksucces) frames(1);
    // The loop above stops in the very frame in which the success clears, and the bay still has to
    // be hidden then. It appears in the frame that busAt() runs next.
    EXPECT_FALSE(finalBay->activeSelf());
    busAt(kAway);  // the controls are back: the player drives off toward the final bay
    EXPECT_TRUE(finalBay->activeSelf()) << "shown in the first frame after the success clears";
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(brakeLamps->activeSelf());

    busAt(40, 21);
    EXPECT_TRUE(bus->findChild("Passenger")->child(0)->activeSelf());
    EXPECT_TRUE(bus->findChild("Passenger")->child(1)->activeSelf());
    EXPECT_FALSE(controls->activeSelf());
    // Completion is delayed, so it must not be logged yet. The 76 frames that follow last 1.52 s
    // at 0.02 s each, just over the 1.5 s wait.
    EXPECT_FALSE(logged("level complete"));
    frames(76);  // 1.5 s
    EXPECT_TRUE(logged("level complete"));
}

TEST_F(ParkingTest, TheBayIsTakenOnlyWhileAllFourCornersTouch) {
    // At z = 5 the trigger volume covers z from -2 to 12 and the hull from -0.5 to 10.5. The front
    // corners at z = 4 are inside both, while the rear ones at z = -4 are outside both.
    busAt(5, 30);  // the front corners only
    EXPECT_TRUE(check->park3 && check->park4);
    EXPECT_FALSE(check->park1 || check->park2);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    busAt(0, 10);
    // Ten of the twenty frames fill half the bar.
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-5f);
    busAt(5);
    EXPECT_EQ(bar->fillAmount(), 0.0f) << "a corner let go: the bar empties";
    EXPECT_FALSE(check->parkingcomplete);
    EXPECT_FALSE(checkparking::parksucces) << "a half-full bar completes nothing";
    // The earlier half does not count any more, so the full 20 frames are needed again, plus one
    // for the success.
    busAt(0, 21);
    EXPECT_TRUE(checkparking::parksucces);
}

TEST_F(ParkingTest, TrafficInsideTheVolumeStopsAndTakesTheSpeedOfTheLastCarHeld) {
    engine::Scene& s = *engine::SceneManager::active();
    auto car = [&](const std::string& name, float x, float speed) {
        engine::Object& c = box(s, name, {x, 0, kAway}, {2, 1.5f, 4}, false);
        c.setTag("trafic");
        c.addComponent<waypoints::NavAgent>().speed = speed;
        // The path follower must not drive the cars, because the test places them itself.
        c.addComponent<waypoints::AgentPathFollower>().playOnStart = false;
        return c.getComponent<waypoints::NavAgent>();
    };
    waypoints::NavAgent* slow = car("Slow", 20, 5);
    waypoints::NavAgent* fast = car("Fast", -20, 8);
    // The cars start 20 m to either side, clear of the volume, and then enter in separate frames.
    // That fixes the order: Slow first, Fast last.
    frames(1);
    slow->object().transform().localPosition.x = 1;
    frames(1);
    fast->object().transform().localPosition.x = -1;
    frames(1);
    EXPECT_EQ(slow->speed, 0);
    EXPECT_EQ(fast->speed, 0);
    // One field keeps the speed for all the cars held, so the 8 of the second car replaces the 5
    // of the first. On release both get 8, including the car that came in at 5.
    EXPECT_EQ(check->traficspeed, 8);
    slow->object().transform().localPosition.x = 20;
    fast->object().transform().localPosition.x = -20;
    frames(1);
    EXPECT_EQ(slow->speed, 8);
    EXPECT_EQ(fast->speed, 8);
}

TEST_F(ParkingTest, CrashingIntoATrainPartFailsTheLevel) {
    bus->getComponent<engine::Rigidbody>()->isKinematic = false;  // solid contacts need a body that physics moves
    bus->getComponent<engine::Rigidbody>()->useGravity = false;
    // The wagon covers z from -55 to -53 and the bus hull ends at -54.5, so they overlap by half a
    // metre and touch without any driving.
    box(*engine::SceneManager::active(), "Wagon", {0, 0, kAway + 6}, {3, 3, 2}, false).setTag("over");
    frames(2);
    EXPECT_TRUE(logged("level Fail"));
    EXPECT_EQ(check->gamecond->cause, FailCause::Parking);
}

TEST_F(ParkingTest, TheBayMarkerBlinksOneLightAtATime) {
    engine::Object& marker = engine::SceneManager::active()->createObject("Marker");
    for (int i = 0; i < 3; ++i) engine::SceneManager::active()->createObject("Light", &marker);
    marker.addComponent<ParkingAnimScript>();
    // One character per light in child order, with 1 for a light that is on.
    auto shown = [&] {
        std::string out;
        for (engine::Object* light : marker.children()) out += light->activeSelf() ? '1' : '0';
        return out;
    };
    std::vector<std::string> steps;
    // Twelve frames are 0.24 s, so each later sample, 0.5 s apart, falls near the middle of a step
    // and away from the change between two.
    frames(12);  // into the first step
    for (int i = 0; i < 5; ++i) {
        steps.push_back(shown());
        frames(25);  // 0.5 s
    }
    // The dark light moves 0, 1, 2 and then back through 1 to 0, so the middle one comes up on
    // both ways.
    EXPECT_EQ(steps, (std::vector<std::string>{"011", "101", "110", "101", "011"}));
}
