// GameCompleteScript: the win and loss sequences and the delayed fail.
#include "game/driving/game_complete_script.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/shared/constants.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"

namespace {
/// From a failing hit (the armed walker's fall over) to the fail dialog, scaled s (docs/driving.md, "Timings").
constexpr double kFailDelay = 1.2;
}  // namespace

void GameCompleteScript::describe(engine::TypeBuilder<GameCompleteScript>& t) {
    t.field("LevelCompDialog", &GameCompleteScript::LevelCompDialog, "level complete dialog");
    t.field("LevelFailDialog", &GameCompleteScript::LevelFailDialog, "level failed dialog");
    t.field("RateUsDialoge", &GameCompleteScript::RateUsDialoge, "rate-us dialog");
    t.field("done", &GameCompleteScript::done, "code: the level has ended");
    t.field("sound", &GameCompleteScript::sound, "sound board");
    t.field("totalCashText", &GameCompleteScript::totalCashText, "shows the cash balance after the reward");
    t.field("TimeUpDialog", &GameCompleteScript::TimeUpDialog, "time-up dialog (the fail dialog serves instead)");
    t.field("reward", &GameCompleteScript::reward, "code: the cash the win paid");
    // LevelFail and gameFail carry no cause, so a loss bound through them leaves the cause line
    // empty unless a cause was set before. Code that knows the cause calls failBecause or
    // gameFailBecause.
    t.op("LevelComplete", &GameCompleteScript::LevelComplete);
    t.op("LevelFail", &GameCompleteScript::LevelFail);
    t.op("TimeUp", &GameCompleteScript::TimeUp);
    t.op("gameFail", &GameCompleteScript::gameFail);
}

void GameCompleteScript::start() {
    done = false;
    // Seeded only when the key is absent, so a count of 1 or the -1 of a player who agreed to rate
    // survives each new level.
    if (!engine::Prefs::hasKey(keys::rateuscounter)) engine::Prefs::setInt(keys::rateuscounter, 0);
}

void GameCompleteScript::show(const engine::ObjectRef& o, const char* field) {
    if (o)
        o->setActive(true);
    else
        missing(field);
}

void GameCompleteScript::silence() {
    if (sound)
        sound->pauseSounds(false);
    else
        missing("sound");
}

void GameCompleteScript::LevelComplete() {
    if (done) return;
    // Set before anything is paid, so a second call cannot add the reward or advance the level
    // twice.
    done = true;
    engine::Time::setTimeScale(0);
    engine::Log::info("level complete");
    Constants::LevelOver = true;

    // The draw leaves out its upper end, so the reward runs from 500 + 1100 = 1600 to 999 + 1100 =
    // 2099.
    reward = engine::Random::range(kRewardDrawMin, kRewardDrawMax) + kRewardBase;
    int cash = engine::Prefs::getInt(keys::cash) + reward;
    engine::Prefs::setInt(keys::cash, cash);
    if (totalCashText)
        totalCashText->setText(std::to_string(cash));
    else
        missing("totalCashText");
    show(LevelCompDialog, "LevelCompDialog");

    // Winning level 3 saves 4 and unlocks 4 in the current mode. Winning level 10 saves 1 and
    // unlocks nothing.
    int level = engine::Prefs::getInt(keys::levelno);
    if (level == kLevelsPerMode) {
        engine::Prefs::setInt(keys::levelno, 1);
    } else {
        engine::Prefs::setInt(keys::levelno, level + 1);
        engine::Prefs::setInt(keys::levelUnlock(engine::Prefs::getInt(keys::ModeNo), level + 1), 1);
    }
    silence();

    // Asks on every second win: 0 becomes 1 and is saved, then 1 becomes 2, which shows the dialog
    // and saves 0. This block stays last because its early return would skip whatever followed it.
    int asked = engine::Prefs::getInt(keys::rateuscounter);
    if (asked == -1) return;  // the player agreed to rate: never again
    if (++asked == 2) {
        engine::Prefs::setInt(keys::rateuscounter, 0);
        show(RateUsDialoge, "RateUsDialoge");
    } else {
        engine::Prefs::setInt(keys::rateuscounter, asked);
    }
}

// The shared end of every loss. Showing the dialog lets FailCauseLine read cause, so callers set
// it first. Unlike a win, it leaves the cash, the saved level and Constants::LevelOver as they
// are.
void GameCompleteScript::lose(const char* logLine) {
    if (done) return;
    engine::Log::info(logLine);
    show(LevelFailDialog, "LevelFailDialog");
    engine::Time::setTimeScale(0);
    done = true;
    silence();
}

void GameCompleteScript::LevelFail() { lose("level Fail"); }

void GameCompleteScript::TimeUp() {
    // Guarded here as well as in lose, which would refuse the second loss but only after the cause
    // had been overwritten.
    if (!done) cause = FailCause::TimeUp;
    lose("Time up");
}

void GameCompleteScript::failBecause(FailCause why) {
    if (!done) cause = why;  // a later loss must not rewrite the dialog that is showing
    LevelFail();
}

void GameCompleteScript::gameFail() { gameFailBecause(FailCause::Unknown); }

void GameCompleteScript::gameFailBecause(FailCause why) { startRoutine(failSoon(why)); }

// Each failing hit starts its own wait. The first to finish ends the level and failBecause ignores
// the others; a win during the wait also stands, since done is then set.
engine::Routine GameCompleteScript::failSoon(FailCause why) {
    co_await engine::seconds(kFailDelay);
    failBecause(why);
}

BUSLINE_REGISTER(GameCompleteScript)
