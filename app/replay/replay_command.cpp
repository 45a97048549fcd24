// The replay command.
#include "app/replay/replay_command.h"

#include <cstdio>

#include "app/build_info.h"
#include "app/replay/content_hash.h"
#include "app/replay/replay_file.h"
#include "app/runner/runner.h"
#include "engine/core/log.h"

namespace app::replay {

int runReplay(const ReplayCommand& c, RunOptions run, PlayOptions window) {
    auto replay = std::make_shared<Replay>();
    std::string error;
    if (!readFile(c.file, *replay, error)) {
        engine::Log::error("replay: " + error);
        return 2;
    }
    if (std::string why = mismatch(*replay, gameVersion(), contentHash(run.content)); !why.empty()) {
        engine::Log::error("replay: " + c.file.string() + " is refused: " + why);
        return 2;
    }
    if (!c.check && !c.headless) {
        window.replay = replay;
        return play(window);
    }
    // The replay brings the rest of the run's start: its scene, its saved keys (in memory: a replay never
    // touches the player's store) and its random sequence.
    run.scene = replay->start.scene;
    run.prefs = RunOptions::Store::Memory;
    run.seed = replay->start.seed;
    if (!c.sizeGiven) {
        run.width = static_cast<int>(replay->start.input.screen.x);
        run.height = static_cast<int>(replay->start.input.screen.y);
    }
    run.replay = replay;
    run.check = c.check;
    const int code = runHeadless(run);
    if (code == 0 && c.check)
        std::fprintf(stderr, "replay: %s: %zu frames, %s after %.1f game s: the run matches its recording\n",
                     c.file.string().c_str(), replay->frames.size(), outcomeName(replay->end.outcome),
                     replay->end.gameSeconds);
    return code;
}

}  // namespace app::replay
