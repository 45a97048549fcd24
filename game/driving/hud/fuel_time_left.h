// FuelTimeLeft: the fuel bar's remaining seconds as the time a player reads at a glance, "2:57 left", on the
// label of its own object. The countdown's own seconds label keeps the plain number.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

class TimeerScript;

class FuelTimeLeft : public engine::Component {
    BUSLINE_COMPONENT(FuelTimeLeft)
public:
    engine::Handle<TimeerScript> timer;  ///< designer: the level's countdown

    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// "m:ss left" for a number of remaining seconds (whole seconds, never below 0).
    static std::string format(float seconds);
};
