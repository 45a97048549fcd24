// The road and passenger prefabs as a level uses them: a stretch of road with the four buses (each with its seat
// paths appended), a pick-up and a drop-off station and every road zone loads without a problem; each station
// passenger walks from outside the bus through its door to a seat inside it, with sitting and turning bound.
#include <gtest/gtest.h>

#include <filesystem>
#include <glm/geometric.hpp>

#include "engine/assets/assets.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"
#include "game/driving/passenger_controller.h"
#include "game/driving/vehicle_manager.h"
#include "packages/waypoints/spline_path_follower.h"
#include "packages/waypoints/waypoint_path.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace {

// Placed as the lead places them in a level: buses under "/VehicleManager", seat paths appended to each bus.
const char* kRoadScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ],
    "children": [ { "prefab": "prefabs/traffic/hud/hud_gauges.json" } ] },
  { "name": "VehicleManager", "children": [
    { "prefab": "prefabs/buses/drivable_bus.json", "name": "CityBus", "children": [
      { "prefab": "prefabs/passengers/seats.json" } ] },
    { "prefab": "prefabs/buses/drivable_bus.json", "name": "Coach", "active": false,
      "overrides": [ { "path": "", "components": { "BoxCollider": { "center": [0, 2.1, -6.25], "size": [2.5, 3.4, 12.5] } } } ],
      "children": [ { "prefab": "prefabs/passengers/seats.json" } ] },
    { "prefab": "prefabs/buses/drivable_bus.json", "name": "DoubleDecker", "active": false,
      "overrides": [ { "path": "", "components": { "BoxCollider": { "center": [0, 2.55, -5.25], "size": [2.5, 4.3, 10.5] } } } ],
      "children": [ { "prefab": "prefabs/passengers/seats.json" } ] },
    { "prefab": "prefabs/buses/drivable_bus.json", "name": "DesertBus", "active": false,
      "children": [ { "prefab": "prefabs/passengers/seats.json" } ] } ] },
  { "name": "Stations", "children": [
    { "prefab": "prefabs/road/station.json", "name": "PickUp", "transform": { "position": [0, 0, 0] } },
    { "prefab": "prefabs/road/drop_off_station.json", "name": "DropOff", "transform": { "position": [0, 0, 300] } } ] },
  { "name": "Zones", "children": [
    { "prefab": "prefabs/road/fuel_pump.json", "transform": { "position": [0, 0, 40] } },
    { "prefab": "prefabs/road/check_post.json", "transform": { "position": [0, 0, 60] } },
    { "prefab": "prefabs/road/army_check_post.json", "transform": { "position": [0, 0, 80] } },
    { "prefab": "prefabs/road/speed_warning.json", "transform": { "position": [0, 0, 100] } },
    { "prefab": "prefabs/road/stop_warning.json", "transform": { "position": [0, 0, 110] } },
    { "prefab": "prefabs/road/signal_warning.json", "transform": { "position": [0, 0, 120] } },
    { "prefab": "prefabs/road/rain.json", "transform": { "position": [0, 0, 160] } },
    { "prefab": "prefabs/road/water.json", "transform": { "position": [20, 0, 200] } },
    { "prefab": "prefabs/road/armed_pedestrian.json", "transform": { "position": [0, 0, 240] } } ] },
  { "name": "Bay", "children": [
    { "prefab": "prefabs/passengers/fare_walker.json" },
    { "prefab": "prefabs/passengers/drop_walker.json" } ] }
] })";

std::string textOf(const std::vector<engine::ContentProblem>& problems) {
    std::string out;
    for (auto& p : problems) out += p.text() + "\n";
    return out;
}

struct RoadContent : testsupport::EngineTest {
    testsupport::TempDir root;
    std::unique_ptr<engine::Scene> loaded;
    std::vector<engine::ContentProblem> problems;

