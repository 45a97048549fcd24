// Spinners for the look: RotateCoin turns a pickup about its own z axis by a step per frame scaled by the time
// scale (so it stands still while paused); rotateTyres turns a wheel about its own x axis by a fixed step per
// frame, paused or not. Both steps are per frame, so their speed follows the frame rate.
#pragma once
#include "engine/core/component.h"

class RotateCoin : public engine::Component {
    BUSLINE_COMPONENT(RotateCoin)
public:
    float rotationvalue = 0;  ///< degrees per frame about the own z axis, times the time scale

    void update() override;
};

class rotateTyres : public engine::Component {
    BUSLINE_COMPONENT(rotateTyres)
public:
    float speed = 50;  ///< degrees per frame about the own x axis

    void update() override;
};
