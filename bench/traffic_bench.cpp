// Frames of road traffic: N cars circling a block, each casting its three sensor rays every frame, among signalled
// junctions cycling their lights; one frame is a fixed step, its physics and the cars' steps.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/traffic/chowk_signal_manager.h"
#include "game/traffic/detect_player_ahead.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/nav_agent.h"
#include "packages/waypoints/waypoint_path.h"

using namespace engine;

namespace {

std::unique_ptr<Scene> streets(int cars, int junctions) {
    auto scene = std::make_unique<Scene>("streets");
    // The side grows with the traffic so that all cars fit on the first edge. Ten cars give 120 m
    // with the last car at x = 72; for any number of cars, the last one starts 48 m before the
    // corner.
    const float side = 8.0f * static_cast<float>(cars) + 40.0f;  // room for every car on the block's edges
    Object& block = scene->createObject("Block");
    auto& loop = block.addComponent<waypoints::WaypointPath>();
    loop.closed = true;
    const glm::vec3 corners[] = {{0, 0, 0}, {side, 0, 0}, {side, 0, side}, {0, 0, side}};
    for (const glm::vec3& c : corners) scene->createObject("Corner", &block).transform().localPosition = c;
    for (int k = 0; k < cars; ++k) {
        Object& car = scene->createObject("Car" + std::to_string(k));
        car.setTag("trafic");
        // Cars stand 8 m apart along X and are turned 90 degrees so that their length lies along
        // the edge. With boxes 4.2 m long, that leaves 3.8 m between one car and the next.
        car.transform().localPosition = {8.0f * static_cast<float>(k), 0, 0};
        car.transform().setEulerAngles({0, 90, 0});
        car.addComponent<Rigidbody>().isKinematic = true;
        car.addComponent<BoxCollider>().size = {1.9f, 1.6f, 4.2f};
        car.addComponent<waypoints::NavAgent>().speed = 6;
        auto& follower = car.addComponent<waypoints::AgentPathFollower>();
        follower.path = &loop;
        // The cars start between corner 0 and corner 1, facing the latter, so counting from zero,
        // index 1 is the corner ahead of them.
        follower.startPoint = 1;
        auto& sensor = car.addComponent<DetectPlayerAhead>();
        // Pointers to members let one loop fill the three separate fields. Their order must match
        // the offsets below: i = 0, 1, 2 gives x = -0.8, 0, 0.8 for left, center and right.
        ObjectRef DetectPlayerAhead::*points[] = {&DetectPlayerAhead::left, &DetectPlayerAhead::center,
                                                  &DetectPlayerAhead::right};
        for (int i = 0; i < 3; ++i) {
            Object& p = scene->createObject("Sensor", &car);
            // Half the box's length is 2.1 m, so z = 2.2 puts each sensor 0.1 m in front of the
            // car's own collider.
            p.transform().localPosition = {0.8f * static_cast<float>(i - 1), 0.8f, 2.2f};
            sensor.*points[i] = &p;
        }
    }
    for (int j = 0; j < junctions; ++j) {
        Object& junction = scene->createObject("Junction" + std::to_string(j));
        // Junctions line up across the middle of the block, 30 m apart. With ten cars they stand
        // at x = 60 and z = 0, 30, 60 and 90, so the first one lies on the edge where the cars
        // start.
        junction.transform().localPosition = {side / 2, 0, 30.0f * static_cast<float>(j)};
        for (int r = 0; r < 4; ++r) {
            Object& road = scene->createObject("Road", &junction);
            // Nothing here hands the roads or lamps to the signal manager; their names and places
            // under the junction are all that ties them to it.
            for (const char* lamp : {"Red", "Amber", "Green"}) scene->createObject(lamp, &road);
        }
        auto& lights = junction.addComponent<ChowkSignalManager>();
        // Matches the four roads created above; change the two together.
        lights.signalChowkType = 4;
        lights.greenLightDelay = lights.RedLightDelay = 2;
        lights.YellowLightDelay = 0.5f;
    }
    return scene;
}

void FrameOfSensingTraffic(benchmark::State& state) {
    FrameLoop::resetForTests();
    Physics::install();
    SceneManager::adopt(streets(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
    // Colliders join the physics world at their first step, so these untimed frames keep that
    // one-off cost out of the figures.
    for (int i = 0; i < 10; ++i) FrameLoop::frame(Time::fixedDeltaTime);
    for (auto _ : state) FrameLoop::frame(Time::fixedDeltaTime);
    // Each iteration counts once per car: 1,000 frames of 100 cars make 100,000 items, which makes
    // the rates of different car counts comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));  // items per second = car frames per second
    FrameLoop::resetForTests();
}
// Only the number of cars varies, in tenfold steps, while the junctions stay at four, so
// differences between the rows come from the cars and the larger block they need.
BENCHMARK(FrameOfSensingTraffic)
    ->ArgNames({"cars", "junctions"})
    ->ArgsProduct({{10, 100, 1000, 10000}, {4}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
