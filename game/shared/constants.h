// Constants: the level scene's holder of the level-wide flags; its start step clears them for a fresh level.
#pragma once
#include "engine/core/component.h"

class Constants : public engine::Component {
    BUSLINE_COMPONENT(Constants)
public:
    /// The level has been completed; fast-forward no longer changes the time scale.
    static bool LevelOver;
    /// The countdown may run; while false each one-second tick passes without counting.
    static bool starttime;

    void start() override;
};
