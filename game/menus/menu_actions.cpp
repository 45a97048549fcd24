// The shared menu actions.
#include "game/menus/menu_actions.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "engine/scene/scene_manager.h"
#include "game/shared/sound_manager.h"

namespace {
/// Between two steps of a loading bar that follows a scene's load, scaled s (docs/menus.md, "Timings").
constexpr double kBarStepTime = 0.02;
}  // namespace

namespace menus {

// The screen is passed in so that an empty board is reported under the component that owns the
// field.
void click(const engine::Component& screen, const engine::Handle<SoundManager>& sound) {
    if (!sound) {
        screen.missing("sound");
        return;
    }
    sound->ButtonClickSound();
}

// Sets the scale outright instead of multiplying it, so a second press without a release stays at
// 0.8. releaseLook likewise writes 1, so these buttons are expected to have a normal scale of 1.
void pressLook(engine::Object* button) {
    if (button) button->transform().localScale = glm::vec3(0.8f);
}

void releaseLook(engine::Object* button) {
    if (button) button->transform().localScale = glm::vec3(1.0f);
}

void setShown(const engine::Component& screen, const engine::ObjectRef& object, std::string_view field, bool on) {
    if (!object) {
        screen.missing(field);
        return;
    }
    object->setActive(on);
}

bool shown(const engine::Component& screen, const engine::ObjectRef& object, std::string_view field) {
    // The result of missing serves as the answer too, so the caller goes on as if the object were
    // hidden.
    if (!object) return screen.missing(field);
    return object->activeSelf();
}

// Counts from the active scene: from index 2, an offset of -1 asks for index 1. The sum is passed
// on without a range check.
void loadRelative(int offset) { engine::SceneManager::loadScene(engine::SceneManager::activeIndex() + offset); }

bool loadByName(const engine::Component& screen, std::string_view sceneName) {
    if (engine::SceneManager::loadScene(sceneName)) return true;
    engine::Log::error(std::string(screen.typeName()) + " on " + screen.object().path() + ": \"" +
                       std::string(sceneName) + "\" names no scene of the build list; this screen stays");
    return false;
}

void require(engine::SceneCheck& check, const engine::HandleBase& ref, std::string_view field, std::string_view what) {
    if (!ref) check.problem(field, "empty; expected " + std::string(what));
}

// Each step handles one wait and one increment, then hands over to a newly started routine. From
// an empty bar that makes about 100 steps, or at least 2 s.
engine::Routine barLoadStep(engine::Component& screen, engine::Handle<engine::ui::Image> bar, int offset) {
    co_await engine::seconds(kBarStepTime);
    // Checked after the wait, since the bar may have gone while the step was suspended.
    if (!bar) {
        screen.missing("loadingbar");
        co_return;
    }
    if (bar->fillAmount() != 1.0f) {
        bar->setFillAmount(bar->fillAmount() + 0.01f);  // held at 1, so the steps end however the sum rounds
        screen.startRoutine(barLoadStep(screen, bar, offset));
        co_return;
    }
    // Ends other step chains on this screen before the load, so that they do not request it again.
    screen.stopAllRoutines();
    loadRelative(offset);
}

}  // namespace menus
