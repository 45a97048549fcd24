// GameControl: run-wide events and the registered controls.
#include "game/driving/game_control.h"

#include "engine/core/reflection.h"

engine::Handle<GameControl> GameControl::gameController;
engine::RunEvent<bool> GameControl::door;
engine::RunEvent<bool> GameControl::BusDoorEvent;
engine::RunEvent<float> GameControl::speedChangeEvent;
engine::RunEvent<bool> GameControl::junctionControllerEvent;

void GameControl::describe(engine::TypeBuilder<GameControl>& t) {
    t.field("backlights", &GameControl::backlights, "the brake lamps, may be empty");
    t.field("trainSlider", &GameControl::trainSlider, "throttle");
    t.field("currentSpeed", &GameControl::currentSpeed, "the smoothed speed last sent to the bus");
    t.op("BreakButtonPressed", &GameControl::BreakButtonPressed);
    t.op("BreakButtonReleased", &GameControl::BreakButtonReleased);
}

void GameControl::BreakButtonPressed() {
    if (backlights) backlights->setActive(true);
}

void GameControl::BreakButtonReleased() {
    if (backlights) backlights->setActive(false);
}

BUSLINE_REGISTER(GameControl)
