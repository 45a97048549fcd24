// A camera: draws the scene from its object's position and rotation into a rectangle of the screen.
// Only enabled cameras on active objects draw, lowest depth first, so a minimap camera with a higher depth and a
// corner viewport draws over the main view.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

#include "engine/core/component.h"

namespace engine {

/// What a camera does to its rectangle before drawing.
enum class ClearMode {
    Sky,      ///< the sky gradient of the scene's environment
    Color,    ///< a plain background colour
    Depth,    ///< keeps the picture below (an overlay camera), clears only depth
    Nothing,  ///< keeps picture and depth
};

/// A rectangle of the screen in pixels, from the bottom-left corner.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelRect&) const = default;
};

class Camera : public Component {
    BUSLINE_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f;     ///< vertical, degrees
    float nearClipPlane = 0.3f;    ///< metres
    float farClipPlane = 1000.0f;  ///< metres
    float depth = 0.0f;            ///< drawing order: lower first
    std::string clearFlags = "sky";
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float viewportX = 0.0f, viewportY = 0.0f, viewportWidth = 1.0f, viewportHeight = 1.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  ///< half the view height in metres, when orthographic

    /// World to view space, looking down -Z as GL expects; the picture keeps the world's right on the right.
    glm::mat4 viewMatrix() const;
    /// View to clip space for a rectangle of this width-over-height; `farLimit` (metres) can pull the far plane in.
    glm::mat4 projectionMatrix(float aspect, float farLimit = 1e30f) const;
    /// The camera's rectangle on a screen of this many pixels (empty when it is off screen).
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    /// A world point on a screen of this size: pixels from the bottom-left, z = metres in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
    /// The clear mode named by clearFlags (Sky for an unknown name, which validation reports).
    ClearMode clearMode() const;
    static std::optional<ClearMode> clearModeByName(const std::string& name);

    void validate(SceneCheck& check) const override;
};

}  // namespace engine
