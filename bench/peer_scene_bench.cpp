// Frames of the side-by-side scene (bench/peer): N cars with three rays and a tick each, M zones along the bus's
// loop, K plain per-frame components; one frame is one fixed step.
#include <benchmark/benchmark.h>

#include "bench/peer/peer_scene.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"

namespace {

void FrameOfThePeerScene(benchmark::State& state) {
    engine::FrameLoop::resetForTests();
    engine::Physics::install();
    engine::SceneManager::adopt(peer::build(
        {static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2))}));
    for (int i = 0; i < 100; ++i) engine::FrameLoop::frame(engine::Time::fixedDeltaTime);
    for (auto _ : state) engine::FrameLoop::frame(engine::Time::fixedDeltaTime);
    peer::Counters c = peer::counters();
    state.counters["rayHitPercent"] =
        c.rayCasts ? 100.0 * static_cast<double>(c.rayHits) / static_cast<double>(c.rayCasts) : 0;
    state.counters["zoneEnters"] = static_cast<double>(c.zoneEnters);
    engine::FrameLoop::resetForTests();
}
BENCHMARK(FrameOfThePeerScene)
    ->ArgNames({"cars", "zones", "components"})
    ->Args({10, 20, 50})
    ->Args({100, 100, 500})
    ->Args({1000, 1000, 5000})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
