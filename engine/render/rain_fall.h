// Falling rain around the camera: while an enabled RainFall stands on an active object, every perspective camera
// draws streaks of rain falling through a box of air around it (they pass behind what stands in front, and they
// drift with the wind). Put it on the object that a rain zone shows, so the rain falls exactly while it is shown.
#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

/// What the renderer needs of the rain.
struct RainLook {
    int drops = 0;  ///< 0: no rain
    glm::vec4 color{0.75f, 0.8f, 0.88f, 0.35f};
    float speed = 9.0f;  ///< m/s down
};

class RainFall : public Component {
    BUSLINE_COMPONENT(RainFall)
public:
    int drops = 6000;                            ///< streaks in the air around the camera at once
    glm::vec4 color{0.75f, 0.8f, 0.88f, 0.35f};  ///< alpha: how much each streak shows
    float speed = 9.0f;                          ///< m/s

    RainLook look() const { return {drops, color, speed}; }
    void validate(SceneCheck& check) const override;

    static constexpr int maxDrops = 20000;
};

}  // namespace engine
