// ParkingAnimScript: the blinking marker of a parking bay. Four steps of 0.5 s each hide one of the object's first
// three children and show the other two (hidden: child 0, 1, 2, then 1 again), over and over while it is active.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

class ParkingAnimScript : public engine::Component {
    BUSLINE_COMPONENT(ParkingAnimScript)
public:
    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// The endless blinking.
    engine::Routine blink();

    /// Seconds of scaled time each step lasts.
    static constexpr float kStep = 0.5f;
};
