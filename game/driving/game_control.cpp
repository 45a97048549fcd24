// GameControl: the run-wide events, the reflection table, the lifecycle and the per-frame step.
#include "game/driving/game_control.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/quality.h"
#include "engine/ui/key_map.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/timeer_script.h"
#include "game/shared/key_actions.h"
#include "game/shared/saved_keys.h"
#include "game/shared/single_instance.h"
#include "game/shared/sound_manager.h"
#include "packages/splines/events.h"
#include "packages/splines/train_controller.h"

engine::Handle<GameControl> GameControl::gameController;
engine::RunEvent<bool> GameControl::door;
engine::RunEvent<bool> GameControl::BusDoorEvent;
// The controls raise the spline package's own events, so its cars and junction markers hear them directly.
engine::RunEvent<float>& GameControl::speedChangeEvent = splines::speedChangeEvent();
engine::RunEvent<bool>& GameControl::junctionControllerEvent = splines::junctionEvent();

// Fields whose text begins with "code:" are written while the level runs; the others are set up in
// the scene. The operations are listed under the names by which scene bindings call them, so
// renaming a string here means changing the scene data too.
void GameControl::describe(engine::TypeBuilder<GameControl>& t) {
    using G = GameControl;
    t.field("originalBreak", &G::originalBreak, "brake button of the steering-wheel and button styles");
    t.field("fakeBreak", &G::fakeBreak, "brake button of the tilt style");
    t.field("gearDrive", &G::gearDrive, "drive gear, plain look");
    t.field("gearReverse", &G::gearReverse, "reverse gear, plain look");
    t.field("gearDriveActive", &G::gearDriveActive, "drive gear, selected look");
    t.field("gearReverseActive", &G::gearReverseActive, "reverse gear, selected look");
    t.field("controldialoge", &G::controldialoge, "the control-style dialog");
    t.field("steercontrols", &G::steercontrols, "left and right steering buttons");
    t.field("steerWheelUI", &G::steerWheelUI, "on-screen steering wheel");
    t.field("sound", &G::sound, "sound board");
    t.field("backlights", &G::backlights, "brake lamps (may be empty)");
    // The order of the children matters, and validate can only count them: two lamps in the wrong
    // order pass the check.
    t.field("carsignals", &G::carsignals, "indicator lamps: child 0 right, child 1 left");
    t.field("pauseDialoge", &G::pauseDialoge, "pause dialog");
    t.field("pauseReason", &G::pauseReason, "the pause dialog's reason line (may be empty)");
    t.field("ObjectiveDialoge", &G::ObjectiveDialoge, "objective dialog");
    t.field("leftSignalActiveBtn", &G::leftSignalActiveBtn, "lit look of the left-indicator button");
    t.field("rightSignalActiveBtn", &G::rightSignalActiveBtn, "lit look of the right-indicator button");
    t.field("parkingSignalActiveBtn", &G::parkingSignalActiveBtn, "lit look of the hazard button");
    t.field("isactive", &G::isactive, "code: indicators on");
    t.field("vehicleUiControls", &G::vehicleUiControls, "the driving controls group");
    t.field("fuelDialoge", &G::fuelDialoge, "fuel-short dialog");
    t.field("timersScript", &G::timersScript, "level timer and fuel bar");
    t.field("fuelbar", &G::fuelbar, "fuel panel with its animator");
    t.field("isGamePause", &G::isGamePause, "code: the pause dialog is open");
    t.field("SpeedUppassengers", &G::SpeedUppassengers, "fast-forward button of a station stop");
    t.field("directionalLight", &G::directionalLight, "the level's sun light");
    t.field("rateUsDialoge", &G::rateUsDialoge, "rate-us dialog");
    // Holds the speed the bus is heading for, while currentSpeed is the speed it has reached.
    // Setting the slider therefore never makes the bus jump to a new speed.
    t.field("trainSlider", &G::trainSlider, "throttle: its value is the target speed", "m/s");
    t.field("trainSliderLeftRight", &G::trainSliderLeftRight, "junction slider, centred on 0");
    t.field("currentSpeed", &G::currentSpeed, "code: smoothed speed last sent to the bus", "m/s");
    // The brake and the reverse gear scale this value in place. From the default 0.5, pressing the
    // brake gives 1.5 and releasing it gives 0.5 again. After the reverse gear it is 1.0, and the
    // brake then moves it between 3.0 and 1.0.
    t.field("trainBrakeRatio", &G::trainBrakeRatio, "rate at which the speed approaches the throttle", "1/s");
    t.field("trainControls", &G::trainControls, "code: the bus's train controller");
    t.field("isMove", &G::isMove, "code: the junction slider glides back to 0");
    t.field("busdoorbtn", &G::busdoorbtn, "door button of a station stop");
    t.field("temp", &G::temp, "code: door flag");

    t.op("setDefaultControls", &G::setDefaultControls);
    t.op("JunctionController", &G::JunctionController);
    t.op("SliderEnter", &G::SliderEnter);
    t.op("sliderReset", &G::sliderReset);
    t.op("ResetVariable", &G::ResetVariable);
    t.op("VehicleControlsActive", &G::VehicleControlsActive);
    t.op("ReverseButtonPressed", &G::ReverseButtonPressed);
    t.op("ReverseButtonReleased", &G::ReverseButtonReleased);
    t.op("ReverseGearPress", &G::ReverseGearPress);
    t.op("DriveGearPress", &G::DriveGearPress);
    t.op("DriveGearActivePress", &G::DriveGearActivePress);
    t.op("BreakButtonPressed", &G::BreakButtonPressed);
    t.op("BreakButtonReleased", &G::BreakButtonReleased);
    t.op("LeftButtonPressed", &G::LeftButtonPressed);
    t.op("RightButtonPressed", &G::RightButtonPressed);
    t.op("CameraSwitchPressed", &G::CameraSwitchPressed);
    t.op("LeftButtonReleased", &G::LeftButtonReleased);
    t.op("RightButtonReleased", &G::RightButtonReleased);
    t.op("CameraSwitchReleased", &G::CameraSwitchReleased);
    t.op("ButtonReleased", &G::ButtonReleased);
    t.op("HornBtnClick", &G::HornBtnClick);
    t.op("HornBtnOff", &G::HornBtnOff);
    t.op("radiobtn", &G::radiobtn);
    t.op("BusDoor", &G::BusDoor);
    t.op("trainControl", &G::trainControl);
    t.op("trainSpeedStart", &G::trainSpeedStart);
    t.op("trainSpeedEnd", &G::trainSpeedEnd);
    t.op("ReverseActivePress", &G::ReverseActivePress);
    t.op("RaceButtonPressed", &G::RaceButtonPressed);
    t.op("RaceButtonReleased", &G::RaceButtonReleased);
    t.op("NosButtonPressed", &G::NosButtonPressed);
    t.op("NosButtonReleased", &G::NosButtonReleased);

    t.op("leftSignal", &G::leftSignal);
    t.op("rightSignal", &G::rightSignal);
    t.op("ParkingSignal", &G::ParkingSignal);
    t.op("ResetSignalLights", &G::ResetSignalLights);

    t.op("PauseButtonClicked", &G::PauseButtonClicked);
    // Bound here for the scene, and also called by update when the window loses focus.
    t.op("PauseForLostFocus", &G::PauseForLostFocus);
    t.op("ResumeButtonClicked", &G::ResumeButtonClicked);
    t.op("RestartButtonClicked", &G::RestartButtonClicked);
    // Differs from RestartButtonClicked because the win has already advanced "levelno": after
    // winning level 4 it holds 5, so a plain restart would play level 5.
    t.op("LevelCompleteRestart", &G::LevelCompleteRestart);
    t.op("NextLevelButtonClicked", &G::NextLevelButtonClicked);
    t.op("MainMenuClicked", &G::MainMenuClicked);
    t.op("objectiveok", &G::objectiveok);
    t.op("FuelDialogeNo", &G::FuelDialogeNo);
    t.op("RateUs_IlikeIt", &G::RateUs_IlikeIt);
    t.op("RateUs_NotNow", &G::RateUs_NotNow);
    t.op("feedBack", &G::feedBack);
    t.op("OpenOtherUrl", &G::OpenOtherUrl);
    t.op("TiltControl", &G::TiltControl);
    t.op("SteeringControl", &G::SteeringControl);
    t.op("ButtonControl", &G::ButtonControl);
    // Changes the scale for the whole game, so scaled waits shrink with it: at a factor of 2, the
    // one second between two boarding walkers passes in half a real second.
    t.op("FastForward", &G::FastForward);
    t.op("CheckVideoAd", &G::CheckVideoAd);
}

