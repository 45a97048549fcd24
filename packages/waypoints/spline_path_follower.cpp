// SplinePathFollower: stretches between waypoints and the walk along them.
#include "packages/waypoints/spline_path_follower.h"

#include <algorithm>

#include "engine/core/object.h"

namespace waypoints {

void SplinePathFollower::describe(engine::TypeBuilder<SplinePathFollower>& t) {
    describeFollower(t);
    t.field("speed", &SplinePathFollower::speed, "walking speed", "m/s");
    t.field("turnToPath", &SplinePathFollower::turnToPath, "face the way it walks");
}

void SplinePathFollower::headFor(int target, bool fromHere) {
    glm::vec3 to = points_[static_cast<size_t>(target)];
    if (fromHere) {
        from_ = object().transform().position();
        before_ = 2.0f * from_ - to;  // a straight start
    } else {
        before_ = from_;
        from_ = leg_.positionAt(leg_.length());
    }
    int next = after(target);
    glm::vec3 beyond = next >= 0 ? points_[static_cast<size_t>(next)] : 2.0f * to - from_;
    leg_ = splines::CurveSegment(before_, from_, to, beyond);
    along_ = 0;
}

void SplinePathFollower::travel(float dt) {
    float m = std::max(speed, 0.0f) * dt;
    // Several waypoints may be passed in one frame; a ring of points all in one place must not hang it.
    for (size_t guard = 0; guard <= points_.size(); ++guard) {
        if (along_ + m < leg_.length()) {
            along_ += m;
            place();
            return;
        }
        m -= leg_.length() - along_;
        along_ = leg_.length();
        place();
        if (!arrived()) return;
    }
}

void SplinePathFollower::place() {
    auto& tf = object().transform();
    tf.setPosition(leg_.positionAt(along_));
    glm::quat facing;
    // A stretch of no length (setting off from a waypoint itself) has no direction to face.
    if (turnToPath && leg_.length() > 1e-4f && splines::headingOf(leg_.tangentAt(along_), facing))
        tf.setRotation(facing);
}

BUSLINE_REGISTER(SplinePathFollower)

}  // namespace waypoints
