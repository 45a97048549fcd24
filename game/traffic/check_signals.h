// checkSignals: a red-light watcher on a junction road. Here: the run-wide red flag, cleared when a watcher
// starts.
#pragma once
#include "engine/core/component.h"

class checkSignals : public engine::Component {
    BUSLINE_COMPONENT(checkSignals)
public:
    /// A watched road shows red.
    static bool StopAtSignal;

    void start() override;
};
