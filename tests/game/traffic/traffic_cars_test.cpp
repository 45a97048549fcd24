// Traffic cars: the forward sensor that stops a car while the bus is ahead, the damage
// counter that lights the fire, the activation zone of a parked vehicle, and the junction switch.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/ui/slider.h"
#include "game/driving/game_control.h"
#include "game/traffic/detect_player_ahead.h"
#include "game/traffic/enemy_cars.h"
#include "game/traffic/junction_controller.h"
#include "game/traffic/traffic_controler.h"
#include "packages/splines/junction_marker.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/nav_agent.h"
#include "packages/waypoints/waypoint_path.h"
#include "tests/game/traffic/traffic_fixture.h"

using traffic_test::box;

namespace {

constexpr float kCruise = 6;  // m/s

/// A traffic car at the origin facing +Z on a road running far ahead, with its three sensors at the front
/// (left at x -1, right at x +1).
struct SensorTest : traffic_test::TrafficTest {
    DetectPlayerAhead* sensor = nullptr;
    waypoints::NavAgent* agent = nullptr;

    // The path's one point lies 500 m ahead, so the car keeps heading along +Z for the few frames
    // a test runs. The agent's speed is set before go(), after which the sensor is expected to
    // hold it as prevspeed.
    void buildCar() {
        engine::Scene& s = scene();
        engine::Object& road = s.createObject("Road");
        road.addComponent<waypoints::WaypointPath>();
        s.createObject("Far", &road).transform().localPosition = {0, 0, 500};
        engine::Object& car = s.createObject("Car");
        car.setTag("trafic");
        agent = &car.addComponent<waypoints::NavAgent>();
        agent->speed = kCruise;
        car.addComponent<waypoints::AgentPathFollower>().path = road.getComponent<waypoints::WaypointPath>();
        sensor = &car.addComponent<DetectPlayerAhead>();
        // Pointers to the sensor's three reference fields, paired with their x offsets, let one
        // loop create and wire all three points.
        const std::pair<engine::ObjectRef DetectPlayerAhead::*, float> points[] = {
            {&DetectPlayerAhead::left, -1.f}, {&DetectPlayerAhead::center, 0.f}, {&DetectPlayerAhead::right, 1.f}};
        for (auto [field, x] : points) {
            engine::Object& p = s.createObject("Sensor", &car);
            p.transform().localPosition = {x, 0.5f, 2};
            sensor->*field = &p;
        }
    }
    /// The player's bus: a kinematic body tagged "Player" whose collider sits on the root or on a child.
    engine::Object& bus(const glm::vec3& at, bool colliderOnChild = false) {
        // With the collider on a child, the root is a plain object that carries just the tag and
        // the body, so a ray hits something that is not itself tagged "Player" and the sensor
        // still has to recognise the bus. The position is set again below because that plain root
        // was created without one.
        engine::Object& b =
            colliderOnChild ? scene().createObject("Bus") : box(scene(), "Bus", at, {0.5f, 2, 2}, false);
        b.setTag("Player");
        b.transform().localPosition = at;
        // Kinematic, so the bus stays where the test puts it and is not pushed about by the
        // simulation.
        b.addComponent<engine::Rigidbody>().isKinematic = true;
        if (colliderOnChild) box(scene(), "Body", {0, 0, 0}, {0.5f, 2, 2}, false, &b);
        return b;
    }
    /// The car's agent speed after each of n frames.
    std::vector<float> speeds(int n) {
        // Sampling after every frame shows a speed that flickers between stop and cruise, which a
        // single reading at the end would miss.
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            frames(1);
            out.push_back(agent->speed);
        }
        return out;
    }
};

struct SensorCase {
    const char* name;
    glm::vec3 bus;  // where the bus stands
    bool colliderOnChild;
    bool wall;   // a wall right in front of the centre sensor only
    bool stops;  // the car stops for the bus
};
// The bus is 0.5 m wide, so at x 1 it spans 0.75 to 1.25 and the centre ray passes it by. In the
// last case the centre ray hits the wall, and that hit decides: the car keeps cruising although
// the bus stands in the left ray.
const SensorCase kSensorCases[] = {
    {"bus ahead of the centre", {0, 0.5f, 7}, false, false, true},
    {"bus body on a child", {0, 0.5f, 7}, true, false, true},
    {"bus in the right ray only", {1, 0.5f, 7}, false, false, true},
    {"bus in the left ray behind a wall that blocks the centre", {-1, 0.5f, 7}, false, true, false},
};

}  // namespace

