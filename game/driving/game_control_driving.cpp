// GameControl, driving side: the throttle and junction-slider steps, brake, gears, brake lamps, horn, radio,
// button looks and the door.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "game/driving/game_control.h"
#include "game/shared/sound_manager.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"

// Eases the bus speed toward the throttle slider and turns the other driving buttons into state
// that this easing or other listeners pick up. Each throttle step moves currentSpeed part of the
// way to the slider's value, then hands it to trainControls and speedChangeEvent. Brake and
// reverse gear call setThrottle(0) and scale trainBrakeRatio, the rate the next steps ease at. The
// junction slider works through isMove: letting go sets it, and the junction step then glides the
// slider back to the centre. setDefaultControls has to find a TrainController before a speed can
// reach a bus.
void GameControl::throttleStep() {
    if (!trainSlider) {
        missing("trainSlider");
        return;
    }
    float target = trainSlider->value();
    // At steady speed nothing is sent: one comparison a frame.
    if (currentSpeed == target) return;
    // The smoothed frame time falls to 0 while paused, so the speed freezes with the game.
    float t = std::clamp(trainBrakeRatio * engine::Time::smoothDeltaTime(), 0.0f, 1.0f);
    // With a ratio of 2 and a frame of 0.02 s, t is 0.04: from 0 toward 10 the speed goes to 0.4,
    // then 0.784. The clamp to 1 makes a very long frame land on the target instead of
    // overshooting it.
    currentSpeed += (target - currentSpeed) * t;
    if (trainControls)
        trainControls->setSpeed(currentSpeed);
    else
        missing("trainControls");
    // Raised even when trainControls is empty, so listeners keep following currentSpeed without a
    // bus.
    speedChangeEvent.raise(currentSpeed);
}

void GameControl::junctionSliderStep() {
    engine::ui::Slider* slider = trainSliderLeftRight.get();
    if (!slider) {
        missing("trainSliderLeftRight");
        return;
    }
    float v = slider->value();
    if (isMove && v != 0) {
        float a = std::clamp(engine::Time::deltaTime() * kJunctionReturnRate, 0.0f, 1.0f);
        float next = v + (0 - v) * a;
        // The glide alone only ever halves its way down to the smallest floats and stalls there, still below 0,
        // which keeps every junction on the branch: close to the centre it lands on 0.
        float range = slider->maxValue() - slider->minValue();
        // The snap zone scales with the slider: from -1 to 1 the range is 2, so it reaches twice
        // kJunctionSnap to either side of 0.
        slider->setValue(std::abs(next) <= kJunctionSnap * range ? 0.0f : next);
    } else {
        isMove = false;
    }
}

void GameControl::setDefaultControls(engine::Object* bus) {
    trainControls = bus->getComponent<splines::TrainController>();
    if (!trainControls)
        engine::sceneError(
            typeName(), "trainControls", object().path(),
            "the bus " + bus->path() + " has no TrainController on its root; the throttle moves nothing");
}

// Only a value below 0 raises true; the centre and the right both raise false.
void GameControl::JunctionController(engine::ui::Slider* slider) { junctionControllerEvent.raise(slider->value() < 0); }

// Stops the glide so it does not pull against the player's hand, and drops a pending ResetVariable
// call.
void GameControl::SliderEnter() {
    isMove = false;
    engine::Log::info("slider enter");
    cancelInvoke("ResetVariable");
}

// Only sets the flag; junctionSliderStep does the moving and clears the flag once the slider reads
// 0.
void GameControl::sliderReset(engine::ui::Slider*) { isMove = true; }

void GameControl::ResetVariable() { isMove = false; }

// FirstHints also reads this group: while it is hidden, the throttle, junction and stopping hints
// cannot become due.
void GameControl::VehicleControlsActive(bool active) { setShown(vehicleUiControls, "vehicleUiControls", active); }