// Finds at the scene check what would otherwise be reported only during play, through missing. It
// covers the two sliders, the sound board and the lamps; other references used through setShown
// are reported when they are first needed.
void GameControl::validate(engine::SceneCheck& check) const {
    if (!trainSlider) check.problem("trainSlider", "empty; expected the throttle Slider");
    if (!trainSliderLeftRight) check.problem("trainSliderLeftRight", "empty; expected the junction Slider");
    if (!sound) check.problem("sound", "empty; expected the scene's SoundManager");
    // An empty carsignals passes without a message here; only a group with fewer than two children
    // is a problem.
    if (engine::Object* lamps = carsignals.get(); lamps && lamps->childCount() < 2)
        check.problem("carsignals", lamps->path() + " has " + std::to_string(lamps->childCount()) +
                                        " children; expected the right lamp (child 0) and the left lamp (child 1)");
}

// Applies the saved settings first, then brings the bus to rest.
void GameControl::start() {
    // The quality level itself is not saved: a level follows the saved setting from its start, whether or not the
    // settings dialog was opened in this run.
    engine::QualitySettings::setLevel(keys::savedQualityLevel());
    // Only a saved 0 acts, by switching the sun's shadows off. Any other value leaves the light as
    // the scene set it up.
    if (engine::Prefs::getInt(keys::shadows) == 0) {
        if (directionalLight)
            directionalLight->shadows = false;
        else
            missing("directionalLight");
    }
    // Speed and target are cleared together. If the slider kept a value from the scene, the bus
    // would start to pull away towards it from the first frame.
    currentSpeed = 0;
    setThrottle(0);
}

