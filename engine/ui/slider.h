// A slider: a value in a range, set by pressing and dragging along its rectangle (or by code, or by keys).
// Value changes stay inside the range and run onValueChanged with the new value as the event value; press and
// release run onPointerDown / onPointerUp with the slider's object. The optional fill and handle objects are
// re-anchored to show the value.
#pragma once
#include <string>

#include "engine/core/binding.h"
#include "engine/core/value.h"
#include "engine/ui/names.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Slider : public Widget {
    BUSLINE_COMPONENT(Slider)
public:
    bool wholeNumbers = false;  ///< values round to whole numbers
    std::string direction = "LeftToRight";
    ObjectRef fillRect;    ///< optional: stretched from the start to the value
    ObjectRef handleRect;  ///< optional: placed at the value
    Bindings onValueChanged;
    Bindings onPointerDown;
    Bindings onPointerUp;

    float value() const { return value_; }
    /// Sets the value, kept inside the range (rounded for whole numbers); runs onValueChanged when it changed.
    void setValue(float v);
    /// The same without running onValueChanged.
    void setValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    /// Changes an end of the range; a value now outside moves inside (and notifies).
    void setMinValue(float v);
    void setMaxValue(float v);
    /// Where the value lies in the range, 0..1.
    float normalizedValue() const;
    Direction directionKind() const;

    /// The value a press at this screen point (px) gives, read to 1/10000 of the range's order of magnitude.
    float valueAt(glm::vec2 position) const;
    /// The screen point (px) on the slider where a press gives this value (the input script slides there);
    /// values outside the range give the nearest end.
    glm::vec2 positionOf(float v) const;

    void awake() override;
    void pointerDown(glm::vec2 position) override;
    void pointerDrag(glm::vec2 position) override;
    void pointerUp(glm::vec2 position) override;
    /// Focused, Enter does nothing (a finger on the centre would jump the value); left and right move a tenth.
    bool takesEnter() const override { return false; }
    bool nudge(int direction) override;
    void keyDown(const KeyBinding& key) override;
    void keyHeld(const KeyBinding& key, float dt) override;
    void keyUp(const KeyBinding& key) override;
    void validate(SceneCheck& check) const override;

private:
    float inRange(float v) const;
    float constrain(float v) const;  // in range, and rounded for whole numbers
    void assign(float v, bool notify);
    void showValue();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    float keyTarget_ = 0;  // unrounded value a held key moves, so whole-number sliders move at the key's rate
};

}  // namespace engine::ui