// Multiplies the easing rate, and ReverseButtonReleased divides by the same factor, so each press
// needs exactly one release to bring trainBrakeRatio back.
void GameControl::ReverseButtonPressed() {
    setThrottle(0);
    trainBrakeRatio *= kBrakeFactor;
    // The squeal follows the speed of the bus's first car.
    float speed = 0;
    engine::Object* bus = trainControls ? &trainControls->object() : nullptr;
    // The first car is two levels down, and each level is checked, so a bus without children ends
    // in the error branch below.
    engine::Object* car = bus && bus->child(0) ? bus->child(0)->child(0) : nullptr;
    if (auto* first = car ? car->getComponent<splines::SplineController>() : nullptr)
        speed = first->speed;
    else if (bus)
        engine::sceneError(typeName(), "trainControls", object().path(),
                           "the bus " + bus->path() +
                               " has no SplineController on the first child of its first child; the brake is silent");
    else
        missing("trainControls");
    // When no car was found the speed is still 0, and the sound call goes out with that.
    if (sound)
        sound->trainBrakeSounds(speed);
    else
        missing("sound");
}

void GameControl::ReverseButtonReleased() { trainBrakeRatio /= kBrakeFactor; }

void GameControl::ReverseGearPress(engine::Object*) {
    setThrottle(0);
    trainBrakeRatio *= kReverseGearFactor;
}

void GameControl::DriveGearPress(engine::Object*) {
    setShown(gearDrive, "gearDrive", false);
    setShown(gearReverse, "gearReverse", true);
}

// Sets all four gear objects, so whatever was showing before, gearDrive and gearReverseActive end
// up shown and the other two hidden.
void GameControl::DriveGearActivePress(engine::Object*) {
    setShown(gearDrive, "gearDrive", true);
    setShown(gearDriveActive, "gearDriveActive", false);
    setShown(gearReverseActive, "gearReverseActive", true);
    setShown(gearReverse, "gearReverse", false);
}

void GameControl::BreakButtonPressed() {
    if (backlights) backlights->setActive(true);
}

void GameControl::BreakButtonReleased() {
    if (backlights) backlights->setActive(false);
}

void GameControl::LeftButtonPressed(engine::Object* button) { pressedLook(button, true); }
void GameControl::RightButtonPressed(engine::Object* button) { pressedLook(button, true); }
void GameControl::CameraSwitchPressed(engine::Object* button) { pressedLook(button, true); }
void GameControl::LeftButtonReleased(engine::Object* button) { pressedLook(button, false); }
void GameControl::RightButtonReleased(engine::Object* button) { pressedLook(button, false); }
void GameControl::CameraSwitchReleased(engine::Object* button) { pressedLook(button, false); }
void GameControl::ButtonReleased(engine::Object* button) { pressedLook(button, false); }

void GameControl::HornBtnClick(engine::Object* button) {
    pressedLook(button, true);
    if (sound)
        sound->HornSound();
    else
        missing("sound");
}

void GameControl::HornBtnOff(engine::Object* button) {
    pressedLook(button, false);
    if (sound)
        sound->HornSoundoff();
    else
        missing("sound");
}

void GameControl::radiobtn() {
    click();
    if (sound) sound->RadioSounds();
}

// Each press flips temp and sends the new value through door, while BusDoorEvent gets true on
// every press. Hiding busdoorbtn also ends the door hint, which lasts only while that button is
// up.
void GameControl::BusDoor() {
    temp = !temp;
    door.raise(temp);
    BusDoorEvent.raise(true);
    setShown(busdoorbtn, "busdoorbtn", false);
    setShown(SpeedUppassengers, "SpeedUppassengers", true);
}

void GameControl::trainControl() {}
void GameControl::trainSpeedStart() {}
void GameControl::trainSpeedEnd() {}
void GameControl::ReverseActivePress() {}
void GameControl::RaceButtonPressed() {}
void GameControl::RaceButtonReleased() {}
void GameControl::NosButtonPressed() {}
void GameControl::NosButtonReleased() {}
