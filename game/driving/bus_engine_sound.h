// BusEngineSound: the bus's own engine, on its "Audio" child beside the engine loop's audio source. Every frame the
// loop's pitch and volume follow the bus's speed, from a low idle at a standstill to a busy drone at top speed,
// and the air brakes hiss once when the bus comes to rest after driving. Like every effect it is silent while
// sound effects are off (the saved key "sounds" holds exactly 1), and like the rail engines it falls silent while
// a dialog pauses the game.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace splines {
class SplineController;
}

class BusEngineSound : public engine::Component {
    BUSLINE_COMPONENT(BusEngineSound)
public:
    engine::Handle<splines::SplineController> controller;  ///< the bus's spline controller: its speed
    std::shared_ptr<const engine::AudioClip> brakeHiss;    ///< played once as the bus comes to rest

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Pitch and volume of the loop at a speed (m/s): idle up to kTopSpeed, held there above.
    static float pitchAt(float speed);
    static float volumeAt(float speed);

    static constexpr float kTopSpeed = 25.0f;  ///< m/s where the engine is at its busiest
    static constexpr float kIdlePitch = 0.8f, kTopPitch = 1.9f;
    static constexpr float kIdleVolume = 0.3f, kTopVolume = 0.75f;
    static constexpr float kRestSpeed = 0.3f;    ///< m/s: below it the bus is at rest
    static constexpr float kDrivenSpeed = 3.0f;  ///< m/s: a stop after driving this fast hisses

private:
    engine::AudioSource* loop();
    bool driven_ = false;  // has gone faster than kDrivenSpeed since it last came to rest
};
