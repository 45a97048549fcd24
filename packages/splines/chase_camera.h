// ChaseCamera: after every frame's updates it glides its object toward the move-to target (a critically damped
// follow that takes about smoothTime to close most of the gap), then turns it to look at the look-at target with
// the roll target's up as its up. Empty targets are skipped: no move-to, no move; no roll target, world up.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/value.h"

namespace splines {

class ChaseCamera : public engine::Component {
    BUSLINE_COMPONENT(ChaseCamera)
public:
    engine::ObjectRef lookAtTarget;  ///< the point kept in view
    engine::ObjectRef moveToTarget;  ///< the point glided toward
    engine::ObjectRef rollTarget;    ///< the object whose up the camera takes
    float smoothTime = 0.3f;         ///< designer: about how long the glide takes, s (0: snap)

    void lateUpdate() override;

private:
    glm::vec3 velocity_{0.0f};  // of the glide, m/s
};

}  // namespace splines
