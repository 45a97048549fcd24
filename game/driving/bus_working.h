// BusWorking: the bus's station stop. Here: the run-wide count of seated passengers and its reset when the bus
// starts.
#pragma once
#include "engine/core/component.h"

class BusWorking : public engine::Component {
    BUSLINE_COMPONENT(BusWorking)
public:
    /// Passengers seated since the last reset; each seated passenger adds 1.
    static int passengerSittingCount;

    void start() override;
};
