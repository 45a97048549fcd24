// PassengerDropMovement: a passenger getting off at the final parking bay walks, for ever, toward that bay's
// drop point (child 2 of the last station drawn), in scaled time, so it stands still while the game is paused.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

class PassengerDropMovement : public engine::Component {
    BUSLINE_COMPONENT(PassengerDropMovement)
public:
    void awake() override;

private:
    engine::Routine walk();
};
