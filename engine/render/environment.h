// The look of a scene's surroundings: sky gradient, ground colour below the horizon, ambient light and fog.
// One per scene (the first active one counts); a scene without one gets the defaults below.
#pragma once
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

/// The values the renderer uses; the defaults are the look of a scene without an Environment.
struct EnvironmentLook {
    glm::vec4 sky{0.30f, 0.55f, 0.88f, 1.0f};      ///< straight up
    glm::vec4 horizon{0.80f, 0.87f, 0.93f, 1.0f};  ///< at the horizon; fog fades toward it
    glm::vec4 ground{0.45f, 0.42f, 0.36f, 1.0f};   ///< below the horizon, and ambient light from below
    float ambient = 0.8f;
    float fogStart = 80.0f;  ///< metres from the camera where fog begins
    float fogEnd = 450.0f;   ///< metres where everything is horizon colour; not above fogStart: no fog
};

class Environment : public Component {
    BUSLINE_COMPONENT(Environment)
public:
    glm::vec4 skyColor = EnvironmentLook{}.sky;
    glm::vec4 horizonColor = EnvironmentLook{}.horizon;
    glm::vec4 groundColor = EnvironmentLook{}.ground;
    float ambientIntensity = EnvironmentLook{}.ambient;
    float fogStart = EnvironmentLook{}.fogStart;
    float fogEnd = EnvironmentLook{}.fogEnd;

    EnvironmentLook look() const { return {skyColor, horizonColor, groundColor, ambientIntensity, fogStart, fogEnd}; }

    void validate(SceneCheck& check) const override;
};

}  // namespace engine
