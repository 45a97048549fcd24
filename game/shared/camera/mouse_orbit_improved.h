// MouseOrbitImproved: the orbit view; the joystick turns the camera around its target, the wheel zooms.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"

class MouseOrbitImproved : public engine::Component {
    BUSLINE_COMPONENT(MouseOrbitImproved)
public:
    engine::ObjectRef target;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float x = 0;  ///< heading, degrees
    float y = 0;  ///< pitch, degrees

    void awake() override;
    void lateUpdate() override;
};
