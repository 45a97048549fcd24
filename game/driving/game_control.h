// GameControl: the level scene's one controls component, on the on-screen control panel. The driving side turns
// the throttle slider into the bus's speed, brakes, switches junctions with the self-centring junction slider and
// runs the gears, brake lamps, indicators, horn, radio and door; the dialog side runs the control-style choice,
// pause, restart, next level, main menu, objective, fuel refusal, rate-us, links and fast-forward. It also owns
// the run-wide events that the controls raise.
//
// Files: game_control.cpp (fields, operations table, lifecycle, per-frame step), game_control_driving.cpp,
// game_control_indicators.cpp, game_control_dialogs.cpp.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"

namespace engine {
class Light;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}  // namespace engine
namespace splines {
class TrainController;
}
class SoundManager;
class TimeerScript;

class GameControl : public engine::Component {
    BUSLINE_COMPONENT(GameControl)
public:
    /// The level's controls, registered when they are enabled; empty until then or once destroyed.
    static engine::Handle<GameControl> gameController;

    /// The door flag after a door press: true sends passengers in, false sends them out.
    static engine::RunEvent<bool> door;
    /// The bus door moves: true on every door press, false when the door closes after boarding.
    static engine::RunEvent<bool> BusDoorEvent;
    /// The bus's new current speed (m/s); the spline package's own event, heard by the cars of the player's bus.
    static engine::RunEvent<float>& speedChangeEvent;
    /// The junction slider: true sends vehicles onto the connected branch; the spline package's junction event.
    static engine::RunEvent<bool>& junctionControllerEvent;

    engine::ObjectRef originalBreak;      ///< brake button of the steering-wheel and button styles
    engine::ObjectRef fakeBreak;          ///< brake button of the tilt style
    engine::ObjectRef gearDrive;          ///< drive gear, plain look
    engine::ObjectRef gearReverse;        ///< reverse gear, plain look
    engine::ObjectRef gearDriveActive;    ///< drive gear, selected look
    engine::ObjectRef gearReverseActive;  ///< reverse gear, selected look
    engine::ObjectRef controldialoge;     ///< the control-style dialog
    engine::ObjectRef steercontrols;      ///< left and right steering buttons
    engine::ObjectRef steerWheelUI;       ///< on-screen steering wheel
    engine::Handle<SoundManager> sound;
    engine::ObjectRef backlights;  ///< brake lamps; may be empty
    engine::ObjectRef carsignals;  ///< indicator lamps: child 0 right, child 1 left
    engine::ObjectRef pauseDialoge;
    engine::Handle<engine::ui::Text> pauseReason;  ///< the pause dialog's line saying why it paused; may be empty
    engine::ObjectRef ObjectiveDialoge;
    engine::ObjectRef leftSignalActiveBtn;
    engine::ObjectRef rightSignalActiveBtn;
    engine::ObjectRef parkingSignalActiveBtn;
    bool isactive = false;                ///< indicators on; every indicator press flips it
    engine::ObjectRef vehicleUiControls;  ///< the driving controls group
    engine::ObjectRef fuelDialoge;        ///< the fuel-short dialog
    engine::Handle<TimeerScript> timersScript;
    engine::ObjectRef fuelbar;            ///< fuel panel with its animator
    bool isGamePause = false;             ///< the pause dialog is open
    engine::ObjectRef SpeedUppassengers;  ///< fast-forward button of a station stop
    engine::Handle<engine::Light> directionalLight;
    engine::ObjectRef rateUsDialoge;
    engine::Handle<engine::ui::Slider> trainSlider;           ///< throttle: its value is the target speed, m/s
    engine::Handle<engine::ui::Slider> trainSliderLeftRight;  ///< junction slider, centred on 0
    float currentSpeed = 0;                                   ///< smoothed speed last sent to the bus, m/s
    float trainBrakeRatio = 0.5f;  ///< rate at which currentSpeed approaches the throttle, 1/s
    engine::Handle<splines::TrainController> trainControls;
    bool isMove = false;           ///< the junction slider glides back to 0
    engine::ObjectRef busdoorbtn;  ///< the door button of a station stop
    bool temp = false;             ///< door flag, flipped by every door press

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    // ---- driving (game_control_driving.cpp) ----
    /// Takes the bus's train controller (on the bus's root) as the receiver of the current speed.
    void setDefaultControls(engine::Object* bus);
    /// Tells every junction the slider's side: below 0 takes the branch.
    void JunctionController(engine::ui::Slider* slider);
    /// The player takes hold of the junction slider: the glide back to 0 stops.
    void SliderEnter();
    /// The player lets go of the junction slider: it glides back to 0.
    void sliderReset(engine::ui::Slider* slider);
    void ResetVariable();
    void VehicleControlsActive(bool active);
    /// Brake pressed: target speed 0, approach three times faster, brake squeal.
    void ReverseButtonPressed();
    /// Brake released: the approach rate back to a third; the target stays 0.
    void ReverseButtonReleased();
    /// Reverse gear: target speed 0 and the approach rate doubled for the rest of the level.
    void ReverseGearPress(engine::Object* button);
    void DriveGearPress(engine::Object* button);
    void DriveGearActivePress(engine::Object* button);
    void BreakButtonPressed();
    void BreakButtonReleased();
    void LeftButtonPressed(engine::Object* button);
    void RightButtonPressed(engine::Object* button);
    void CameraSwitchPressed(engine::Object* button);
    void LeftButtonReleased(engine::Object* button);
    void RightButtonReleased(engine::Object* button);
    void CameraSwitchReleased(engine::Object* button);
    void ButtonReleased(engine::Object* button);
    void HornBtnClick(engine::Object* button);
    void HornBtnOff(engine::Object* button);
    void radiobtn();
    /// Door press: flips the door flag, raises both door events, swaps the door button for fast-forward.
    void BusDoor();
    /// Kept for the control panel's bindings; they do nothing.
    void trainControl();
    void trainSpeedStart();
    void trainSpeedEnd();
    void ReverseActivePress();
    void RaceButtonPressed();
    void RaceButtonReleased();
    void NosButtonPressed();
    void NosButtonReleased();

