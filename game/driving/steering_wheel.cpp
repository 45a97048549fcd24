// SteeringWheel: the wheel's rotation follows the slider's place between its ends, every frame after the controls
// have moved it (also while it glides back to the centre).
#include "game/driving/steering_wheel.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

void SteeringWheel::describe(engine::TypeBuilder<SteeringWheel>& t) {
    t.field("slider", &SteeringWheel::slider, "the junction slider the wheel follows");
    t.field("turn", &SteeringWheel::turn, "turn about the wheel's own y axis at either end of the slider", "deg");
}

void SteeringWheel::awake() { rest_ = object().transform().localRotation; }

void SteeringWheel::lateUpdate() {
    const engine::ui::Slider* s = slider.get();
    if (!s || !(s->maxValue() > s->minValue())) return;
    // -1 at the left end, 1 at the right; the branch side (below 0) turns the wheel to the left.
    const float along = std::clamp((s->value() - s->minValue()) / (s->maxValue() - s->minValue()) * 2 - 1, -1.0f, 1.0f);
    object().transform().localRotation = rest_ * glm::angleAxis(glm::radians(along * turn), glm::vec3(0, 1, 0));
}

BUSLINE_REGISTER(SteeringWheel)
