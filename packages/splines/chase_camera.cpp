// ChaseCamera: smoothed move, then look-at with the roll target's up.
#include "packages/splines/chase_camera.h"

#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace splines {

void ChaseCamera::describe(engine::TypeBuilder<ChaseCamera>& t) {
    t.field("lookAtTarget", &ChaseCamera::lookAtTarget, "the point kept in view");
    t.field("moveToTarget", &ChaseCamera::moveToTarget, "the point glided toward");
    t.field("rollTarget", &ChaseCamera::rollTarget, "the object whose up the camera takes");
    t.field("smoothTime", &ChaseCamera::smoothTime, "about how long the glide takes (0: snap)", "s");
}

void ChaseCamera::lateUpdate() {
    auto& tf = object().transform();
    float dt = engine::Time::deltaTime();
    if (engine::Object* to = moveToTarget.get()) {
        glm::vec3 target = to->transform().position();
        if (smoothTime <= 0) {
            tf.setPosition(target);
            velocity_ = glm::vec3(0);
        } else if (dt > 0) {
            // Critically damped spring, integrated in closed form (a rational fit of exp): stable at any frame
            // time and never overshoots by more than the target moved.
            float omega = 2.0f / smoothTime;
            float x = omega * dt;
            float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
            glm::vec3 gap = tf.position() - target;
            glm::vec3 temp = (velocity_ + omega * gap) * dt;
            velocity_ = (velocity_ - omega * temp) * decay;
            tf.setPosition(target + (gap + temp) * decay);
        }
    }
    if (engine::Object* look = lookAtTarget.get()) {
        glm::vec3 up = rollTarget ? rollTarget.get()->transform().up() : glm::vec3(0, 1, 0);
        tf.lookAt(look->transform().position(), up);
    }
}

BUSLINE_REGISTER(ChaseCamera)

}  // namespace splines
