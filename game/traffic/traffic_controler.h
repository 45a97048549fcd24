// TrafficControler: the activation zone of a parked or idle vehicle. Two seconds after creation the vehicle turns
// kinematic and silent; from then on it is physical (its rigid body moved by forces and collisions) and audible
// exactly while the player's bus is inside its trigger zone. The rigid body, the audio sources and the zone all sit
// on the component's own object.
#pragma once
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

class TrafficControler : public engine::Component {
    BUSLINE_COMPONENT(TrafficControler)
public:
    engine::ObjectRef instance;                                    ///< code, at creation: the own object
    std::vector<engine::Handle<engine::AudioSource>> audioSource;  ///< code, by ActiveNow: the own audio sources

    void awake() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;
    void validate(engine::SceneCheck& check) const override;

    /// Gathers the own audio sources, then makes the vehicle inactive.
    void ActiveNow();
    /// true: the rigid body stops being kinematic and the gathered sounds are enabled; false: the reverse.
    void SetValues(bool isActive);

    /// Seconds after creation at which the vehicle goes inactive.
    static constexpr float kSettleDelay = 2.0f;
};
