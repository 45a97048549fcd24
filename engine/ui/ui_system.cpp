// Pointer and key dispatch.
#include "engine/ui/ui_system.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/focus.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/key_map.h"
#include "engine/ui/widget.h"

namespace engine::ui {

void UiSystem::dispatchInput() {
    KeyMap::serveCapture();  // a key the settings wait for is theirs alone
    endHiddenPresses();
    for (const PointerEvent& e : Input::pointerEvents()) pointer(e);
    if (Scene* scene = SceneManager::active()) focus().update(*scene);
    pollKeys();
}

void UiSystem::endHiddenPresses() {
    // Press and release operations stay paired: a finger on a control that was hidden or disabled since (the
    // brake, when a station stop hides the controls) lets go of it, without a click.
    for (auto it = pressed_.begin(); it != pressed_.end();) {
        Widget* w = it->second.get();
        if (w && w->isActiveAndEnabled()) {
            ++it;
            continue;
        }
        it = pressed_.erase(it);
        if (w && !w->object().scene().ending()) w->pointerUp(w->screenRect().centre());
    }
}

void UiSystem::pointer(const PointerEvent& e) {
    // Each event looks at the scene anew: a bound operation of the previous event may have opened a dialog.
    Scene* scene = SceneManager::active();
    Widget* held = nullptr;
    if (auto it = pressed_.find(e.id); it != pressed_.end()) held = it->second.get();
    switch (e.kind) {
        case PointerEvent::Kind::Down: {
            focus().pointerUsed();
            // A second press of the same pointer without a release ends the first without a click.
            if (held) {
                pressed_.erase(e.id);
                if (held->isActiveAndEnabled()) held->pointerUp(e.position);
            }
            Widget* w = scene ? hitTest(*scene, e.position).widget : nullptr;
            if (w && w->acceptsInput()) {
                pressed_[e.id] = w;
                w->pointerDown(e.position);
            }
            break;
        }
        case PointerEvent::Kind::Move:
            if (held && held->acceptsInput()) held->pointerDrag(e.position);
            break;
        case PointerEvent::Kind::Up: {
            pressed_.erase(e.id);
            // A press that began always ends while the widget is shown, even if it stopped being interactable,
            // so paired press/release operations stay paired; the click needs an interactable widget.
            if (!held || !held->isActiveAndEnabled()) break;
            // What lies under the finger is decided before the release handlers change the screen.
            bool over = scene && hitTest(*scene, e.position).widget == held;
            held->pointerUp(e.position);
            if (over && held->acceptsInput()) held->pointerClick();
            break;
        }
    }
}

void UiSystem::findKeyReaders(const Scene& scene) {
    if (readersScene_ == &scene && readersVersion_ == scene.structureVersion()) return;
    readersScene_ = &scene;
    readersVersion_ = scene.structureVersion();
    bindings_.clear();
    widgets_.clear();
    scene.forEachObject([&](Object& o) {
        for (auto* k : o.getComponents<KeyBinding>()) bindings_.emplace_back(k);
        for (auto* w : o.getComponents<Widget>()) widgets_.emplace_back(w);
    });
}

void UiSystem::pollKeys() {
    Scene* scene = SceneManager::active();
    if (!scene) return;
    findKeyReaders(*scene);
    // Those shown when the keys are first looked at: a bound operation may show, hide or move objects while the
    // keys are handled, and what it shows takes its keys from the next frame.
    shownBindings_.clear();
    shownWidgets_.clear();
    for (auto& k : bindings_)
        if (k && k->object().activeInHierarchy()) shownBindings_.push_back(k);
    for (auto& w : widgets_)
        if (w && w->object().activeInHierarchy()) shownWidgets_.push_back(w);
    float dt = Time::unscaledDeltaTime();  // keys work in a paused game, like fingers
    for (auto& k : shownBindings_)
        if (k && k->isActiveAndEnabled()) k->poll(dt);
    for (auto& w : shownWidgets_)
        if (w && w->acceptsInput()) w->pollKeys(dt);
}

UiSystem& install() {
    static UiSystem system;
    FrameLoop::addSystem(&system);
    return system;
}

}  // namespace engine::ui
