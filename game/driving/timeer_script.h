// TimeerScript: the level's time limit shown as fuel. Here: the refill at a fuel pump.
#pragma once
#include "engine/core/component.h"

class TimeerScript : public engine::Component {
    BUSLINE_COMPONENT(TimeerScript)
public:
    float sec = 0;  ///< remaining time, s

    /// Refills the fuel to the level's full limit.
    void ResetTime();
};
