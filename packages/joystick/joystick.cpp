// Joystick: finger or arrow keys to stick, stick to axes and knob.
#include "packages/joystick/joystick.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "engine/input/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"

namespace packages {

using engine::Input;

// Turns a finger position or four keys into a stick vector and passes it to two input axes and an
// optional knob. Pointer calls go through follow, which scales the position to the widget, while
// pollKeys builds the vector from the keys; both end in set, which writes stick, axes and knob
// together. onEnable has to come first, as it builds the source name under which set feeds the
// axes.
void Joystick::describe(engine::TypeBuilder<Joystick>& t) {
    describeWidget(t);
    t.field("horizontalAxis", &Joystick::horizontalAxis, "axis fed with the stick's x");
    t.field("verticalAxis", &Joystick::verticalAxis, "axis fed with the stick's y (up positive)");
    t.field("knob", &Joystick::knob, "optional child moved to show the stick");
    t.field("keyLeft", &Joystick::keyLeft, "key that pushes the stick left; empty: none");
    t.field("keyRight", &Joystick::keyRight, "key that pushes the stick right; empty: none");
    t.field("keyUp", &Joystick::keyUp, "key that pushes the stick up; empty: none");
    t.field("keyDown", &Joystick::keyDown, "key that pushes the stick down; empty: none");
}

// The object's path keeps joysticks at different paths apart when they feed the same axis.
void Joystick::onEnable() { source_ = "joystick " + object().path(); }

void Joystick::onDisable() {
    // Cleared here because a release may not arrive once the widget is disabled, and a leftover
    // true would keep pollKeys from reading the keys later.
    held_ = false;
    set({0, 0});
}

void Joystick::pointerDown(glm::vec2 position) {
    held_ = true;
    follow(position);
}

void Joystick::pointerDrag(glm::vec2 position) { follow(position); }

void Joystick::pointerUp(glm::vec2) {
    held_ = false;
    set({0, 0});
}

void Joystick::pollKeys(float) {
    if (held_) return;  // a finger on the stick outranks the keys
    // Each key counts 1 or 0, so opposite keys cancel out; an empty name counts as not held
    // without asking Input.
    auto held = [](const std::string& key) { return !key.empty() && Input::key(key) ? 1.0f : 0.0f; };
    set({held(keyRight) - held(keyLeft), held(keyUp) - held(keyDown)});
}

void Joystick::follow(glm::vec2 position) {
    engine::ui::Rect r = screenRect();
    // An area without size would make the division below meaningless, so the stick keeps its last
    // position.
    if (r.empty()) return;
    // The offset is measured in half sizes: in a 200 by 200 area centred on (300, 300), a finger
    // at (350, 300) gives (0.5, 0).
    glm::vec2 d = (position - r.centre()) / (r.size * 0.5f);
    d.y = -d.y;  // screen y points down, the stick's up is positive
    // Holds the stick to the unit circle but keeps its direction: (3, 4) becomes (0.6, 0.8).
    // Shorter vectors pass unchanged, so a zero vector never reaches normalize.
    if (glm::length(d) > 1) d = glm::normalize(d);
    set(d);
}

void Joystick::set(glm::vec2 stick) {
    stick_ = stick;
    Input::setAxisSource(horizontalAxis, source_, stick.x);
    Input::setAxisSource(verticalAxis, source_, stick.y);
    engine::Object* k = knob.get();
    auto* rt = k ? k->getComponent<engine::ui::RectTransform>() : nullptr;
    glm::vec2 pixels = engine::ui::pixelsPerUnit(object());
    // The axes are already fed at this point; without a usable knob or scale, just the drawing is
    // skipped.
    if (!rt || pixels.x <= 0 || pixels.y <= 0) return;
    // Converts screen pixels to layout units: full deflection in an area 200 pixels wide, at 2
    // pixels per unit, moves the knob by 50.
    rt->anchoredPosition = stick * (screenRect().size * 0.5f) / pixels;
}

void Joystick::validate(engine::SceneCheck& check) const {
    Widget::validate(check);
    if (horizontalAxis.empty()) check.problem("horizontalAxis", "is empty; name the axis the stick's x feeds");
    if (verticalAxis.empty()) check.problem("verticalAxis", "is empty; name the axis the stick's y feeds");
    if (engine::Object* k = knob.get()) {
        if (k->parent() != &object()) check.problem("knob", k->path() + " must be a child of the joystick");
        if (!k->getComponent<engine::ui::RectTransform>()) check.problem("knob", k->path() + " has no RectTransform");
    }
}

BUSLINE_REGISTER(Joystick)

}  // namespace packages