    void SetUp() override {
        EngineTest::SetUp();
        // The real prefabs, animations and sounds, with a level of our own beside them.
        for (const char* dir : {"prefabs", "anims", "sounds", "textures"})
            std::filesystem::create_directory_symlink(std::filesystem::path(BUSLINE_CONTENT_DIR) / dir, root / dir);
        root.write("scenes/road.json", kRoadScene);
        root.write("build.json", R"({ "scenes": [ { "name": "Road", "file": "scenes/road.json" } ] })");
        ASSERT_TRUE(engine::openContent(root.path(), problems)) << textOf(problems);
        loaded = engine::readSceneFile("scenes/road.json", "Road", problems);
    }
};

/// Whether a world point lies inside a box collider grown by `margin` on every side.
bool inside(const engine::BoxCollider& box, const glm::vec3& world, float margin) {
    glm::vec3 local = box.object().transform().inverseTransformPoint(world) - box.center;
    glm::vec3 half = box.size * 0.5f + glm::vec3(margin);
    return std::abs(local.x) < half.x && std::abs(local.y) < half.y && std::abs(local.z) < half.z;
}

}  // namespace

TEST_F(RoadContent, EveryRoadAndPassengerPrefabLoadsInALevel) { EXPECT_TRUE(loaded) << textOf(problems); }

TEST_F(RoadContent, EachStationPassengerWalksFromOutsideThroughTheDoorToASeatOfItsBus) {
    ASSERT_TRUE(loaded) << textOf(problems);
    engine::Scene& scene = engine::SceneManager::adopt(std::move(loaded));
    const char* buses[] = {"CityBus", "Coach", "DoubleDecker", "DesertBus"};
    engine::Object* groups = scene.find("/Stations/PickUp/passengers");
    ASSERT_NE(groups, nullptr);
    ASSERT_EQ(groups->childCount(), 4u);
    EXPECT_TRUE(groups->child(0)->activeSelf());  // the chosen bus (0) sees its own group
    for (size_t b = 1; b < 4; ++b) EXPECT_FALSE(groups->child(b)->activeSelf());
    for (size_t b = 0; b < 4; ++b) {
        SCOPED_TRACE(buses[b]);
        engine::Object* bus = scene.find(std::string("/VehicleManager/") + buses[b]);
        ASSERT_NE(bus, nullptr);
        auto* hull = bus->getComponent<engine::BoxCollider>();
        ASSERT_NE(hull, nullptr);
        engine::Object* group = groups->child(b);
        ASSERT_GE(group->childCount(), 3u);  // at least three wait for every bus
        for (size_t k = 0; k < group->childCount(); ++k) {
            engine::Object& person = *group->child(k);
            SCOPED_TRACE(person.name());
            EXPECT_EQ(person.tag(), "passenger");
            ASSERT_NE(person.getComponent<PassengerController>(), nullptr);
            auto* follower = person.getComponent<waypoints::SplinePathFollower>();
            ASSERT_NE(follower, nullptr);
            auto* path = follower->path.get();
            ASSERT_NE(path, nullptr);
            EXPECT_EQ(path->object().parent()->parent(), bus);  // the path rides with its bus
            ASSERT_EQ(path->pointCount(), 4u);
            auto* body = person.getComponent<engine::CapsuleCollider>();
            ASSERT_NE(body, nullptr);
            // Waiting and at the curb it is clear of the bus; at the door and on its seat it is inside.
            EXPECT_FALSE(inside(*hull, person.transform().position() + body->center, body->radius));
            EXPECT_FALSE(inside(*hull, path->point(0) + body->center, body->radius));
            EXPECT_TRUE(inside(*hull, path->point(1) + body->center, body->radius));
            EXPECT_TRUE(inside(*hull, path->point(3) + body->center, 0));
            ASSERT_EQ(follower->events.size(), 2u);
            EXPECT_EQ(follower->events[0].point, 3);
            EXPECT_EQ(follower->events[0].calls.at(0).operation, "SitNow");
            EXPECT_EQ(follower->events[1].point, 0);
            EXPECT_EQ(follower->events[1].calls.at(0).operation, "StopAndTurnArround");
            EXPECT_EQ(follower->events[0].calls.at(0).target.get(), person.getComponent<PassengerController>());
        }
    }
}
