// SteeringWheel: the wheel in the bus's cab turns with the junction slider, so that the driver's view shows which
// way the bus will take at the next junction. Only the look: the slider does the switching.
#pragma once
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"

class SteeringWheel : public engine::Component {
    BUSLINE_COMPONENT(SteeringWheel)
public:
    engine::Handle<engine::ui::Slider> slider;  ///< the junction slider
    float turn = 120;                           ///< degrees about the wheel's own y axis at either end of the slider

    void awake() override;
    void lateUpdate() override;

private:
    glm::quat rest_{1, 0, 0, 0};  // the wheel's rotation with the slider centred
};
