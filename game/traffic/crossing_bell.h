// CrossingBell: the bell of a level crossing, on an object beside the track with the bell's looping audio source
// (a spatial one, so it is heard from the crossing). It rings while the crossing's train runs and its engine is
// within `reach` of the bell, and falls quiet once the train has gone, stops or was never started. Like every
// effect it stays silent while sound effects are off (the saved key "sounds" holds exactly 1), and like the rail
// engines it falls silent while a dialog pauses the game.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace splines {
class TrainController;
}

class CrossingBell : public engine::Component {
    BUSLINE_COMPONENT(CrossingBell)
public:
    engine::Handle<splines::TrainController> train;  ///< the train that crosses here
    float reach = 150.0f;                            ///< m from the bell within which a running train rings it

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Whether the train runs and its engine is within reach.
    bool trainNear() const;

private:
    engine::AudioSource* bell();
};
