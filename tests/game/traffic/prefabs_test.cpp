// The traffic, parking and HUD prefabs in a level: they load and validate, the junctions cycle, the traffic car
// drives its loop and stops for the bus, the crossing's zone starts the train through the crossing with its engine
// sound (its barriers down and its lamps flashing while it passes), and a parking lot completes through its bays
// with fares paid into the HUD.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/audio/audio_source.h"
#include "engine/prefs/prefs.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/text.h"
#include "game/driving/checkparking.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/chowk_signal_manager.h"
#include "game/traffic/lamp_group.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"
#include "packages/waypoints/nav_agent.h"
#include "tests/game/traffic/yard_fixture.h"

using traffic_test::lampsOf;
using traffic_test::YardTest;

TEST_F(YardTest, EveryPrefabLoadsAndValidates) { EXPECT_EQ(text(engine::validateContent()), ""); }

namespace {
// The match is on the whole line, so "gameover not" in the log does not count as "gameover"; the
// stop line test relies on that.
bool logged(const std::string& line) {
    const auto& l = engine::Log::lines();
    return std::find(l.begin(), l.end(), line) != l.end();
}
/// Runs the frames of `seconds` of play (one more, so a wait of exactly that long is over).
void run(double seconds) {
    // The division is cut down to whole frames and one is added: at 20 ms a frame, run(0.1) gives
    // 5 + 1 = 6 frames.
    traffic_test::TrafficTest::frames(static_cast<int>(seconds / engine::Time::fixedDeltaTime) + 1);
}
}  // namespace

TEST_F(YardTest, TheJunctionsCycleTheirRoads) {
    EXPECT_EQ(lampsOf(at("/SignalJunction3")), "GRR");
    EXPECT_EQ(lampsOf(at("/SignalJunction4")), "GRRR");
    // The wait comes from the prefab's own green delay, so retuning it does not break the test.
    // The delay of junction 3 serves both junctions: the check on junction 4 holds only while its
    // green ends at about the same time and its amber outlasts the extra 0.05 s.
    run(at("/SignalJunction3").getComponent<ChowkSignalManager>()->greenLightDelay + 0.05);
    EXPECT_EQ(lampsOf(at("/SignalJunction3")), "AAR");
    EXPECT_EQ(lampsOf(at("/SignalJunction4")), "AARR");
}

TEST_F(YardTest, TheBusProbeReadsTheStopLineOfAJunctionRoad) {
    // The line's place is read from the level, so the bus positions below follow the prefab if it
    // is moved. Road 0 is green from the start, and the two frames used here are far too few to
    // end that phase, which is why the green wording is expected.
    const float line = at("/SignalJunction3/Road0/StopLine").transform().position().z;
    engine::Object& bus = at("/Bus");
    // The bus is put 20.6 m and then 10.6 m short of the line, with a frame at both stops, so the
    // farther-reaching probe meets the line before the nearer one does.
    bus.transform().setPosition({0, 0, line - 5.6f - 15});
    frames(1);
    bus.transform().setPosition({0, 0, line - 5.6f - 5});
    frames(1);
    const std::vector<std::string> reports = {"stop now", "gooooooooo", "gameover not"};
    for (const auto& r : reports) EXPECT_TRUE(logged(r)) << r;
    EXPECT_FALSE(logged("gameover"));
}

TEST_F(YardTest, TheTrafficCarDrivesItsLoopAndStopsForTheBusInFront) {
    engine::Object& car = at("/TrafficLoop/Car");
    auto* agent = car.getComponent<waypoints::NavAgent>();
    const glm::vec3 from = car.transform().position();
    run(6);
    // At the cruising speed of 6 that is checked at the end, six seconds cover about 36 m of road.
    // The bound of 20 is on the straight-line distance, which leaves room for the bends of the
    // loop.
    EXPECT_GT(glm::length(car.transform().position() - from), 20) << "driving its loop";
    engine::Object& bus = at("/Bus");
    std::vector<float> speeds;
    for (int i = 0; i < 4; ++i) {
        const engine::Transform& tf = car.transform();
        // The bus is placed again before every frame, 10 m along the car's current heading and
        // turned the same way, so it stays in front even if the car moved or turned in the frame
        // before.
        bus.transform().setPosition(tf.position() + tf.forward() * 10.0f);
        bus.transform().setRotation(tf.rotation());
        frames(1);
        speeds.push_back(agent->speed);
    }
    EXPECT_EQ(speeds, (std::vector<float>{0, 0, 0, 0})) << "it waits while the bus stands in front";
    bus.transform().setPosition(car.transform().position() + glm::vec3(0, 0, 200));
    frames(1);
    EXPECT_EQ(agent->speed, 6) << "and drives on once the bus has gone";
}

