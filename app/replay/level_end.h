// What a replay needs to know of the game: which scenes play a level, and how a level stands.
#pragma once
#include "app/replay/replay.h"
#include "engine/core/handle.h"

namespace engine {
class Scene;
}
class GameCompleteScript;

namespace app::replay {

/// The scene's level end component; empty when the scene plays no level.
engine::Handle<GameCompleteScript> levelEndOf(const engine::Scene& scene);
/// Unfinished until the level ended; then complete or fail.
Outcome outcomeOf(const engine::Handle<GameCompleteScript>& end);
/// The end as it stands now, for a level that began with `start`.
End endNow(const Start& start, Outcome outcome);

}  // namespace app::replay
