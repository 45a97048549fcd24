// Fitting the sun's shadow box around the camera's near view.
#include "engine/render/shadow_fit.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine::render {

ShadowFit fitShadow(const glm::mat4& cameraViewProjection, const glm::vec3& toward, int mapSize, float reachBehind) {
    const glm::mat4 inv = glm::inverse(cameraViewProjection);
    glm::vec3 corners[8];
    glm::vec3 centre(0.0f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec4 ndc((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f, 1.0f);
        const glm::vec4 w = inv * ndc;
        corners[i] = glm::vec3(w) / w.w;
        centre += corners[i] / 8.0f;
    }
    // A sphere around the view slice: its size does not change as the camera turns, so neither does the texel size.
    float radius = 0;
    for (const glm::vec3& c : corners) radius = std::fmax(radius, glm::distance(c, centre));
    radius = std::ceil(radius);
    const glm::vec3 dir = glm::normalize(toward);
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    // Snap the centre to whole texels as the light sees it.
    const float texel = 2 * radius / static_cast<float>(mapSize > 0 ? mapSize : 1);
    glm::vec3 c = glm::vec3(lightView * glm::vec4(centre, 1.0f));
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Light view space looks down -Z: the slice's near side is at c.z + radius, casters behind it up to reachBehind.
    const glm::mat4 projection = glm::ortho(c.x - radius, c.x + radius, c.y - radius, c.y + radius,
                                            -(c.z + radius + reachBehind), -(c.z - radius));
    return {projection * lightView, texel};
}

}  // namespace engine::render
