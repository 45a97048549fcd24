// Key bindings: key down, held and up become the widget's key events.
#include "engine/ui/key_binding.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/input/input.h"
#include "engine/ui/reach.h"
#include "engine/ui/widget.h"

namespace engine::ui {

void KeyBinding::describe(TypeBuilder<KeyBinding>& t) {
    t.field("key", &KeyBinding::key, "key name: space, escape, f9, up, a, ... (a key no player rebinds)");
    t.field("action", &KeyBinding::action, "or an action of the key table, whose key the player may rebind");
    t.field("step", &KeyBinding::step, "sliders: value change at each press");
    t.field("rate", &KeyBinding::rate, "sliders: value change while held", "1/s");
}

std::string KeyBinding::boundKey() const { return action.empty() ? key : KeyMap::key(action); }

void KeyBinding::poll(float dt) {
    Widget* widget = object().getComponent<Widget>();
    if (!widget) {
        sceneError("KeyBinding", "key", object().path(),
                   "no button, slider or joystick on this object; the key does nothing");
        return;
    }
    const std::string key = boundKey();
    if (key.empty()) return;
    if (Input::keyDown(key)) {
        if (touchable(*widget, widget->screenRect().centre())) {
            held_ = true;
            widget->keyDown(*this);
        }
    } else if (held_ && Input::key(key) && widget->acceptsInput()) {
        widget->keyHeld(*this, dt);
    }
    // Down and up may fall in one frame: the press still counts, and ends at once.
    if (held_ && !Input::key(key)) {
        held_ = false;
        if (widget->isActiveAndEnabled()) widget->keyUp(*this);
    }
}

void KeyBinding::onDisable() {
    if (!held_) return;
    held_ = false;
    // Press and release operations stay paired: a brake held into a station stop, which hides the controls,
    // still lets go. A scene that is ending has nobody left to tell.
    if (object().scene().ending()) return;
    if (Widget* widget = object().getComponent<Widget>()) widget->pointerUp(widget->screenRect().centre());
}

void KeyBinding::validate(SceneCheck& check) const {
    if (action.empty() && key.empty()) check.problem("key", "is empty; name the key that drives this control");
    if (!action.empty() && !key.empty())
        check.problem("key", "is \"" + key + "\" beside the action \"" + action +
                                 "\"; the action's key is the player's choice, leave key empty");
    if (!action.empty() && !KeyMap::find(action)) {
        std::string known;
        for (const KeyAction& a : KeyMap::actions()) known += (known.empty() ? "" : ", ") + a.name;
        check.problem("action", "is \"" + action + "\", which is not in the key table (" + known + ")");
    }
    if (!object().getComponent<Widget>())
        check.problem("key", "needs a button, slider or joystick on the same object to drive");
}

BUSLINE_REGISTER(KeyBinding)

}  // namespace engine::ui