TEST_F(SensorTest, TheBusAheadStopsTheCarUntilItHasGone) {
    for (const SensorCase& c : kSensorCases) {
        SCOPED_TRACE(c.name);
        // The fixture is rebuilt by hand for every case, so that no car, bus or log line is left
        // over from the case before. The last one is torn down by the test framework.
        TearDown();
        SetUp();
        buildCar();
        engine::Object& b = bus(c.bus, c.colliderOnChild);
        if (c.wall) box(scene(), "Wall", {0, 0.5f, 4}, {0.5f, 2, 0.5f}, false);
        go();
        EXPECT_EQ(sensor->prevspeed, kCruise);
        // The parentheses matter: this builds six equal values, where braces would make a list of
        // two. The speed has to be right from the very first frame.
        EXPECT_EQ(speeds(6), std::vector<float>(6, c.stops ? 0 : kCruise));
        EXPECT_EQ(sensor->playerdetected, c.stops);
        EXPECT_TRUE(engine::Log::lines().empty()) << "no release while the bus stays";
        // The bus drives off: the first frame without it in the rays gives the cruising speed back.
        b.transform().localPosition.z = 100;
        EXPECT_EQ(speeds(2), std::vector<float>(2, kCruise));
        EXPECT_FALSE(sensor->playerdetected);
        if (c.stops) {
            // Two frames have run but one line is expected, since the release happens once. It
            // shows 0 although the speed is back at 6 by the end of the frame. A car that never
            // stopped logs nothing.
            EXPECT_EQ(engine::Log::lines(), std::vector<std::string>{"speeeeed : 0"});
        }
    }
}

TEST_F(SensorTest, AnythingElseAheadRestoresTheCruisingSpeedEveryFrameAndNothingAheadChangesNothing) {
    buildCar();
    engine::Object& van = box(scene(), "Van", {0, 0.5f, 7}, {2, 2, 2}, false);
    go();
    frames(1);
    // A speed of 2 is neither stopped nor cruising, so it reveals whether the sensor writes: with
    // the van ahead it returns to 6, and with an empty road it stays 2. The frame run after the
    // van is switched off lets its last effect pass before the second try.
    agent->speed = 2;
    frames(1);
    EXPECT_EQ(agent->speed, kCruise);
    van.setActive(false);
    frames(1);
    agent->speed = 2;
    frames(1);
    EXPECT_EQ(agent->speed, 2) << "no ray hit: the speed is left alone";
    EXPECT_TRUE(engine::Log::lines().empty());
}

namespace {

/// A traffic car with the damage counter, its "Fire" and a touch zone; the bus drives in and out of the zone.
struct DamageTest : traffic_test::TrafficTest {
    EnemyCars* damage = nullptr;
    engine::Object* fire = nullptr;
    engine::Object* busObject = nullptr;

    void SetUp() override {
        TrafficTest::SetUp();
        engine::Object& car = box(scene(), "Car", {0, 0, 0}, {2, 1.5f, 4}, false);
        car.addComponent<engine::Rigidbody>().isKinematic = true;
        // The zone stands 0.2 m out from the car's body on each side, so the bus meets it before
        // the body.
        box(scene(), "Touch", {0, 0, 0}, {2.4f, 2, 4.4f}, true, &car);
        fire = &scene().createObject("Fire", &car);
        fire->setActive(false);
        damage = &car.addComponent<EnemyCars>();
        busObject = &box(scene(), "Bus", {10, 0, 0}, {2, 2, 6}, false);
        busObject->setTag("Player");
        busObject->addComponent<engine::Rigidbody>().isKinematic = true;
        go();
        frames(1);
    }
    // At x 1.5 the 2 m wide bus spans 0.5 to 2.5 and overlaps the zone, whose edge is at 1.2; at x
    // 10 it is well clear. The frame outside is needed so that the next call is a new entry and
    // not a continued stay.
    void touch(engine::Object& who) {
        who.transform().localPosition.x = 1.5f;
        frames(1);
        who.transform().localPosition.x = 10;
        frames(1);
    }
};

}  // namespace

TEST_F(DamageTest, TheFifthTouchByTheBusSetsTheCarOnFire) {
    EXPECT_EQ(damage->EnemyHealth, 5);
    for (int i = 1; i <= 4; ++i) touch(*busObject);
    EXPECT_EQ(damage->EnemyHealth, 1);
    EXPECT_FALSE(fire->activeSelf());
    touch(*busObject);
    EXPECT_EQ(damage->EnemyHealth, 0);
    EXPECT_TRUE(fire->activeSelf());
    // The fire is put out by hand, so that finding it lit again proves the sixth touch did it.
    fire->setActive(false);
    touch(*busObject);
    EXPECT_EQ(damage->EnemyHealth, -1) << "the counter has no lower bound";
    EXPECT_TRUE(fire->activeSelf()) << "every later touch lights the fire again";
}

TEST_F(DamageTest, OtherTouchesDoNotCount) {
    engine::Object& van = box(*engine::SceneManager::active(), "Van", {10, 0, 0}, {2, 2, 4}, false);
    van.addComponent<engine::Rigidbody>().isKinematic = true;
    // The van makes the same move as the bus and also has a kinematic body, but it lacks the
    // "Player" tag.
    touch(van);
    EXPECT_EQ(damage->EnemyHealth, 5);
}

namespace {

/// A parked vehicle with its activation zone, physical and audible as the designer left it.
struct ActivationTest : traffic_test::TrafficTest {
    TrafficControler* zone = nullptr;
    engine::Rigidbody* body = nullptr;
    engine::AudioSource* hum = nullptr;
    engine::Object* busObject = nullptr;

