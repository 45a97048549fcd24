// DetectPlayerAhead: the forward sensor of a traffic car. Three rays (centre, left, right; 10 m each) look ahead;
// the first that meets anything decides: the player's bus stops the car for one frame, anything else gives it its
// cruising speed. The frame after a stop always gives the cruising speed back, so while the bus stays in front the
// car alternates between standing and cruising from frame to frame.
#pragma once
#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/physics/contact.h"

namespace waypoints {
class NavAgent;
class PathFollower;
}  // namespace waypoints

class DetectPlayerAhead : public engine::Component {
    BUSLINE_COMPONENT(DetectPlayerAhead)
public:
    engine::RaycastHit hit;      ///< code: the latest sensor ray's hit
    engine::ObjectRef left;      ///< left sensor point: its ray runs along its forward direction
    engine::ObjectRef right;     ///< right sensor point
    engine::ObjectRef center;    ///< centre sensor point
    float prevspeed = 0;         ///< code, at creation: the car's cruising speed (its agent's speed), m/s
    bool playerdetected = false; ///< the car has stopped for the bus

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Length of each sensor ray, m.
    static constexpr float kRayLength = 10.0f;

private:
    /// Casts one sensor's ray; true with `hit` filled when it meets a collider. An empty sensor is reported.
    bool sense(const engine::ObjectRef& sensor, const char* field);
    /// Sets the car's speed through its path follower, m/s.
    void setSpeed(float metresPerSecond);
    waypoints::NavAgent* agent() const;
};
