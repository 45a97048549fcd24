// Where the sun's shadow map lies: an orthographic box along the light that holds the near part of a camera's
// view (up to the quality level's shadow distance), moved in whole texels so that shadows do not shimmer while
// the camera moves.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct ShadowFit {
    glm::mat4 viewProjection{1.0f};  ///< world to the shadow map's clip space
    float texelSize = 0;             ///< metres per shadow map texel
};

/// Fits the shadow box around the view of `cameraViewProjection` (whose far plane is already the shadow
/// distance). `toward` is the direction the light travels; casters up to `reachBehind` metres beyond the view
/// toward the light still cast into it.
ShadowFit fitShadow(const glm::mat4& cameraViewProjection, const glm::vec3& toward, int mapSize,
                    float reachBehind = 100.0f);

}  // namespace engine::render
