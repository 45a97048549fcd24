// The level's end, read from the game's level end component and the saved keys.
#include "app/replay/level_end.h"

#include <map>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "game/driving/game_complete_script.h"
#include "game/shared/constants.h"
#include "game/shared/saved_keys.h"

namespace app::replay {

engine::Handle<GameCompleteScript> levelEndOf(const engine::Scene& scene) {
    GameCompleteScript* found = nullptr;
    scene.forEachObject([&](engine::Object& o) {
        if (!found) found = o.getComponent<GameCompleteScript>();
    });
    return found;
}

Outcome outcomeOf(const engine::Handle<GameCompleteScript>& end) {
    if (!end || !end->done) return Outcome::Unfinished;
    // Only a win sets the level-over flag; a loss ends the level without it.
    return Constants::LevelOver ? Outcome::Complete : Outcome::Fail;
}

End endNow(const Start& start, Outcome outcome) {
    End e;
    e.outcome = outcome;
    e.gameSeconds = engine::Time::time() - start.clock.time;
    e.cash = engine::Prefs::getInt(keys::cash);
    std::map<std::string, engine::PrefValue, std::less<>> before(start.keys.begin(), start.keys.end());
    for (auto& [key, value] : engine::Prefs::all())
        if (auto it = before.find(key); it == before.end() || it->second != value) e.written.emplace_back(key, value);
    return e;
}

}  // namespace app::replay
