// Timed fill: steps of 0.01 to 0.1 s, each adding its own length to the bar, so the load begins once the total
// reaches 1, between 1.0 and 1.1 s after creation.
#include "game/menus/load/timed_fill_loader.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene_check.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/menu_actions.h"

// Plays a timed bar and then requests the scene that the derived class names through targetScene.
// Creation starts the single routine fill, which holds the running total in a local, so nothing is
// shared between screens. The derived classes differ in their scene name alone.
void TimedFillLoader::awake() { startRoutine(fill()); }

void TimedFillLoader::validate(engine::SceneCheck& check) const {
    menus::require(check, _loadingImage, "_loadingImage", "the progress bar, an Image");
}

engine::Routine TimedFillLoader::fill() {
    float total = 0;
    while (true) {
        // Each step is both the amount added and the seconds waited, which keeps the bar's total
        // equal to the time asked for.
        const float step = engine::Random::range(0.01f, 0.1f);
        total += step;
        if (_loadingImage)
            _loadingImage->setFillAmount(total);
        else
            missing("_loadingImage");
        co_await engine::seconds(step);
        // Tested after the wait, so the full bar stays visible for its last step: 0.97 plus 0.08
        // gives 1.05, waits 0.08 s and leaves.
        if (total >= 1) break;
    }
    if (engine::SceneManager::loadSceneAsync(targetScene())->failed)
        engine::Log::error(std::string(typeName()) + " on " + object().path() + ": \"" + std::string(targetScene()) +
                           "\" names no scene of the build list; the loading screen stays");
}

// The bar's handle sits in the base class, so each concrete type registers it through the shared
// template.
void LoadGame::describe(engine::TypeBuilder<LoadGame>& t) { describeLoader(t); }
void LoadManager::describe(engine::TypeBuilder<LoadManager>& t) { describeLoader(t); }
void LoadMenu::describe(engine::TypeBuilder<LoadMenu>& t) { describeLoader(t); }
void LoadSelect::describe(engine::TypeBuilder<LoadSelect>& t) { describeLoader(t); }

BUSLINE_REGISTER(LoadGame)
BUSLINE_REGISTER(LoadManager)
BUSLINE_REGISTER(LoadMenu)
BUSLINE_REGISTER(LoadSelect)
