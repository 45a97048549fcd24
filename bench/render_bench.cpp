// Frame times of the software-GL renderer at 1280 x 720, shadows off (quality 3) and on (quality 4): the test
// street with a few hundred primitives (no smoothing, the edge filter, four samples a pixel), and the first city and
// desert levels of the content as a player sees them, UI included, with the renderer's own smoothing. Reports the
// fastest, median and 99th percentile frame time, frames per second, draw calls and triangles. The levels are timed
// while driving, with the start dialogs closed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/gl/renderer.h"
#include "engine/render/quality.h"
#include "engine/render/render_scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/paint.h"
#include "engine/ui/slider.h"
#include "game/driving/game_control.h"
#include "packages/minimap/minimap_paint.h"
#include "tests/support/render_scenes.h"

namespace {
using namespace engine;
using namespace engine::render;

/// Edge smoothing: 0 none, 1 the edge filter, 4 four samples a pixel.
std::unique_ptr<Renderer> offscreen(benchmark::State& state, int smoothing) {
    std::string error;
    RendererOptions options;
    options.surface = Surface::Offscreen;
    options.size = {1280, 720};
    options.antialiasing = smoothing > 1 ? smoothing : 0;
    options.smoothEdges = smoothing == 1;
    auto renderer = Renderer::create(options, error);
    if (!renderer) state.SkipWithError(error.c_str());
    return renderer;
}

/// Times frames of whatever scene is active and reports the figures.
void measure(benchmark::State& state, Renderer& renderer) {
    renderer.render();  // the first frame uploads meshes and bakes shaders
    renderer.finish();
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        renderer.render();
        renderer.finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    const double p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(ms.size() * 0.99))];
    state.counters["min_ms"] = ms.front();  // what a quiet machine comes closest to
    state.counters["median_ms"] = median;
    state.counters["p99_ms"] = p99;
    state.counters["fps"] = 1000.0 / median;
    state.counters["draws"] = renderer.stats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.stats().triangles);
}

void BM_RenderStreet(benchmark::State& state) {
    auto renderer = offscreen(state, static_cast<int>(state.range(2)));
    if (!renderer) return;
    FrameLoop::resetForTests();
    QualitySettings::setLevel(static_cast<int>(state.range(0)));
    auto scene = std::make_unique<Scene>("bench");
    render_scenes::street(*scene, static_cast<int>(state.range(1)));
    SceneManager::adopt(std::move(scene));
    measure(state, *renderer);
    SceneManager::unloadAll();
    QualitySettings::reset();
}
// Arguments: quality level, street blocks (30 blocks: about 330 primitives), smoothing (as offscreen() takes it).
BENCHMARK(BM_RenderStreet)
    ->ArgNames({"quality", "blocks", "smoothing"})
    ->Args({3, 30, 0})
    ->Args({4, 30, 0})
    ->Args({3, 30, 1})
    ->Args({4, 30, 1})
    ->Args({3, 30, 4})
    ->Args({4, 30, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

/// Closes the objective and control-style dialogs (the operations their buttons run) and sets the throttle; a
/// few seconds of play follow (the countdown), undrawn. Empty, or what went wrong.
std::string startDriving() {
    auto* controls = SceneManager::active()->findComponent<GameControl>();
    if (!controls || !controls->trainSlider) return "the level has no GameControl with a throttle";
    controls->objectiveok();
    for (int i = 0; i < 10; ++i) FrameLoop::frame(1 / 60.f);
    controls->ButtonControl();
    for (int i = 0; i < 10; ++i) FrameLoop::frame(1 / 60.f);
    controls->trainSlider->setValue(12);
    for (int i = 0; i < 240; ++i) FrameLoop::frame(1 / 60.f);
    return {};
}

// The first level of a mode (1 city, 2 desert), a second into play so that the bus and its camera are placed.
void BM_RenderLevel(benchmark::State& state) {
    auto renderer = offscreen(state, 1);
    if (!renderer) return;
    FrameLoop::resetForTests();
    Log::setEcho(false);  // the level's own log lines would run through the figures
    std::vector<ContentProblem> problems;
    if (!openContent(BUSLINE_CONTENT_DIR, problems)) {
        state.SkipWithError("the content cannot be opened");
        return;
    }
    Prefs::open(std::make_unique<MemoryPrefsStore>());
    Prefs::setInt("levelno", 1);
    // The level turns the sun's shadows off at its start unless the saved setting has them on.
    Prefs::setInt("shadows", state.range(1) == 4 ? 1 : 0);
    ui::installPainter();
    packages::installMinimapPainter();
    const char* sceneName = state.range(0) == 2 ? "DesertScene" : "GameScene";
    const int level = SceneManager::indexOf(sceneName);
    if (level < 0 || !SceneManager::loadNow(level)) {
        state.SkipWithError("the level scene could not be loaded");
        return;
    }
    FrameLoop::removeSystem(renderer.get());  // set-up frames are not timed, nor drawn
    for (int i = 0; i < 60; ++i) FrameLoop::frame(1 / 60.f);
    // Timed as the player sees the level while driving: the start dialogs closed, the bus rolling.
    if (std::string error = startDriving(); !error.empty()) {
        state.SkipWithError(("the level cannot be driven: " + error).c_str());
        return;
    }
    FrameLoop::addSystem(renderer.get());
    if (gatherScene(*SceneManager::active()).cameras.empty()) {
        state.SkipWithError("the level has no camera yet");
    } else {
        QualitySettings::setLevel(static_cast<int>(state.range(1)));
        measure(state, *renderer);
    }
    SceneManager::unloadAll();
    QualitySettings::reset();
    Prefs::close();
    Log::setEcho(true);
}
BENCHMARK(BM_RenderLevel)
    ->ArgNames({"mode", "quality"})
    ->Args({1, 3})
    ->Args({1, 4})
    ->Args({2, 3})
    ->Args({2, 4})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);
}  // namespace
