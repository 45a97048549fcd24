// WaypointPath: an ordered path whose points are the object's direct children (in child order, world positions).
// Keep a path outside the hierarchy of whatever walks it: points that move with their walker make no path.
#pragma once
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/component.h"

namespace waypoints {

class WaypointPath : public engine::Component {
    BUSLINE_COMPONENT(WaypointPath)
public:
    bool closed = false;  ///< designer: after the last point the path goes on to the first

    /// Number of waypoints.
    size_t pointCount() const;
    /// World position of waypoint `index` (the path's own position when out of range).
    glm::vec3 point(size_t index) const;
    /// Every waypoint's world position, in order.
    std::vector<glm::vec3> points() const;

    void validate(engine::SceneCheck& check) const override;
};

}  // namespace waypoints