    // ---- indicators (game_control_indicators.cpp) ----
    void leftSignal(engine::Object* button);
    void rightSignal(engine::Object* button);
    /// Hazard lights: both lamps blink together.
    void ParkingSignal(engine::Object* button);
    /// Stops the blinking, flips the indicator flag and puts out every lamp and lit button.
    void ResetSignalLights();

    // ---- dialogs (game_control_dialogs.cpp) ----
    void PauseButtonClicked(engine::Object* button);
    /// The window lost the focus during play: the game pauses itself and the dialog says why; the player resumes.
    void PauseForLostFocus();
    static constexpr const char* kLostFocusReason = "The game paused itself: its window lost focus";
    void ResumeButtonClicked(engine::Object* button);
    /// Plays the level that "levelno" holds again.
    void RestartButtonClicked(engine::Object* button);
    /// After a win: steps "levelno" back to the level just won and plays it again.
    void LevelCompleteRestart(engine::Object* button);
    void NextLevelButtonClicked(engine::Object* button);
    void MainMenuClicked(engine::Object* button);
    void objectiveok();
    /// Refuses the refill: the countdown goes on from where the warning stopped it.
    void FuelDialogeNo();
    void RateUs_IlikeIt();
    void RateUs_NotNow();
    void feedBack(engine::Object* button);
    void OpenOtherUrl(std::string link);
    void TiltControl();
    void SteeringControl();
    void ButtonControl();
    /// Sets the time scale to `speed` (a factor, 1 normal) unless the level is won.
    void FastForward(float speed);
    /// Waits for a video ad to end, then refills the tank (a refill offered through a video).
    void CheckVideoAd();

    /// The factors by which the brake and the reverse gear scale trainBrakeRatio.
    static constexpr float kBrakeFactor = 3.0f;
    static constexpr float kReverseGearFactor = 2.0f;
    /// Rate at which the let-go junction slider glides back to 0, 1/s.
    static constexpr float kJunctionReturnRate = 1.5f;
    /// The gliding junction slider lands on 0 once this close to it, as a fraction of its range.
    static constexpr float kJunctionSnap = 1e-3f;

private:
    void throttleStep();
    void junctionSliderStep();
    /// Shows or hides a designer object, reporting an empty reference by its field name.
    void setShown(const engine::ObjectRef& o, const char* field, bool shown);
    /// Pressed (0.8) or released (1) look of a button.
    void pressedLook(engine::Object* button, bool pressed);
    void click();
    void pauseSounds(bool on);
    void setThrottle(float v);
    /// One control style: which controls it shows, then the countdown unless paused.
    void chooseStyle(bool steerButtons, bool steerWheel, bool tiltBrake);
    /// Time scale 1, then the scene at this build index.
    void leaveFor(int buildIndex);
    engine::Routine Signalactivated(engine::ObjectRef lamp, engine::ObjectRef button);
    engine::Routine videoAdWait();
};
