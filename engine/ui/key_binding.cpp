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
    t.field("key", &KeyBinding::key, "key name: space, escape, f9, up, a, ...");
    t.field("step", &KeyBinding::step, "sliders: value change at each press");
    t.field("rate", &KeyBinding::rate, "sliders: value change while held", "1/s");
}

void KeyBinding::poll(float dt) {
    Widget* widget = object().getComponent<Widget>();
    if (!widget) {
        sceneError("KeyBinding", "key", object().path(), "no button, slider or joystick on this object; the key does nothing");
        return;
    }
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
    if (key.empty()) check.problem("key", "is empty; name the key that drives this control");
    if (!object().getComponent<Widget>())
        check.problem("key", "needs a button, slider or joystick on the same object to drive");
}

BUSLINE_REGISTER(KeyBinding)

}  // namespace engine::ui
