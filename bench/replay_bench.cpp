// Replays: the world digest of the city level after a frame, and the whole headless check of a bot's recorded
// level, with the file's size per minute of play.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/autoplay/autoplay.h"
#include "app/open_content.h"
#include "app/replay/replay_file.h"
#include "app/replay/world_digest.h"
#include "app/runner/runner.h"
#include "engine/physics/physics.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/ui_system.h"
#include "game/shared/run_wide.h"

namespace {

// Times the digest alone: the level is loaded and played before the loop, and no frame runs inside
// it, so every iteration digests the same world state.
void WorldDigestOfTheCityLevel(benchmark::State& state) {
    engine::FrameLoop::resetForTests();
    resetRunWideValues();
    if (!app::openGameContent(BUSLINE_CONTENT_DIR)) return state.SkipWithError("no content");
    engine::ui::install();
    engine::Physics::install();
    if (!engine::SceneManager::loadNow(engine::SceneManager::indexOf("GameScene")))
        return state.SkipWithError("the city level did not load");
    // Sixty frames of 1/60 s play one second, so the digest covers a level already under way
    // rather than one just loaded.
    for (int i = 0; i < 60; ++i) engine::FrameLoop::frame(1 / 60.0f);
    for (auto _ : state) benchmark::DoNotOptimize(app::replay::worldDigest(*engine::SceneManager::active()));
    engine::SceneManager::unloadAll();
    engine::FrameLoop::resetForTests();
    resetRunWideValues();
}
BENCHMARK(WorldDigestOfTheCityLevel)->Unit(benchmark::kMicrosecond);

/// The bot plays city level `range(0)` once, recorded; each iteration checks the recording headless.
void CheckOfARecordedBotLevel(benchmark::State& state) {
    // The process id in the name keeps two bench processes running at once from writing the same
    // recording.
    const auto file =
        std::filesystem::temp_directory_path() / ("busline-bench-" + std::to_string(getpid()) + ".blreplay");
    app::RunOptions run;
    run.content = BUSLINE_CONTENT_DIR;
    run.prefs = app::RunOptions::Store::Memory;
    run.record = file;
    app::AutoplayOptions play;
    play.level = static_cast<int>(state.range(0));
    engine::FrameLoop::resetForTests();
    resetRunWideValues();
    // The bot's run happens once, before the timed loop, and writes the recording to `run.record`.
    // Any result but 0 ends the benchmark, since there would be no won level to check.
    if (app::runAutoplay(play, run) != 0) return state.SkipWithError("the bot did not win the level");
    auto replay = std::make_shared<app::replay::Replay>();
    std::string error;
    if (!app::replay::readFile(file, *replay, error)) return state.SkipWithError(error.c_str());
    app::RunOptions check;
    check.content = BUSLINE_CONTENT_DIR;
    check.prefs = app::RunOptions::Store::Memory;
    // Scene and seed come from the recording's own start, so the check begins where the recorded
    // run began.
    check.scene = replay->start.scene;
    check.seed = replay->start.seed;
    check.replay = replay;
    check.check = true;
    for (auto _ : state) {
        // Each check needs the same starting state as the recorded run, so both resets are
        // repeated per iteration and their cost is part of the measured time.
        engine::FrameLoop::resetForTests();
        resetRunWideValues();
        if (app::runHeadless(check) != 0) return state.SkipWithError("the check found a difference");
    }
    // Play time is the sum of the recorded frame times, not the time the check took. A file of
    // 300,000 bytes covering 120 s of play gives 300,000 * 60 / 120 = 150,000 bytes per minute.
    // The size has to be read before the file is removed below.
    double seconds = 0;
    for (const auto& f : replay->frames) seconds += f.dt;
    state.counters["frames"] = static_cast<double>(replay->frames.size());
    state.counters["bytes_per_minute"] = static_cast<double>(std::filesystem::file_size(file)) * 60 / seconds;
    std::filesystem::remove(file);
    engine::FrameLoop::resetForTests();
    resetRunWideValues();
}
// The count is fixed at two because one iteration replays a whole level; otherwise the library
// would choose the count from the elapsed time.
BENCHMARK(CheckOfARecordedBotLevel)->ArgName("level")->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
