// NavAgent: drives its object toward a destination point like a car on open ground: it turns about the vertical
// at a limited rate, speeds up and slows down at a limited rate, eases off in sharp turns and, for a final
// destination, brakes to halt at the stopping distance. There is no path finding: whoever steers it (a path
// follower) gives it the next point. It moves the transform directly; no physics body is needed.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace waypoints {

class NavAgent : public engine::Component {
    BUSLINE_COMPONENT(NavAgent)
public:
    float speed = 3.5f;             ///< designer: cruising speed, m/s
    float acceleration = 8.0f;      ///< designer: m/s² for speeding up and braking (0: at once)
    float angularSpeed = 120.0f;    ///< designer: turning rate, degrees per second (0: at once)
    float stoppingDistance = 0.0f;  ///< designer: how far short of a final destination it halts, m

    void update() override;

    /// Heads for a world position; with `stopThere` it brakes to halt there, otherwise it arrives at speed.
    void setDestination(const glm::vec3& point, bool stopThere = true);
    /// Forgets the destination and brakes to a halt.
    void Stop();
    bool hasDestination() const { return hasDestination_; }
    /// Straight-line distance to the destination, m (0 without one).
    float remainingDistance() const;
    /// Speed along its heading right now, m/s.
    float currentSpeed() const { return currentSpeed_; }
    /// Whether it stands at its final destination.
    bool arrived() const;

private:
    glm::vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool stopThere_ = true;
    float currentSpeed_ = 0;
};

}  // namespace waypoints
