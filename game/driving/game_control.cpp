// GameControl: run-wide events and the registered controls.
#include "game/driving/game_control.h"

#include "engine/core/reflection.h"

engine::Handle<GameControl> GameControl::gameController;
engine::RunEvent<bool> GameControl::door;
engine::RunEvent<bool> GameControl::BusDoorEvent;
engine::RunEvent<float> GameControl::speedChangeEvent;
engine::RunEvent<bool> GameControl::junctionControllerEvent;

void GameControl::describe(engine::TypeBuilder<GameControl>&) {}

BUSLINE_REGISTER(GameControl)
