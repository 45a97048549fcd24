// BusEngineSound: the engine loop by speed and the hiss at rest.
#include "game/driving/bus_engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/train_sound_controller.h"
#include "packages/splines/spline_controller.h"

void BusEngineSound::describe(engine::TypeBuilder<BusEngineSound>& t) {
    t.field("controller", &BusEngineSound::controller, "the bus's spline controller, whose speed the engine follows");
    t.field("brakeHiss", &BusEngineSound::brakeHiss, "air brakes letting go as the bus comes to rest");
}

// Looked up afresh on each call and null when the object has no AudioSource, so callers test the
// result before using it.
engine::AudioSource* BusEngineSound::loop() { return object().getComponent<engine::AudioSource>(); }

void BusEngineSound::awake() {
    if (auto* source = loop(); source && keys::switchedOff(keys::sounds)) source->setEnabled(false);
}

void BusEngineSound::onEnable() {
    // The event's flag is true when the loop may sound and false when it must stop. The saved
    // switch is read again here, so an event carrying true cannot bring back a loop the player
    // turned off.
    TrainSoundController::PauseTrainEvent.add(*this, [this](bool on) {
        if (auto* source = loop()) source->setEnabled(on && !keys::switchedOff(keys::sounds));
    });
}

void BusEngineSound::onDisable() { TrainSoundController::PauseTrainEvent.remove(*this); }

// The sign of the speed is dropped, so reversing sounds like driving forward. At 6.25 m/s t is
// 0.25 and its root 0.5, giving 0.8 + 1.1 * 0.5 = 1.35.
float BusEngineSound::pitchAt(float speed) {
    const float t = std::clamp(std::fabs(speed) / kTopSpeed, 0.0f, 1.0f);
    return kIdlePitch + (kTopPitch - kIdlePitch) * std::sqrt(t);  // quick to rise off idle, levelling toward the top
}

// Linear, unlike the pitch: 12.5 m/s gives 0.3 + 0.45 * 0.5 = 0.525.
float BusEngineSound::volumeAt(float speed) {
    const float t = std::clamp(std::fabs(speed) / kTopSpeed, 0.0f, 1.0f);
    return kIdleVolume + (kTopVolume - kIdleVolume) * t;
}

void BusEngineSound::update() {
    engine::AudioSource* source = loop();
    if (!source || !controller) {
        missing(!source ? "AudioSource" : "controller");
        return;
    }
    // Returning here leaves driven_ as it was, so a bus that comes to rest while the loop is
    // silenced still hisses on the first update that gets past this line.
    if (keys::switchedOff(keys::sounds) || !source->isActiveAndEnabled()) return;
    const float speed = controller->speed;
    source->setPitch(pitchAt(speed));
    source->setVolume(volumeAt(speed));
    // Two thresholds keep the hiss from repeating: speeds from 0.3 to 3 m/s change nothing, so
    // creeping at 2 m/s after a stop does not arm it again.
    if (std::fabs(speed) > kDrivenSpeed) driven_ = true;
    if (driven_ && std::fabs(speed) < kRestSpeed) {
        driven_ = false;
        // The one-shot plays at the loop's volume: scaled back up so the hiss sounds at its own level.
        if (brakeHiss) source->PlayOneShot(brakeHiss, 1.0f / std::max(source->volume, 0.05f));
    }
}

void BusEngineSound::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::AudioSource>())
        check.problem("", "needs an AudioSource on the same object (the engine loop)");
    if (!controller) check.problem("controller", "empty; expected the bus's spline controller");
}

BUSLINE_REGISTER(BusEngineSound)
