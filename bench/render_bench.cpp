// Frame times of the software-GL renderer: the test street with a few hundred primitives at 1280 x 720,
// shadows off (quality 3) and on (quality 4), with and without antialiasing. Reports the median and 99th
// percentile frame time and frames per second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/render/gl/renderer.h"
#include "engine/render/quality.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/render_scenes.h"

namespace {
using namespace engine;
using namespace engine::render;

void BM_RenderStreet(benchmark::State& state) {
    std::string error;
    RendererOptions options;
    options.surface = Surface::Offscreen;
    options.size = {1280, 720};
    options.antialiasing = static_cast<int>(state.range(2));
    auto renderer = Renderer::create(options, error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return;
    }
    FrameLoop::resetForTests();
    QualitySettings::setLevel(static_cast<int>(state.range(0)));
    auto scene = std::make_unique<Scene>("bench");
    render_scenes::street(*scene, static_cast<int>(state.range(1)));
    SceneManager::adopt(std::move(scene));
    renderer->render();  // the first frame uploads meshes and bakes shaders
    renderer->finish();

    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer->render();
        renderer->finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps"] = 1000.0 / median;
    state.counters["draws"] = renderer->stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer->stats().triangles);
    SceneManager::unloadAll();
    QualitySettings::reset();
}
// Arguments: quality level, street blocks (30 blocks: about 330 primitives), samples per pixel.
BENCHMARK(BM_RenderStreet)
    ->ArgNames({"quality", "blocks", "samples"})
    ->Args({3, 30, 0})
    ->Args({4, 30, 0})
    ->Args({3, 30, 4})
    ->Args({4, 30, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
}  // namespace
