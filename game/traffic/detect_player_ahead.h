// DetectPlayerAhead: the forward sensor of a traffic car. Three rays (centre, left, right; 10 m each) look ahead
// every frame; the first that meets anything decides: the player's bus stops the car, anything else gives it its
// cruising speed. A car stopped for the bus stands while the bus stays in front and takes its cruising speed back
// in the first frame the rays no longer show the bus.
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
    engine::RaycastHit hit;       ///< code: the latest sensor ray's hit
    engine::ObjectRef left;       ///< left sensor point: its ray runs along its forward direction
    engine::ObjectRef right;      ///< right sensor point
    engine::ObjectRef center;     ///< centre sensor point
    float prevspeed = 0;          ///< code, at creation: the car's cruising speed (its agent's speed), m/s
    bool playerdetected = false;  ///< the car stands for the bus

    void awake() override;
    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// Length of each sensor ray, m.
    static constexpr float kRayLength = 10.0f;

private:
    enum class Ahead { Nothing, Player, Other };
    /// What the sensors see, the first ray that meets anything deciding.
    Ahead look();
    /// Casts one sensor's ray; true with `hit` filled when it meets a collider. An empty sensor is reported.
    bool sense(const engine::ObjectRef& sensor, const char* field);
    /// Sets the car's speed through its path follower, m/s.
    void setSpeed(float metresPerSecond);
    waypoints::NavAgent* agent() const;
};
