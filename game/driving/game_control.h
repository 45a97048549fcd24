// GameControl: the level's drive controls. Here: the run-wide events the controls raise and the single-instance
// reference the level's controls register.
#pragma once
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "engine/ui/slider.h"

class GameControl : public engine::Component {
    BUSLINE_COMPONENT(GameControl)
public:
    /// The level's controls, registered when they are enabled; empty until then or once destroyed.
    static engine::Handle<GameControl> gameController;

    /// The door flag after a door press: true sends passengers in, false sends them out.
    static engine::RunEvent<bool> door;
    /// The bus door moves: true on every door press, false when the door closes after boarding.
    static engine::RunEvent<bool> BusDoorEvent;
    /// The bus's new current speed, for the spline controllers of the player's bus.
    static engine::RunEvent<float> speedChangeEvent;
    /// The junction slider: true takes the connected branch at junction markers.
    static engine::RunEvent<bool> junctionControllerEvent;

    engine::ObjectRef backlights;                 ///< the brake lamps, may be empty
    engine::Handle<engine::ui::Slider> trainSlider;  ///< throttle: its value is the target speed
    float currentSpeed = 0;                       ///< the smoothed speed last sent to the bus

    /// Brake lamps on.
    void BreakButtonPressed();
    /// Brake lamps off.
    void BreakButtonReleased();
};
