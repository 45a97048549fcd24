// The stop bay of a station: the ground under the station zone's box. The HUD's distance to the next stop, the
// bay's colour and the stop accuracy of the result screen all measure from it the same way, on the ground
// (height is left out: the bus rides above the zone's floor).
#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Object;
}

namespace station_bay {

/// Below this speed (either way) the bus stands still for a station: its stop test and the bay's colour, m/s.
constexpr float kStopSpeed = 1.0f;

/// Metres from a world point to the nearest edge of the zone's bay, 0 inside it; negative when the zone has no
/// box to measure.
float distance(const engine::Object& zone, const glm::vec3& world);

/// Metres from a world point to the centre of the zone's bay; negative when the zone has no box.
float offCentre(const engine::Object& zone, const glm::vec3& world);

}  // namespace station_bay
