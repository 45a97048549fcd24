// LoadGameScene: the key is read when the load begins, not at creation.
#include "game/menus/load/load_game_scene.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/menu_actions.h"
#include "game/shared/saved_keys.h"

namespace {
/// From the loading screen's creation to the start of the level's load, scaled s (docs/menus.md, "Loaders").
constexpr double kLoadDelay = 0.3;
}  // namespace

void LoadGameScene::describe(engine::TypeBuilder<LoadGameScene>& t) {
    t.field("_loadingImage", &LoadGameScene::_loadingImage, "the progress bar, filled 0..1");
    t.op("StartLoad", &LoadGameScene::StartLoad);
}

void LoadGameScene::awake() { startRoutine(delayedStart()); }

void LoadGameScene::validate(engine::SceneCheck& check) const {
    menus::require(check, _loadingImage, "_loadingImage", "the progress bar, an Image");
}

// Runs once per creation. StartLoad is also a registered operation, so a binding can begin the
// load without this wait.
engine::Routine LoadGameScene::delayedStart() {
    co_await engine::seconds(kLoadDelay);
    StartLoad();
}

// Has no guard of its own: each call starts another follow routine, which reads the key again and
// requests its own load.
void LoadGameScene::StartLoad() { startRoutine(follow()); }

engine::Routine LoadGameScene::follow() {
    // Read after the wait, so a name saved during those 0.3 s still counts.
    const std::string name = engine::Prefs::getString(keys::LevelName, keys::LevelNameDefault);
    auto load = engine::SceneManager::loadSceneAsync(name);
    // An unknown name shows up as failed straight after the request, so the routine ends before it
    // touches the bar.
    if (load->failed) {
        engine::Log::error("LoadGameScene on " + object().path() + ": the saved \"" + std::string(keys::LevelName) +
                           "\" is \"" + name + "\", which names no scene of the build list; the loading screen stays");
        co_return;
    }
    // Testing failed as well as isDone ends the loop for a load that breaks off later and would
    // never be done.
    while (!load->isDone && !load->failed) {
        // The bar is optional to the load: without it the loop still follows the load to its end.
        if (_loadingImage)
            _loadingImage->setFillAmount(load->progress);
        else
            missing("_loadingImage");
        co_await engine::nextFrame();
    }
}
BUSLINE_REGISTER(LoadGameScene)
