// The on-screen joystick: a finger pressed inside its area pushes the stick toward the finger (full deflection at
// the area's edge) and the stick springs back to the centre on release. The arrow keys push it the same way
// while no finger holds it. The stick feeds two engine axes ("Horizontal", "Vertical", each -1..1, up positive),
// which the orbit camera reads.
#pragma once
#include <string>

#include "engine/core/value.h"
#include "engine/ui/widget.h"

namespace packages {

class Joystick : public engine::ui::Widget {
    BUSLINE_COMPONENT(Joystick)
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    engine::ObjectRef knob;  ///< optional child with a RectTransform, moved to show the stick
    std::string keyLeft = "left";
    std::string keyRight = "right";
    std::string keyUp = "up";
    std::string keyDown = "down";

    /// The stick: x right, y up, each -1..1, length at most 1.
    glm::vec2 stick() const { return stick_; }

    void onEnable() override;
    void onDisable() override;
    void pointerDown(glm::vec2 position) override;
    void pointerDrag(glm::vec2 position) override;
    void pointerUp(glm::vec2 position) override;
    void pollKeys(float dt) override;
    bool readsKey(std::string_view key) const override {
        return key == keyLeft || key == keyRight || key == keyUp || key == keyDown;
    }
    /// A stick is dragged, not pressed: the focus passes it by.
    bool takesFocus() const override { return false; }
    void validate(engine::SceneCheck& check) const override;

private:
    void follow(glm::vec2 position);
    void set(glm::vec2 stick);

    glm::vec2 stick_{0, 0};
    bool held_ = false;
    std::string source_;  // this joystick's name among the axes' sources
};

}  // namespace packages
