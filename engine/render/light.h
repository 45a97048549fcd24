// A directional light (the sun): shines along its object's forward axis over the whole scene.
#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace engine {

class Light : public Component {
    BUSLINE_COMPONENT(Light)
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
    float intensity = 1.0f;
    /// Casts shadows when the quality level allows them.
    bool shadows = true;

    /// The direction the light travels, in world space (unit length).
    glm::vec3 direction() const;
};

}  // namespace engine
