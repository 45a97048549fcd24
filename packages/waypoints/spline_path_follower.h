// SplinePathFollower: walks its object along a smooth curve through the path's waypoints at a steady speed
// (people: station passengers, pedestrians). Each stretch between two waypoints is a centripetal Catmull-Rom
// piece shaped by the waypoints around it, so the walk turns smoothly through every point and passes each
// exactly. It turns the object about the vertical only, to face the way it walks.
#pragma once
#include "packages/splines/curve.h"
#include "packages/waypoints/path_follower.h"

namespace waypoints {

class SplinePathFollower : public PathFollower {
    BUSLINE_COMPONENT(SplinePathFollower)
public:
    float speed = 1.5f;      ///< designer: walking speed, m/s (0 or less stands still)
    bool turnToPath = true;  ///< face the way it walks

    void SetSpeed(float metresPerSecond) override { speed = metresPerSecond; }
    float travelSpeed() const override { return speed; }

protected:
    void headFor(int target, bool fromHere) override;
    void travel(float dt) override;

private:
    void place();

    splines::CurveSegment leg_;
    float along_ = 0;         // metres into the current stretch
    glm::vec3 from_{0.0f};    // where the current stretch begins
    glm::vec3 before_{0.0f};  // where the one before began: it shapes the curve out of `from_`
};

}  // namespace waypoints
