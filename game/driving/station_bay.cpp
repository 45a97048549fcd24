// The stop bay of a station, measured in the zone's own space from its box.
#include "game/driving/station_bay.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace station_bay {
namespace {

/// The point's offset from the box centre on the ground, in the zone's space, and the box's half extents there;
/// false without a box.
bool local(const engine::Object& zone, const glm::vec3& world, glm::vec2& offset, glm::vec2& half) {
    const auto* box = zone.getComponent<engine::BoxCollider>();
    if (!box) return false;
    const glm::vec3 p = zone.transform().inverseTransformPoint(world) - box->center;
    offset = {p.x, p.z};
    half = glm::vec2(box->size.x, box->size.z) * 0.5f;
    return true;
}

}  // namespace

float distance(const engine::Object& zone, const glm::vec3& world) {
    glm::vec2 offset, half;
    if (!local(zone, world, offset, half)) return -1.0f;
    const glm::vec2 outside = glm::max(glm::abs(offset) - half, glm::vec2(0.0f));
    return glm::length(outside);
}

float offCentre(const engine::Object& zone, const glm::vec3& world) {
    glm::vec2 offset, half;
    if (!local(zone, world, offset, half)) return -1.0f;
    return glm::length(offset);
}

}  // namespace station_bay
