// Spline and waypoint costs: building a road's curve, sampling it for meshes, and whole frames of spline
// vehicles and of waypoint traffic.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "packages/waypoints/agent_path_follower.h"
#include "packages/waypoints/nav_agent.h"
#include "packages/waypoints/waypoint_path.h"
#include "tests/packages/track_builders.h"

namespace {
// A road of n control points 25 m apart that winds gently, like a level's main road.
std::vector<glm::vec3> road(int n) {
    // Each point lies 25 m from the last along a heading that changes by at most 0.4 rad. The
    // first change is sin(0) = 0, so the second point is (0, 0, 25); the next is 0.4 * sin(0.7),
    // about 0.26 rad, which puts the third near (6.4, 0, 49.2). The sines largely cancel out,
    // holding the heading between about -0.04 and 1.13 rad, so z keeps growing and the road never
    // doubles back on itself.
    std::vector<glm::vec3> pts;
    glm::vec3 at(0);
    float heading = 0;
    for (int i = 0; i < n; ++i) {
        pts.push_back(at);
        heading += 0.4f * std::sin(static_cast<float>(i) * 0.7f);
        at += 25.0f * glm::vec3(std::sin(heading), 0, std::cos(heading));
    }
    return pts;
}

void SplineRebuild(benchmark::State& state) {
    engine::FrameLoop::resetForTests();
    auto scene = std::make_unique<engine::Scene>("bench");
    splines::Spline& s = track::spline(*scene, "Road", road(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        // Reading the length after each rebuild and passing it to DoNotOptimize gives the loop a
        // result the compiler must keep.
        s.Rebuild();
        benchmark::DoNotOptimize(s.length());
    }
    state.counters["metres"] = s.length();
}
BENCHMARK(SplineRebuild)->Arg(20)->Arg(200);

void SampleEvery2m(benchmark::State& state) {
    engine::FrameLoop::resetForTests();
    auto scene = std::make_unique<engine::Scene>("bench");
    splines::Spline& s = track::spline(*scene, "Road", road(200));
    // Rebuilding once out here leaves only the sampling inside the timed loop.
    s.Rebuild();
    size_t n = 0;
    for (auto _ : state) {
        auto samples = s.sampleEvery(2);
        // The count is carried out of the loop for the counter; the spline does not change, so the
        // last iteration's count stands for all of them.
        n = samples.size();
        benchmark::DoNotOptimize(samples.data());
    }
    state.counters["samples"] = static_cast<double>(n);
}
BENCHMARK(SampleEvery2m);

void FrameOfTrains(benchmark::State& state) {
    engine::FrameLoop::resetForTests();
    auto scene = std::make_unique<engine::Scene>("bench");
    splines::Spline& s = track::spline(*scene, "Rails", road(200));
    int trains = static_cast<int>(state.range(0));
    // The starting value grows by 20 per train: 100 for the first and 280 for the tenth, far short
    // of the 4,975 m that the road's 199 gaps of 25 m add up to.
    for (int i = 0; i < trains; ++i)
        track::vehicle(*scene, "Train" + std::to_string(i), s, 100.0f + 20.0f * static_cast<float>(i),
                       {0, 12, 24, 36, 48})
            .speed = 25;
    // Adopting moves the scene out of the local pointer, so everything must be built before this
    // call. The frames below then run on the adopted scene.
    engine::SceneManager::adopt(std::move(scene));
    for (auto _ : state) engine::FrameLoop::frame(1.0f / 60.0f);
    engine::FrameLoop::resetForTests();
}
BENCHMARK(FrameOfTrains)->Arg(1)->Arg(10);

void FrameOfTraffic(benchmark::State& state) {
    engine::FrameLoop::resetForTests();
    auto scene = std::make_unique<engine::Scene>("bench");
    engine::Object& block = track::object(*scene, "Block");
    // The corners form a 60 by 80 m rectangle, 280 m around, listed in driving order. They are
    // attached as children of the block; no list of points is handed to the path here.
    for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(0, 0, 80), glm::vec3(60, 0, 80), glm::vec3(60, 0, 0)})
        track::object(*scene, "W", &block, p);
    auto& path = block.addComponent<waypoints::WaypointPath>();
    path.closed = true;
    int cars = static_cast<int>(state.range(0));
    for (int i = 0; i < cars; ++i) {
        // Cars start 2 m apart along the first edge: with 30 of them the last stands at z = 58,
        // still short of the corner at z = 80.
        engine::Object& car = track::object(*scene, "Car", nullptr, {0, 0, static_cast<float>(i) * 2.0f});
        car.addComponent<waypoints::NavAgent>().speed = 10;
        car.addComponent<waypoints::AgentPathFollower>().path = &path;
    }
    engine::SceneManager::adopt(std::move(scene));
    for (auto _ : state) engine::FrameLoop::frame(1.0f / 60.0f);
    engine::FrameLoop::resetForTests();
}
BENCHMARK(FrameOfTraffic)->Arg(30);

}  // namespace
