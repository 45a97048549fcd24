// TrainSoundController: engine sound by speed, the sound setting and the pause event.
#include "game/traffic/train_sound_controller.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/shared/saved_keys.h"
#include "packages/splines/spline_controller.h"

// Drives an audio source's volume and pitch from the speed of the spline controller on the same
// object. awake finds the source, update reads the speed anew each frame, and one static event,
// shared by the instances, reaches PauseSound in those that are enabled.
engine::RunEvent<bool> TrainSoundController::PauseTrainEvent;

void TrainSoundController::describe(engine::TypeBuilder<TrainSoundController>& t) {
    t.field("engineAudio", &TrainSoundController::engineAudio, "code: the engine sound on this object");
    t.op("PauseSound", &TrainSoundController::PauseSound);
}

void TrainSoundController::awake() {
    engineAudio = object().getComponent<engine::AudioSource>();
    // Has to happen here, because update returns early while sounds are off and would not silence
    // the source.
    if (engineAudio && keys::switchedOff(keys::sounds)) engineAudio->setEnabled(false);
}

void TrainSoundController::onEnable() {
    // The handler captures this, which is why onDisable removes it under the same owner.
    PauseTrainEvent.add(*this, [this](bool on) { PauseSound(on); });
}

void TrainSoundController::onDisable() { PauseTrainEvent.remove(*this); }

void TrainSoundController::update() {
    // With sounds off the source keeps its last volume and pitch, and absent components are not
    // reported.
    if (keys::switchedOff(keys::sounds)) return;
    auto* car = object().getComponent<splines::SplineController>();
    if (!engineAudio || !car) {
        missing(!engineAudio ? "engineAudio" : "SplineController");
        return;
    }
    // An audio source plays at most at full volume and not below silence.
    engineAudio->setVolume(std::clamp(car->speed / kFullVolumeSpeed, 0.0f, 1.0f));
    // At speed 10 the quotient 0.5 is raised to 0.8, at 22 it stays 1.1, and at 30 the 1.5 is cut
    // to 1.2.
    engineAudio->setPitch(std::clamp(car->speed / kPitchSpeed, kMinPitch, kMaxPitch));
}

void TrainSoundController::PauseSound(bool isActive) {
    if (engineAudio) engineAudio->setEnabled(isActive);
}

void TrainSoundController::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::AudioSource>())
        check.problem("", "needs an AudioSource on the same object (the engine sound)");
    if (!object().getComponent<splines::SplineController>())
        check.problem("", "needs a SplineController on the same object (its speed drives the sound)");
}

BUSLINE_REGISTER(TrainSoundController)
