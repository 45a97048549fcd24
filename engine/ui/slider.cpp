// Slider values, their picture (fill and handle anchors) and the mapping between screen points and values.
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

// Keeps a number in a range, shows it through the anchors of the fill and handle objects, and
// turns presses and keys into new values. Pointer, nudge and key input all end in setValue and so
// in assign, which constrains the value, drops it if nothing changed, stores it, moves the picture
// and then notifies. valueAt and positionOf are the two directions of one mapping and must agree
// on the axis and its sense.
void Slider::describe(TypeBuilder<Slider>& t) {
    describeWidget(t);
    t.field("minValue", &Slider::minValue_, "low end of the range");
    t.field("maxValue", &Slider::maxValue_, "high end of the range");
    t.field("value", &Slider::value_, "current value, inside the range");
    t.field("wholeNumbers", &Slider::wholeNumbers, "values round to whole numbers");
    t.field("direction", &Slider::direction, "LeftToRight, RightToLeft, BottomToTop or TopToBottom");
    t.field("fillRect", &Slider::fillRect, "optional object stretched from the start to the value");
    t.field("handleRect", &Slider::handleRect, "optional object placed at the value");
    t.field("onValueChanged", &Slider::onValueChanged, "runs with the new value (\"$value\") when it changes");
    t.field("onPointerDown", &Slider::onPointerDown, "runs when the slider is grabbed");
    t.field("onPointerUp", &Slider::onPointerUp, "runs when the slider is let go");
    t.op("SetValue", &Slider::setValue);
}

namespace {
struct Axis {
    int index;        // 0: x, 1: y
    bool increasing;  // the screen coordinate grows with the value (screen y points down)
};
// Screen y points down, so BottomToTop is the decreasing case on y: a higher value has a smaller
// y.
Axis axisOf(Direction d) {
    switch (d) {
        case Direction::LeftToRight:
            return {0, true};
        case Direction::RightToLeft:
            return {0, false};
        case Direction::BottomToTop:
            return {1, false};
        case Direction::TopToBottom:
            return {1, true};
    }
    return {0, true};
}
}  // namespace

// An unknown name acts as LeftToRight, so the slider keeps working; validate reports the name.
Direction Slider::directionKind() const { return parseName(kDirections, direction).value_or(Direction::LeftToRight); }