TEST_F(YardTest, TheCrossingZoneStartsItsTrainThroughTheCrossingWithItsEngineSound) {
    engine::Object& zone = at("/LevelCrossing/Train/Triggers/Approaches/ActiveTrainSouth");
    EXPECT_EQ(zone.tag(), "activetrain");
    // This pins the zone's place in the world, which the real bus test depends on when it parks at
    // z 575 to reach into it.
    EXPECT_NEAR(glm::length(zone.transform().position() - glm::vec3(0, 1.5f, 570)), 0, 1e-3f) << "across the road";
    // Three steps up from the zone lead through Approaches and Triggers to Train, which carries
    // the controller. Putting another object between them, or taking one out, makes the lookup
    // miss and the assertion below stop the test.
    auto* train = zone.parent()->parent()->parent()->getComponent<splines::TrainController>();
    ASSERT_NE(train, nullptr);
    engine::Object& engineCar = at("/LevelCrossing/Train/Engine");
    const float waiting = engineCar.transform().position().x;
    run(2);
    // The comparison is exact on purpose: a train that is not enabled must not creep at all in two
    // seconds.
    EXPECT_EQ(engineCar.transform().position().x, waiting) << "the train waits for the bus";
    train->setEnabled(true);  // what the bus does when it enters the zone
    train->setSpeed(25);
    run(0.1);
    auto* sound = engineCar.getComponent<engine::AudioSource>();
    // At speed 25 the expected volume is 25 / 37.5, about 0.667. The short run before this gives
    // the sound a few frames to follow the new speed.
    EXPECT_NEAR(sound->volume, 25 / 37.5f, 1e-4f);
    EXPECT_NEAR(sound->pitch, 1.2f, 1e-4f);
    run(3);
    EXPECT_GT(engineCar.transform().position().x, 0) << "through the crossing";
    for (engine::Object* car : train->object().children()) {
        // The train object also holds children that are not cars, such as Triggers, so those
        // without a spline controller are passed over. Each car that remains needs a direct child
        // named "Over" with the tag "over".
        if (!car->getComponent<splines::SplineController>()) continue;
        engine::Object* part = car->findChild("Over");
        ASSERT_NE(part, nullptr) << car->name();
        EXPECT_EQ(part->tag(), "over");
    }
}

TEST_F(YardTest, TheCrossingsBarriersComeDownAndItsLampsFlashInTurnOnlyWhileTheTrainPasses) {
    auto* train = at("/LevelCrossing/Train").getComponent<splines::TrainController>();
    engine::Object& boom = at("/LevelCrossing/Track/BarrierSouth/Boom");
    engine::Object& left = at("/LevelCrossing/Track/SignSouth/LitL");
    engine::Object& right = at("/LevelCrossing/Track/SignSouth/LitR");
    // The boom's angle is its local turn about z, in degrees, and the lambda reads it anew at
    // every call: about 80 is open and 0 is level.
    auto raised = [&] { return glm::degrees(glm::eulerAngles(boom.transform().localRotation).z); };
    run(1);
    EXPECT_NEAR(raised(), 80, 0.5f) << "open while the train waits";
    EXPECT_FALSE(left.activeSelf() || right.activeSelf());
    train->setEnabled(true);
    train->setSpeed(25);
    int leftLit = 0, rightLit = 0, both = 0;
    // At 20 ms a frame this watches 2.4 s. Every lit frame adds one to its lamp's tally, so
    // needing more than 20 for both lamps rules out a single short blink, while one frame with
    // both lit is enough to fail. Frames with both dark are allowed.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        leftLit += left.activeSelf(), rightLit += right.activeSelf(), both += left.activeSelf() && right.activeSelf();
    }
    EXPECT_NEAR(raised(), 0, 0.5f) << "down to level, not into the road";
    EXPECT_GT(leftLit, 20);
    EXPECT_GT(rightLit, 20);
    EXPECT_EQ(both, 0) << "the lamps take turns";
    run(10);
    EXPECT_NEAR(raised(), 80, 0.5f) << "up again once the train is past";
    EXPECT_FALSE(left.activeSelf() || right.activeSelf());
}

TEST_F(YardTest, TheRealBusStartsTheTrainAtItsZoneAndFailsWhenTheTrainHitsIt) {
    engine::Object& bus = at("/RealBus");
    engine::Object& zone = at("/LevelCrossing/Train/Triggers/Approaches/ActiveTrainSouth");
    auto* train = at("/LevelCrossing/Train").getComponent<splines::TrainController>();
    bus.transform().setPosition({0, 0, 575});  // its body reaches into the zone before the crossing
    frames(1);
    // Entering the zone takes its "activetrain" tag away as well as starting the train. The speed
    // of 25 below is the value the two tests before this one set by hand in place of the bus.
    EXPECT_EQ(zone.tag(), "Untagged");
    EXPECT_TRUE(train->enabled());
    EXPECT_EQ(train->speed, 25);
    bus.transform().setPosition({0, 0, 606});  // waiting on the rails
    run(4);
    EXPECT_EQ(at("/Canvas/Reason").getComponent<engine::ui::Text>()->text, "You Hit the train.");
    EXPECT_TRUE(logged("level Fail"));
}

