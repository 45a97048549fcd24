/*
 * Keeps a camera on a sphere around its target. Heading and pitch are held as plain degrees, taken
 * from the camera's rotation in awake, then changed by the input axes in lateUpdate. Rotation and
 * position are rebuilt from them on each step, so a rotation set elsewhere after awake is
 * overwritten while there is a target.
 */
#include "game/shared/camera/mouse_orbit_improved.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"

void MouseOrbitImproved::describe(engine::TypeBuilder<MouseOrbitImproved>& t) {
    t.field("target", &MouseOrbitImproved::target, "the point orbited");
    t.field("distance", &MouseOrbitImproved::distance, "distance from the target", "m");
    t.field("xSpeed", &MouseOrbitImproved::xSpeed, "heading speed per unit of the horizontal axis");
    t.field("ySpeed", &MouseOrbitImproved::ySpeed, "pitch speed per unit of the vertical axis");
    t.field("yMinLimit", &MouseOrbitImproved::yMinLimit, "lowest pitch", "deg");
    t.field("yMaxLimit", &MouseOrbitImproved::yMaxLimit, "highest pitch", "deg");
    t.field("distanceMin", &MouseOrbitImproved::distanceMin, "closest zoom", "m");
    t.field("distanceMax", &MouseOrbitImproved::distanceMax, "farthest zoom", "m");
}

void MouseOrbitImproved::awake() {
    glm::vec3 e = object().transform().eulerAngles();
    x = e.y;
    y = e.x;
}

void MouseOrbitImproved::lateUpdate() {
    if (!target) return;
    // The step is per call, and heading also scales with distance: a full axis at the default
    // values turns 120 * 5 * 0.02 = 12 degrees, while pitch moves 120 * 0.02 = 2.4.
    x += engine::Input::axis("Horizontal") * xSpeed * distance * 0.02f;
    y -= engine::Input::axis("Vertical") * ySpeed * 0.02f;
    // Folding comes before the clamp: -370 becomes -10 and passes the default limits, where
    // unfolded it would be pinned to -20.
    if (y < -360) y += 360;
    if (y > 360) y -= 360;
    y = std::clamp(y, yMinLimit, yMaxLimit);
    distance = std::clamp(distance - engine::Input::axis("Mouse ScrollWheel") * 5, distanceMin, distanceMax);
    glm::quat rot = engine::Transform::fromEuler({y, x, 0});
    engine::Transform& me = object().transform();
    me.setRotation(rot);
    // Backing off along the camera's own forward axis keeps the target in the centre of the view.
    me.setPosition(target->transform().position() + rot * glm::vec3(0, 0, -distance));
}

BUSLINE_REGISTER(MouseOrbitImproved)