float Slider::inRange(float v) const {
    // The ends are sorted first because std::clamp is undefined when its low bound is above its
    // high one, and nothing here stops minValue_ from exceeding maxValue_.
    return std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

float Slider::constrain(float v) const { return wholeNumbers ? std::round(inRange(v)) : inRange(v); }

void Slider::assign(float v, bool notify) {
    // NaN compares unequal to everything, so it would get past the unchanged test below and be
    // stored.
    if (std::isnan(v)) {
        Log::error(object().path() + " Slider: a value that is not a number was refused; the value stays " +
                   formatFloat(value_));
        return;
    }
    float next = constrain(v);
    // Compared after constraining: on a 0..1 slider already at 1, setting 1.5 gives 1 again and
    // runs no bindings.
    if (next == value_) return;
    // The value and the picture are updated before the bindings run, so a handler that reads the
    // slider sees the new state.
    value_ = next;
    showValue();
    if (notify) invokeBindings(onValueChanged, value_);
}

void Slider::setValue(float v) { assign(v, true); }
void Slider::setValueWithoutNotify(float v) { assign(v, false); }

void Slider::setMinValue(float v) {
    minValue_ = v;
    setValue(value_);
}

void Slider::setMaxValue(float v) {
    maxValue_ = v;
    setValue(value_);
}

float Slider::normalizedValue() const {
    // Equal ends would divide by zero. Reversed ends still work: from 10 to 0, a value of 7.5
    // gives 0.25.
    if (maxValue_ == minValue_) return 0;
    return std::clamp((value_ - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::showValue() {
    Axis axis = axisOf(directionKind());
    float n = normalizedValue();
    // Anchors are in layout space, y up: "increasing" in screen terms is the reverse along y.
    bool fromLow = axis.index == 0 ? axis.increasing : !axis.increasing;
    if (Object* fill = fillRect.get())
        if (auto* rt = fill->getComponent<RectTransform>()) {
            // Only the anchors along the slider's axis change. At 0.25 a LeftToRight fill spans 0
            // to 0.25 and a RightToLeft one 0.75 to 1.
            rt->anchorMin[axis.index] = fromLow ? 0 : 1 - n;
            rt->anchorMax[axis.index] = fromLow ? n : 1;
        }
    // Both anchors get the same number, so the handle has no anchor span along the axis and its
    // length there comes from sizeDelta alone.
    if (Object* handle = handleRect.get())
        if (auto* rt = handle->getComponent<RectTransform>())
            rt->anchorMin[axis.index] = rt->anchorMax[axis.index] = fromLow ? n : 1 - n;
}

float Slider::valueAt(glm::vec2 p) const {
    Rect r = screenRect();
    // Without an area there is nothing to divide by; returning the current value makes such a
    // press change nothing.
    if (r.empty()) return value_;
    Axis axis = axisOf(directionKind());
    // With a left edge at 100 and a width of 200, a press at x 150 gives 0.25, or 0.75 for
    // RightToLeft; on a range of 0..10 that reads 2.5 or 7.5.
    double t = (double(p[axis.index]) - r.min[axis.index]) / r.size[axis.index];
    if (!axis.increasing) t = 1 - t;
    t = std::clamp(t, 0.0, 1.0);
    double v = minValue_ + (double(maxValue_) - minValue_) * t;
    // Read to 1/10000 of the range's order of magnitude: finer than any screen's pixels, and coarse enough that
    // a press at positionOf(0.3) reads 0.3 itself rather than a neighbour a few bits away.
    double span = std::fabs(double(maxValue_) - minValue_);
    if (!wholeNumbers && span > 0) {
        // A span of 50 has the magnitude 10 and so a grain of 0.001; a span of 1 has 0.0001. The
        // test for a span above zero keeps log10 away from 0.
        double grain = std::pow(10.0, std::floor(std::log10(span))) * 1e-4;
        v = std::round(v / grain) * grain;
    }
    // Rounding to the grain can step past an end that is no multiple of it: with a range of
    // 0..1.00007 the top reads 1.0001 and is clamped back here.
    return constrain(static_cast<float>(v));
}

glm::vec2 Slider::positionOf(float v) const {
    Rect r = screenRect();
    // Starting from the centre keeps the point on the middle line across the slider; only the
    // coordinate along the axis is replaced.
    glm::vec2 p = r.centre();
    if (r.empty()) return p;
    Axis axis = axisOf(directionKind());
    float n = maxValue_ == minValue_ ? 0 : std::clamp((constrain(v) - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
    // For 2.5 in 0..10 on a rectangle from x 100 to 300, this gives 150 for LeftToRight and 250
    // for RightToLeft.
    p[axis.index] =
        axis.increasing ? r.min[axis.index] + n * r.size[axis.index] : r.max()[axis.index] - n * r.size[axis.index];
    return p;
}

void Slider::awake() {
    // Written directly and not through assign, so waking runs no onValueChanged, and the picture
    // is set even when the value was already right.
    value_ = constrain(value_);
    showValue();
}

void Slider::pointerDown(glm::vec2 position) {
    invokeBindings(onPointerDown, ObjectRef(&object()));
    // Asked after the bindings have run, because one of them may have changed whether the slider
    // takes input.
    if (acceptsInput()) setValue(valueAt(position));
}

void Slider::pointerDrag(glm::vec2 position) { setValue(valueAt(position)); }

void Slider::pointerUp(glm::vec2) { invokeBindings(onPointerUp, ObjectRef(&object())); }

bool Slider::nudge(int direction) {
    const Direction d = directionKind();
    // Vertical sliders refuse before any binding runs, so a refused nudge has no effect.
    if (d != Direction::LeftToRight && d != Direction::RightToLeft) return false;
    const float by =
        (maxValue_ - minValue_) / 10 * static_cast<float>(d == Direction::LeftToRight ? direction : -direction);
    // Press, change and release run in the order of a finger's touch, so handlers that pair
    // grabbing with letting go see a whole gesture.
    invokeBindings(onPointerDown, ObjectRef(&object()));
    setValue(value_ + by);
    invokeBindings(onPointerUp, ObjectRef(&object()));
    return true;
}

void Slider::keyDown(const KeyBinding& key) {
    invokeBindings(onPointerDown, ObjectRef(&object()));
    // The target is kept unrounded even when the value is rounded, so keyHeld can go on from the
    // exact sum.
    keyTarget_ = inRange(value_ + key.step);
    if (acceptsInput()) setValue(keyTarget_);
}

void Slider::keyHeld(const KeyBinding& key, float dt) {
    // Start over from the value when something else moved it (a station stop zeroes the throttle).
    if (constrain(keyTarget_) != value_) keyTarget_ = value_;
    // On a whole-number slider at 3, a rate of 2 with a dt of 0.1 moves the target to 3.2, 3.4 and
    // 3.6, where the value becomes 4; adding to value_ itself would round back to 3 each frame.
    // Clamping the target stops it from running on past an end, so a key the other way acts at
    // once.
    keyTarget_ = inRange(keyTarget_ + key.rate * dt);
    setValue(keyTarget_);
}

void Slider::keyUp(const KeyBinding&) { invokeBindings(onPointerUp, ObjectRef(&object())); }

void Slider::validate(SceneCheck& check) const {
    Widget::validate(check);
    if (minValue_ > maxValue_)
        check.problem("minValue", "is " + formatFloat(minValue_) + ", above maxValue " + formatFloat(maxValue_));
    if (!parseName(kDirections, direction))
        check.problem("direction", "is \"" + direction + "\"; expected " + allowedNames(kDirections));
    // An unset reference is fine, as both are optional. An object without a RectTransform is
    // reported because showValue skips it silently.
    for (auto [field, ref] : {std::pair{"fillRect", &fillRect}, std::pair{"handleRect", &handleRect}})
        if (Object* o = ref->get(); o && !o->getComponent<RectTransform>())
            check.problem(field, o->path() + " has no RectTransform to move");
}

BUSLINE_REGISTER(Slider)

}  // namespace engine::ui