    void SetUp() override {
        TrafficTest::SetUp();
        engine::Object& parked = box(scene(), "Parked", {0, 0, 0}, {2, 1.5f, 4}, false);
        body = &parked.addComponent<engine::Rigidbody>();
        // The scene has no ground, so gravity would make the parked vehicle fall away from its
        // place while its body is not kinematic.
        body->useGravity = false;
        auto& area = parked.addComponent<engine::SphereCollider>();
        area.isTrigger = true;
        area.radius = 8;
        hum = &parked.addComponent<engine::AudioSource>();
        zone = &parked.addComponent<TrafficControler>();
        busObject = &box(scene(), "Bus", {30, 0, 0}, {2, 2, 6}, false);
        busObject->setTag("Player");
        // Set-up ends without go(), so that a test can still change the designer's state before
        // the scene starts, as the second one does with the body.
        busObject->addComponent<engine::Rigidbody>().isKinematic = true;
    }
    void busAt(float x) {
        busObject->transform().localPosition.x = x;
        frames(1);
    }
    /// Runs frames until the scaled clock reads t.
    static void until(double t) {
        while (engine::Time::time() < t) frames(1);
    }
    // Read the pair as (kinematic, audible): (false, true) is an active vehicle and (true, false)
    // one at rest.
    std::pair<bool, bool> kinematicAndAudible() const { return {body->isKinematic, hum->enabled()}; }
};

}  // namespace

TEST_F(ActivationTest, AfterTwoSecondsTheVehicleIsActiveExactlyWhileTheBusIsInItsZone) {
    go();
    // The readings at 1.9 s and 2.1 s sit on either side of the two-second mark, with room for a
    // frame of 20 ms.
    until(1.9);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(false, true)) << "the designer's state holds for two seconds";
    until(2.1);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(true, false));
    EXPECT_EQ(zone->audioSource.size(), 1u);
    // The zone's radius is 8 m, so a bus at 5 is inside it and one at 30 is far outside.
    busAt(5);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(false, true));
    busAt(30);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(true, false));
}

TEST_F(ActivationTest, ABusAlreadyInTheZoneAtTwoSecondsLeavesTheVehicleAtRestUntilItComesBack) {
    // Both parts start opposite to an active vehicle: the body is kinematic and the sound is
    // turned off after go(). The early entry can then be seen to free the body and leave the sound
    // alone.
    body->isKinematic = true;
    go();
    hum->setEnabled(false);
    busAt(5);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(false, false)) << "before ActiveNow only the body changes";
    until(2.1);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(true, false)) << "put to rest with the bus inside";
    busAt(5.5f);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(true, false)) << "staying inside changes nothing";
    // It is the entry that wakes the vehicle, not the presence of the bus, so the bus has to leave
    // for a frame and come in again.
    busAt(30);
    busAt(5);
    EXPECT_EQ(kinematicAndAudible(), std::make_pair(false, true));
}

namespace {

struct JunctionSwitchTest : traffic_test::TrafficTest {
    splines::JunctionMarker* marker = nullptr;
    JunctionController* junctionSwitch = nullptr;
    engine::ui::Slider* slider = nullptr;

    void SetUp() override {
        TrafficTest::SetUp();
        engine::Object& point = scene().createObject("P1");
        marker = &point.addComponent<splines::JunctionMarker>();
        engine::Object& holder = scene().createObject("Switch", &point);
        junctionSwitch = &holder.addComponent<JunctionController>();
        slider = &scene().createObject("Slider", &holder).addComponent<engine::ui::Slider>();
        go();
        // The case at -0.5 needs a slider whose range reaches below zero.
        slider->setMinValue(-1);
    }
};

}  // namespace

TEST_F(JunctionSwitchTest, TheSwitchTakesTheBranchAtZeroOrBelowAndTheJunctionEventOnlyBelowZero) {
    // The test never hands the slider to the switch, so this shows that the switch found the one
    // below it by itself once the scene started.
    ASSERT_EQ(junctionSwitch->slider.get(), slider);
    // The columns are the slider value, the marker after the switch and the marker after the
    // event. Zero is the case that separates them: the switch takes the branch there and the event
    // does not.
    const std::tuple<float, bool, bool> cases[] = {{-0.5f, true, true}, {0.0f, true, false}, {0.4f, false, false}};
    for (auto [value, bySwitch, byEvent] : cases) {
        SCOPED_TRACE(value);
        junctionSwitch->sliderReset(value);
        EXPECT_EQ(slider->value(), value);
        // The marker is first set to the opposite of the expected result, so a switch that does
        // nothing fails.
        marker->UseJunction = !bySwitch;
        junctionSwitch->usejunction();
        EXPECT_EQ(marker->UseJunction, bySwitch);
        GameControl::junctionControllerEvent.raise(value < 0);  // what the drive controls send for this value
        EXPECT_EQ(marker->UseJunction, byEvent);
    }
    // The last case leaves the marker off, so one toggle has to turn it on.
    marker->Toggle();
    EXPECT_TRUE(marker->UseJunction);
}
