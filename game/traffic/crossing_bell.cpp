// CrossingBell: ringing while the train is near.
#include "game/traffic/crossing_bell.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/value.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/train_sound_controller.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"

// Decides each frame whether the bell should sound and starts or stops the audio source to match.
// Two switches act on the source: update plays or stops it by the train's distance, while the
// pause event enables or disables the whole component. Update leaves a disabled source alone, so
// the bell cannot start during a pause. The event handler is registered in onEnable and removed in
// onDisable under the same owner.
void CrossingBell::describe(engine::TypeBuilder<CrossingBell>& t) {
    t.field("train", &CrossingBell::train, "the train that crosses here");
    t.field("reach", &CrossingBell::reach, "a running train this near rings the bell", "m");
}

engine::AudioSource* CrossingBell::bell() { return object().getComponent<engine::AudioSource>(); }

void CrossingBell::awake() {
    if (auto* source = bell(); source && keys::switchedOff(keys::sounds)) source->setEnabled(false);
}

void CrossingBell::onEnable() {
    TrainSoundController::PauseTrainEvent.add(*this, [this](bool on) {
        // The sound setting is read when the event arrives, so resuming does not bring the bell
        // back if sounds were switched off meanwhile.
        if (auto* source = bell()) source->setEnabled(on && !keys::switchedOff(keys::sounds));
    });
}

void CrossingBell::onDisable() { TrainSoundController::PauseTrainEvent.remove(*this); }

bool CrossingBell::trainNear() const {
    // A train with no cars, or whose first car is gone, counts as not near, which also guards the
    // access to the front car below.
    if (!train || !train->isActiveAndEnabled() || train->cars().empty() || !train->cars().front()) return false;
    const glm::vec3 engineAt = train->cars().front()->object().transform().position();
    // Measured in a straight line with height included, and the limit itself still rings: 90 m
    // along and 120 m across is exactly 150 m.
    return glm::distance(engineAt, object().transform().position()) <= reach;
}

void CrossingBell::update() {
    engine::AudioSource* source = bell();
    if (!source || !train) {
        missing(!source ? "AudioSource" : "train");
        return;
    }
    if (keys::switchedOff(keys::sounds) || !source->isActiveAndEnabled()) return;
    // The source is touched only when its state disagrees with this result, so a ringing bell is
    // not started again every frame.
    const bool near = trainNear();
    if (near && !source->isPlaying())
        source->Play();
    else if (!near && source->isPlaying())
        source->Stop();
}

void CrossingBell::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::AudioSource>())
        check.problem("", "needs an AudioSource on the same object (the bell)");
    if (!train) check.problem("train", "empty; expected the crossing's TrainController");
    // Rejects zero, negative values and NaN.
    if (!(reach > 0)) check.problem("reach", "is " + engine::formatFloat(reach) + "; must be above 0 m");
}

BUSLINE_REGISTER(CrossingBell)
