// The autoplay command: the keys a player's menu choices leave, the level scene of the mode, the bot, the summary.
#include "app/autoplay/autoplay.h"

#include <cstdio>
#include <string>

#include "app/autoplay/bot.h"
#include "app/runner/runner.h"
#include "engine/core/log.h"
#include "game/shared/game_mode.h"
#include "game/shared/saved_keys.h"

namespace app {

namespace {
/// The level scene of a mode, by its name in the build list.
const char* levelScene(GameMode mode) { return mode == GameMode::City ? "GameScene" : "DesertScene"; }
}  // namespace

int runAutoplay(const AutoplayOptions& play, RunOptions run) {
    const std::optional<GameMode> mode = gameModeFromNumber(play.mode);
    if (!mode) {
        engine::Log::error("--mode " + std::to_string(play.mode) + ": expected 1 (the city) or 2 (the desert)");
        return 2;
    }
    if (play.level < 1) {
        engine::Log::error("--level " + std::to_string(play.level) + ": expected a level from 1");
        return 2;
    }
    if (play.bus < 0) {
        engine::Log::error("--bus " + std::to_string(play.bus) + ": expected a bus from 0");
        return 2;
    }
    const int first = play.all ? 1 : play.level;
    run.scene = levelScene(*mode);
    // What the mode, bus and level selections write before the level scene opens.
    run.setPrefs.emplace_back(std::string(keys::ModeNo), modeNumber(*mode));
    run.setPrefs.emplace_back(std::string(keys::vehicle), play.bus);
    run.setPrefs.emplace_back(std::string(keys::levelno), first);

    autoplay::Bot bot(first, play.all ? 0 : 1, play.verbose);
    if (run.draw) bot.photograph(run.screenshotDir);
    int code = runHeadless(run, {&bot});

    bool allWon = !bot.results().empty();
    for (const autoplay::LevelResult& r : bot.results()) {
        allWon &= r.won;
        std::fprintf(stderr, "autoplay: mode %d, level %d, bus %d: %s, %.1f game s, cash %d, fuel left %.0f s\n",
                     play.mode, r.level, play.bus, r.result.empty() ? "unfinished" : r.result.c_str(), r.gameSeconds,
                     r.cash, double(r.fuelLeft));
    }
    if (bot.results().empty())
        std::fprintf(stderr, "autoplay: mode %d, level %d, bus %d: not played\n", play.mode, first, play.bus);
    if (code == 2) return 2;
    return code == 0 && allWon ? 0 : 1;
}

}  // namespace app
