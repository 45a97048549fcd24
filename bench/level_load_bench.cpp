// Reading a level's scene file from the content folder: the JSON, every object and component of the level and
// its prefabs, the fields and the assets they name. Cold clears the asset cache first (a level entered straight
// from the process start, its pictures decoded); warm keeps it (the level played again).
//
//   build/bench/busline_bench --benchmark_filter=LevelSceneLoad
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/scene/content.h"

namespace {

const char* const kLevelFiles[] = {"scenes/game_scene.json", "scenes/desert_scene.json"};

void BM_LevelSceneLoad(benchmark::State& state) {
    engine::Log::setEcho(false);
    std::vector<engine::ContentProblem> problems;
    if (!engine::openContent(BUSLINE_CONTENT_DIR, problems)) {
        state.SkipWithError("the content folder did not open");
        return;
    }
    const std::string file = kLevelFiles[state.range(0)];
    const bool cold = state.range(1) != 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            engine::Assets::clearCache();
            state.ResumeTiming();
        }
        problems.clear();
        auto scene = engine::readSceneFile(file, "Level", problems);
        if (!scene) state.SkipWithError("the level scene did not load");
        state.PauseTiming();
        scene.reset();  // a scene's teardown is not its load
        state.ResumeTiming();
    }
    state.SetLabel(file + (cold ? ", cold" : ", warm"));
}
BENCHMARK(BM_LevelSceneLoad)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace
