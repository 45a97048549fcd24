// TrainSoundController: the engine sound of a rail vehicle. Here: the run-wide event that pauses and resumes
// every rail engine sound while a dialog stops the game.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"

class TrainSoundController : public engine::Component {
    BUSLINE_COMPONENT(TrainSoundController)
public:
    /// false when a dialog stops the game, true when play resumes.
    static engine::RunEvent<bool> PauseTrainEvent;
};
