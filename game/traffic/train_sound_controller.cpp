// TrainSoundController: the rail-sound pause event.
#include "game/traffic/train_sound_controller.h"

#include "engine/core/reflection.h"

engine::RunEvent<bool> TrainSoundController::PauseTrainEvent;

void TrainSoundController::describe(engine::TypeBuilder<TrainSoundController>&) {}

BUSLINE_REGISTER(TrainSoundController)
