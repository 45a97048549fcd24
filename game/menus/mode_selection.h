// ModeSelection: the mode screen. Here: the run-wide free-drive flag, which no operation of the game sets.
#pragma once
#include "engine/core/component.h"

class ModeSelection : public engine::Component {
    BUSLINE_COMPONENT(ModeSelection)
public:
    /// Free drive: no countdown and no fuel limit. Stays false for the whole run.
    static bool FreeMoode;
};
