// Camera maths: view and projection matrices, viewport rectangles and screen points.
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

namespace engine {

// Turns a camera's plain fields into the matrices, pixel rectangle and screen points that drawing
// needs. Each result is computed from the fields on every call, so an edited field takes effect at
// once and no cache has to be refreshed. worldToScreenPoint chains the others: pixelRect gives the
// aspect, viewMatrix and projectionMatrix take the point to clip space, and the result is mapped
// back into the rectangle. The maths clamps out-of-range values or falls back to a default, while
// validate reports such settings separately.
void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView, "vertical view angle", "deg");
    t.field("nearClipPlane", &Camera::nearClipPlane, "nothing nearer is drawn", "m");
    t.field("farClipPlane", &Camera::farClipPlane, "nothing farther is drawn", "m");
    t.field("depth", &Camera::depth, "drawing order among cameras: lower first");
    t.field("clearFlags", &Camera::clearFlags, "sky, color, depth or nothing");
    t.field("backgroundColor", &Camera::backgroundColor, "the clear colour for clearFlags color");
    t.field("viewportX", &Camera::viewportX, "left edge of the screen rectangle, 0..1 from the left");
    t.field("viewportY", &Camera::viewportY, "bottom edge of the screen rectangle, 0..1 from the bottom");
    t.field("viewportWidth", &Camera::viewportWidth, "width of the screen rectangle, 0..1");
    t.field("viewportHeight", &Camera::viewportHeight, "height of the screen rectangle, 0..1");
    t.field("orthographic", &Camera::orthographic, "parallel projection (a map view)");
    t.field("orthographicSize", &Camera::orthographicSize, "half the view height when orthographic", "m");
}
BUSLINE_REGISTER(Camera)

glm::mat4 Camera::viewMatrix() const {
    // The world is left-handed (Z forward) and GL's view space is right-handed (looking down -Z): inverting the
    // camera's placement gives camera space with +Z ahead, and flipping Z turns that into GL's view space.
    // Flipping one axis of space does not mirror the picture: +X stays on the right of the screen.
    const Transform& tr = object().transform();
    // Rotation applies first, then translation. The object's scale is left out, so scaling a
    // camera's object does not stretch its picture.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), tr.position()) * glm::mat4_cast(tr.rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(placement);
}

glm::mat4 Camera::projectionMatrix(float aspect, float farLimit) const {
    // The near plane stays above zero, as the perspective matrix needs, and the far plane stays a
    // millimetre beyond it even when farLimit is smaller: near 0.3 with farLimit 0.1 gives far
    // 0.301.
    const float n = std::max(nearClipPlane, 1e-4f);
    const float f = std::max(std::min(farClipPlane, farLimit), n + 1e-3f);
    aspect = std::max(aspect, 1e-4f);
    if (orthographic) {
        const float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, n, f);
    }
    // The tangent of half the angle is zero at 0 degrees and unbounded at 180, so the angle is
    // kept inside both.
    return glm::perspective(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, n, f);
}

PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    // Edges are rounded rather than sizes, so neighbouring viewports meet without a gap or
    // overlap: on 1281 pixels, halves split at 0.5 share edge 641 and are 641 and 640 wide.
    auto edge = [](float t, int size) { return static_cast<int>(std::lround(std::clamp(t, 0.0f, 1.0f) * size)); };
    const int x0 = edge(viewportX, screenWidth), y0 = edge(viewportY, screenHeight);
    const int x1 = edge(viewportX + viewportWidth, screenWidth), y1 = edge(viewportY + viewportHeight, screenHeight);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const {
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    const float aspect = r.height > 0 ? static_cast<float>(r.width) / r.height : 1.0f;
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(aspect) * view;
    // In perspective, w is the distance ahead, so a point level with the camera would divide by
    // zero. A point behind keeps its negative w and comes out mirrored; callers recognise it by a
    // negative z.
    const float w = std::fabs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.width, r.y + (ndc.y * 0.5f + 0.5f) * r.height, -view.z};
}

std::optional<ClearMode> Camera::clearModeByName(const std::string& name) {
    if (name == "sky") return ClearMode::Sky;
    if (name == "color") return ClearMode::Color;
    if (name == "depth") return ClearMode::Depth;
    if (name == "nothing") return ClearMode::Nothing;
    return std::nullopt;
}

ClearMode Camera::clearMode() const { return clearModeByName(clearFlags).value_or(ClearMode::Sky); }

void Camera::validate(SceneCheck& check) const {
    if (!clearModeByName(clearFlags))
        check.problem("clearFlags",
                      "\"" + clearFlags + "\" is not a clear mode; expected sky, color, depth or nothing");
    // The comparisons are negated so that NaN, which fails every comparison, is reported too.
    if (!(nearClipPlane > 0) || !(farClipPlane > nearClipPlane))
        check.problem("farClipPlane", "clip planes must satisfy 0 < nearClipPlane < farClipPlane");
    if (!(viewportWidth > 0) || !(viewportHeight > 0))
        check.problem("viewportWidth", "the viewport needs a positive width and height");
}

}  // namespace engine
