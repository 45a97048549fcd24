// DelaySceneLoader.
#include "game/menus/load/delay_scene_loader.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/scene/scene_manager.h"
#include "game/menus/menu_actions.h"

// Waits a set time and then asks for a scene by name. Creation and the timed Load both go through
// LoadSceneCor, whose routine ends in the plain Load, so both paths share one lookup and one error
// report. Load is overloaded, so each of its registrations needs a cast to pick the signature.
void DelaySceneLoader::describe(engine::TypeBuilder<DelaySceneLoader>& t) {
    t.field("delay", &DelaySceneLoader::delay, "wait before loading", "s");
    t.field("sceneName", &DelaySceneLoader::sceneName, "the scene to open, a name of the build list");
    t.op("Load", static_cast<void (DelaySceneLoader::*)()>(&DelaySceneLoader::Load));
    t.op("Load", static_cast<void (DelaySceneLoader::*)(float)>(&DelaySceneLoader::Load));
    t.op("LoadSceneCor", &DelaySceneLoader::LoadSceneCor);
}

void DelaySceneLoader::awake() { LoadSceneCor(delay); }

void DelaySceneLoader::validate(engine::SceneCheck& check) const {
    // Scenes open only by the names of the build list: a name outside it is a content fault, found before play.
    if (engine::SceneManager::indexOf(sceneName) < 0)
        check.problem("sceneName", "\"" + sceneName + "\" names no scene of the build list");
}

void DelaySceneLoader::Load() { menus::loadByName(*this, sceneName); }
void DelaySceneLoader::Load(float wait) { LoadSceneCor(wait); }
void DelaySceneLoader::LoadSceneCor(float wait) { startRoutine(loadAfter(wait)); }

engine::Routine DelaySceneLoader::loadAfter(float wait) {
    // Just an exact 0 skips the suspension; a wait of 0.5 passes through co_await before Load
    // runs.
    if (wait != 0) co_await engine::seconds(wait);
    Load();
}

BUSLINE_REGISTER(DelaySceneLoader)
