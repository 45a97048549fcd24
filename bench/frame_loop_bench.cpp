// Cost of one frame of the busy scene (per-frame steps, routines, pending calls, one event with M handlers),
// reported per component and frame.
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/runtime/frame_loop.h"
#include "tests/support/busy_scene.h"

namespace {

void BM_FrameLoop(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    const int handlers = static_cast<int>(state.range(1));
    engine::Log::setEcho(false);
    engine::FrameLoop::resetForTests();
    testsupport::buildBusyScene(objects, handlers);
    engine::FrameLoop::frame(1 / 60.f);  // start steps out of the measurement
    for (auto _ : state) engine::FrameLoop::frame(1 / 60.f);
    // Time per component and frame (the workers and the broadcaster).
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * (objects + 1),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::FrameLoop::resetForTests();
}

}  // namespace

BENCHMARK(BM_FrameLoop)
    ->ArgNames({"objects", "handlers"})
    ->Args({10, 8})
    ->Args({100, 32})
    ->Args({1000, 32})
    ->Args({10000, 32})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMicrosecond);
