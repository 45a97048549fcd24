// FailCauseLine: the fail dialog's second line. When the dialog opens it writes why the level was lost (water, a
// train, an armed person, a station passed, the fuel, a crash while parking) under the reason line, which keeps
// its own text.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

class GameCompleteScript;

class FailCauseLine : public engine::Component {
    BUSLINE_COMPONENT(FailCauseLine)
public:
    engine::Handle<GameCompleteScript> levelEnd;  ///< designer: the level's end, which knows the cause

    void onEnable() override;
    void validate(engine::SceneCheck& check) const override;
};
