// GameCompleteScript: only the first end of a level counts.
#include "game/driving/game_complete_script.h"

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

void GameCompleteScript::describe(engine::TypeBuilder<GameCompleteScript>& t) {
    t.op("LevelComplete", &GameCompleteScript::LevelComplete);
    t.op("LevelFail", &GameCompleteScript::LevelFail);
}

void GameCompleteScript::LevelComplete() {
    if (done) return;
    done = true;
    engine::Time::setTimeScale(0);
    engine::Log::info("level complete");
}

void GameCompleteScript::LevelFail() {
    if (done) return;
    engine::Log::info("level Fail");
    engine::Time::setTimeScale(0);
    done = true;
}

engine::Routine GameCompleteScript::gameFail() {
    engine::Handle<GameCompleteScript> self = this;
    co_await engine::seconds(1.2);
    if (self) self->LevelFail();
}

BUSLINE_REGISTER(GameCompleteScript)
