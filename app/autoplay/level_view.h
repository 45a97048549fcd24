// What the bot sees of a level scene: the controls and dialogs a player sees (through the components that own
// them), the bus it drives, and the buttons it presses, found by the operation each button runs.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/value.h"

namespace engine {
class Object;
class Scene;
}  // namespace engine
namespace splines {
class TrainController;
}
class BusWorking;
class GameCompleteScript;
class GameControl;
class LevelManager;

namespace app::autoplay {

struct LevelView {
    engine::Handle<GameControl> controls;
    engine::Handle<GameCompleteScript> end;
    engine::Handle<LevelManager> levels;
    engine::Handle<BusWorking> bus;  ///< on the bus being driven
    engine::Handle<splines::TrainController> train;
    float busLength = 0;  ///< m, the bus's body from front to back

    /// The view of the active level scene, once its level has been set up (the objective is shown or gone and
    /// the bus is on its road); otherwise empty, with `why` saying what is missing.
    static LevelView of(engine::Scene& scene, std::string& why);
    /// Whether every part is still there (a scene change empties them).
    bool alive() const;
};

/// Whether an object is shown on screen (its reference set and active in the hierarchy).
bool shown(const engine::ObjectRef& o);

/// The first object at or under `root` whose button runs `operation` on click or on press; nullptr if none.
engine::Object* buttonFor(engine::Object* root, std::string_view operation);

}  // namespace app::autoplay