// Takes the handle without looking at an earlier holder, so the controls enabled last are the ones
// that other code, such as the parking bays, should expect to find.
void GameControl::onEnable() { gameController = this; }

void GameControl::onDisable() { destroyRegistered(gameController); }

// Moves the two sliders' effects on first and reads the pause inputs last, so a pause opened in
// this frame comes after the frame's driving step. The time scale is compared with 0 and not with
// 1, so Escape also works during fast-forward.
void GameControl::update() {
    throttleStep();
    junctionSliderStep();
    // Escape opens the pause dialog during play; it never closes a dialog. While a dialog holds the game frozen
    // (the fuel warning, the level's end, the map) it does nothing either: a pause opened under such a dialog
    // would be left behind when that dialog lets the game run again.
    if (engine::ui::KeyMap::keyDown(actions::pause) && engine::Time::timeScale() != 0) {
        // The key has no button of its own, so the pause call gets a null one, which pressedLook
        // accepts. A dialog that is already open is left alone, which keeps a second press from
        // pausing again.
        if (!pauseDialoge)
            missing("pauseDialoge");
        else if (!pauseDialoge->activeSelf())
            PauseButtonClicked(nullptr);
    }
    // The same holds when the player switches to another window: a game that runs on unseen would lose the level.
    if (engine::Input::focusLost()) PauseForLostFocus();
}

// An empty reference is reported and skipped, so the caller's remaining steps still run. Pass the
// field's name as describe lists it, so that the message points to the right entry in the scene.
void GameControl::setShown(const engine::ObjectRef& o, const char* field, bool shown) {
    if (!o) {
        missing(field);
        return;
    }
    o->setActive(shown);
}

// Sets the scale outright and does not multiply it, so two presses in a row give 0.8 and not 0.64.
// A release always returns to 1 on all axes, so a button designed at another size would lose that
// size. A null button is ignored.
void GameControl::pressedLook(engine::Object* button, bool pressed) {
    if (button) button->transform().localScale = glm::vec3(pressed ? 0.8f : 1.0f);
}

// Without a sound board the press is reported and the rest of the button's action goes on.
void GameControl::click() {
    if (sound)
        sound->ButtonClickSound();
    else
        missing("sound");
}

void GameControl::pauseSounds(bool on) {
    if (sound)
        sound->pauseSounds(on);
    else
        missing("sound");
}

// Moves only the target. At 10 m/s, a call with 0 leaves currentSpeed at 10, and the per-frame
// throttle step then brings it down at the rate in trainBrakeRatio.
void GameControl::setThrottle(float v) {
    if (trainSlider)
        trainSlider->setValue(v);
    else
        missing("trainSlider");
}

BUSLINE_REGISTER(GameControl)