TEST_F(YardTest, AParkingLotCompletesThroughItsBaysAndPaysEachWalkersFareIntoTheHud) {
    engine::Object& bus = at("/Bus");
    auto& cash = *at("/Canvas/HudGauges/Cash").getComponent<engine::ui::Text>();
    // One parking is a rise and then a fall of the shared success flag. The bus has to stand still
    // in the bay through both, and it is moved 60 m back only afterwards, so that the next call
    // starts outside every bay.
    auto park = [&](float x) {
        bus.transform().setPosition({x, 0, 0});
        while (!checkparking::parksucces) frames(1);
        while (checkparking::parksucces) frames(1);
        bus.transform().setPosition({x, 0, -60});  // the controls are back: off to the next bay
        frames(1);
    };
    park(0);
    // The first bay brings 3000 and the second makes it 6000, which is 1000 a head on average for
    // the six walkers. The first sum is read from the HUD text and the second from the saved
    // preferences, so both places are covered.
    EXPECT_EQ(cash.text, "3000");
    EXPECT_FALSE(at("/ParkingLot/FinalBay").activeSelf());
    park(30);
    EXPECT_EQ(engine::Prefs::getInt(keys::cash), 6000);
    EXPECT_TRUE(at("/ParkingLot/FinalBay").activeSelf()) << "six walkers carried";
    // The final bay is not parked through the helper because the test must look in half way: after
    // one second the riders are showing, and only the further 1.5 s brings the completion line.
    bus.transform().setPosition({60, 0, 0});
    run(1);
    EXPECT_TRUE(at("/Bus/Passenger/Rider0").activeSelf()) << "the passengers get off at the final bay";
    run(1.5);
    EXPECT_TRUE(logged("level complete"));
}

TEST_F(YardTest, TheHudShowsTheBussSpeedTheClockAndTheFrameTime) {
    engine::Object& bus = at("/Bus");
    for (int i = 0; i < 300; ++i) {
        // A step of 0.2 m in a 20 ms frame is 10 m/s, or 36 km/h. The 300 frames add up to 6 s,
        // hence "00:06", and 20 ms a frame is 50 fps.
        bus.transform().localPosition.z += 0.2f;  // 10 m/s
        frames(1);
    }
    EXPECT_EQ(at("/Canvas/HudGauges/Speedometer/Speed").getComponent<engine::ui::Text>()->text, "36");
    EXPECT_EQ(at("/Canvas/HudGauges/Clock").getComponent<engine::ui::Text>()->text, "00:06");
    EXPECT_EQ(at("/Canvas/HudGauges/FrameTime").getComponent<engine::ui::Text>()->text, "20.0 ms (50 fps)");
}

namespace {
/// What tells a lamp apart besides its colour: its mesh shape and how it is turned ("box 0 0 45").
std::string outline(const engine::Object& lamp) {
    const auto* mesh = lamp.getComponent<engine::MeshRenderer>();
    const glm::vec3 e = glm::degrees(glm::eulerAngles(lamp.transform().localRotation));
    return (mesh ? mesh->shape : "?") + " " + std::to_string(std::lround(e.x)) + " " +
           std::to_string(std::lround(e.y)) + " " + std::to_string(std::lround(e.z));
}
}  // namespace

TEST_F(YardTest, EachLampOfASignalHeadHasAShapeOfItsOwnForPlayersWhoCannotTellTheColours) {
    for (const char* junction : {"/SignalJunction3", "/SignalJunction4"}) {
        engine::Object& j = at(junction);
        for (size_t road = 0; road < j.childCount(); ++road) {
            const engine::Object& group = *j.child(road);
            // A child that is not a full lamp group is skipped first, because the lines below take
            // children 0, 1 and 2 as red, amber and green without checking that they exist.
            if (!lamps::complete(group)) continue;
            SCOPED_TRACE(group.path());
            const std::string red = outline(*group.child(0)), amber = outline(*group.child(1)),
                              green = outline(*group.child(2));
            // All three pairs are compared, since red differing from amber and amber from green
            // does not show that red differs from green.
            EXPECT_NE(red, amber);
            EXPECT_NE(amber, green);
            EXPECT_NE(red, green);
        }
    }
}
