// GameControl, indicators: left, right and hazard lights share one on/off flag and at most one blink routine.
#include "engine/core/object.h"
#include "game/driving/game_control.h"
#include "game/shared/sound_manager.h"

namespace {
/// How long an indicator lamp is lit in each blink, scaled s (docs/driving.md, "Timings").
constexpr double kBlinkOn = 0.3;
/// How long it is dark between blinks, scaled s (docs/driving.md, "Timings").
constexpr double kBlinkOff = 0.5;
}  // namespace

void GameControl::ResetSignalLights() {
    // Every routine of the controls: the blink, and a pending video-ad wait with it.
    stopAllRoutines();
    isactive = !isactive;
    if (engine::Object* lamps = carsignals.get()) {
        for (size_t i : {0u, 1u})
            if (engine::Object* lamp = lamps->child(i)) lamp->setActive(false);
    } else {
        missing("carsignals");
    }
    setShown(leftSignalActiveBtn, "leftSignalActiveBtn", false);
    setShown(rightSignalActiveBtn, "rightSignalActiveBtn", false);
    setShown(parkingSignalActiveBtn, "parkingSignalActiveBtn", false);
}

void GameControl::leftSignal(engine::Object*) {
    ResetSignalLights();
    if (!isactive || !carsignals) return;
    carsignals->setActive(true);
    startRoutine(Signalactivated(carsignals->child(1), leftSignalActiveBtn));
}

void GameControl::rightSignal(engine::Object*) {
    ResetSignalLights();
    if (!isactive || !carsignals) return;
    carsignals->setActive(true);
    startRoutine(Signalactivated(carsignals->child(0), rightSignalActiveBtn));
}

void GameControl::ParkingSignal(engine::Object*) {
    ResetSignalLights();
    if (!isactive || !carsignals) return;
    // Both lamps lit inside a hidden holder: blinking the holder blinks them together.
    for (size_t i : {0u, 1u})
        if (engine::Object* lamp = carsignals->child(i)) lamp->setActive(true);
    carsignals->setActive(false);
    startRoutine(Signalactivated(carsignals, parkingSignalActiveBtn));
}

engine::Routine GameControl::Signalactivated(engine::ObjectRef lamp, engine::ObjectRef button) {
    if (lamp) lamp->setActive(true);
    if (button) button->setActive(true);
    if (sound) sound->signalBlinkSounds();
    co_await engine::seconds(kBlinkOn);
    if (lamp) lamp->setActive(false);
    if (button) button->setActive(false);
    co_await engine::seconds(kBlinkOff);
    // A fresh copy, as every blink is its own routine: stopping all routines ends the blinking at any point.
    startRoutine(Signalactivated(lamp, button));
}
