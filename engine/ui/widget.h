// The touchable part of the UI: a widget takes pointer presses, drags and releases that hit testing delivers
// (a finger, the mouse, the input script) and key presses that a KeyBinding on its object delivers.
// Buttons, sliders and the on-screen joystick are widgets.
#pragma once
#include <glm/vec2.hpp>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/reflection.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class KeyBinding;

class Widget : public Component {
public:
    bool interactable = true;  ///< false: the widget still covers what lies below but ignores every press

    /// Active in hierarchy, enabled and interactable.
    bool acceptsInput() const { return interactable && isActiveAndEnabled(); }
    void setInteractable(bool on) { interactable = on; }
    /// The widget's rectangle on the screen, px.
    Rect screenRect() const;

    // Pointer events, screen pixels. Press, drag and click come only while acceptsInput(); the release of a press
    // comes while the widget is active and enabled, so that press and release stay paired.
    virtual void pointerDown(glm::vec2 position) { (void)position; }
    /// The pointer moved while it holds this widget (wherever it is now).
    virtual void pointerDrag(glm::vec2 position) { (void)position; }
    virtual void pointerUp(glm::vec2 position) { (void)position; }
    /// Down and up both on this widget.
    virtual void pointerClick() {}

    /// A finger put down on the widget's centre, and lifted there with the click: what a key or Enter does.
    void press() { pointerDown(screenRect().centre()); }
    void release();

    // Focus (engine/ui/focus.h). Whether the widget takes the focus ring; whether Enter presses it.
    virtual bool takesFocus() const { return true; }
    virtual bool takesEnter() const { return true; }
    /// Left (-1) or right (+1) on the focused widget: true when it used the key itself (a slider's value).
    virtual bool nudge(int direction) {
        (void)direction;
        return false;
    }

    // Key events from a KeyBinding on the widget's object. By default a key is a finger on the widget's centre.
    virtual void keyDown(const KeyBinding& key);
    /// Every later frame while the key is held, with the real seconds of the frame.
    virtual void keyHeld(const KeyBinding& key, float dt) { (void)key, (void)dt; }
    virtual void keyUp(const KeyBinding& key);

    /// Once a frame, after the pointer events: widgets that read keys of their own (the joystick's arrows).
    virtual void pollKeys(float dt) { (void)dt; }
    /// Whether pollKeys reads this key (so the focus leaves it alone while the widget is shown).
    virtual bool readsKey(std::string_view key) const {
        (void)key;
        return false;
    }

    void validate(SceneCheck& check) const override;

protected:
    /// The fields and operations every widget type shares; call first in the type's describe.
    template <class T>
    static void describeWidget(TypeBuilder<T>& t) {
        t.template field<bool>("interactable", &Widget::interactable, "false: covers what is below, ignores presses");
        t.op("SetInteractable", &Widget::setInteractable);
    }
};

}  // namespace engine::ui
