// DelaySceneLoader.
#include "game/menus/load/delay_scene_loader.h"

#include "engine/core/reflection.h"
#include "game/menus/menu_actions.h"

void DelaySceneLoader::describe(engine::TypeBuilder<DelaySceneLoader>& t) {
    t.field("delay", &DelaySceneLoader::delay, "wait before loading", "s");
    t.field("sceneName", &DelaySceneLoader::sceneName, "the scene to open, a name of the build list");
    t.op("Load", static_cast<void (DelaySceneLoader::*)()>(&DelaySceneLoader::Load));
    t.op("Load", static_cast<void (DelaySceneLoader::*)(float)>(&DelaySceneLoader::Load));
    t.op("LoadSceneCor", &DelaySceneLoader::LoadSceneCor);
}

void DelaySceneLoader::awake() { LoadSceneCor(delay); }

void DelaySceneLoader::Load() { menus::loadByName(*this, sceneName); }
void DelaySceneLoader::Load(float wait) { LoadSceneCor(wait); }
void DelaySceneLoader::LoadSceneCor(float wait) { startRoutine(loadAfter(wait)); }

engine::Routine DelaySceneLoader::loadAfter(float wait) {
    if (wait != 0) co_await engine::seconds(wait);
    Load();
}

BUSLINE_REGISTER(DelaySceneLoader)
