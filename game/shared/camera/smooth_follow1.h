// SmoothFollow1: a follow camera that trails its target at a distance and height, with switchable targets.
#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/value.h"

class SmoothFollow1 : public engine::Component {
    BUSLINE_COMPONENT(SmoothFollow1)
public:
    engine::ObjectRef target;
    float distance = 15;
    float height = 5;
    float heightDamping = 3;    ///< per second
    float rotationDamping = 3;  ///< per second
    bool cameraSwitch = false;
    std::vector<engine::ObjectRef> cameraSwitchView;
    int Switch = 0;

    /// Asks for the next target of `cameraSwitchView` at the next follow step.
    void CamBtn();
    void update() override;

    /// Heading moved from `from` toward `to` along the shorter arc by `fraction` (degrees).
    static float approachHeading(float from, float to, float fraction);
};
