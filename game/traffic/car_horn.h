// CarHorn: a traffic car sounds its horn when it has to stop for the bus in its way (its DetectPlayerAhead sees
// the bus), at most once every `pause` seconds, heard from the car through the AudioSource on the same object
// (make it spatial). Silent while sound effects are off (the saved key "sounds" holds exactly 1).
#pragma once
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

class CarHorn : public engine::Component {
    BUSLINE_COMPONENT(CarHorn)
public:
    std::shared_ptr<const engine::AudioClip> horn;  ///< the car's horn
    float pause = 6.0f;                             ///< s: at least this long between two honks

    void update() override;
    void validate(engine::SceneCheck& check) const override;

private:
    bool blocked_ = false;    // stopped for the bus in the last frame
    double lastHonk_ = -1e9;  // game time of the last honk
};
