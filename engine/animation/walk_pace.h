// A walk cycle that keeps pace with the walker: each frame the object's speed over the ground (in its parent's
// space, so a passenger riding seated in a bus stands still) sets how fast the Animator or Animation on the same
// object runs its clips, the walk clip playing at its own pace at `paceSpeed`. Standing still, clips run at their
// own pace, so sitting down, standing up and idling look as they always do.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {

class WalkPace : public Component {
    BUSLINE_COMPONENT(WalkPace)
public:
    float paceSpeed = 1.4f;  ///< m/s at which the walk clip runs at its own pace (a stride a cycle)

    /// The playback rate for a walker moving at `speed` m/s: in proportion while it moves, 1 standing still,
    /// never above `maxRate` (a jump to a new place is not a sprint).
    float rateAt(float speed) const;
    static constexpr float maxRate = 3.0f;
    static constexpr float stillSpeed = 0.05f;  ///< m/s: slower than this is standing

    void update() override;
    void validate(SceneCheck& check) const override;

private:
    glm::vec3 last_{0.0f};
    const Object* parent_ = nullptr;  // a new parent moves the local place without a step
    bool placed_ = false;
};

}  // namespace engine
