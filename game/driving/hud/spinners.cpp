// RotateCoin and rotateTyres: one turn step per frame about an own axis.
#include "game/driving/hud/spinners.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"

namespace {
/// Turns an object about one of its own axes.
void turn(engine::Object& o, const glm::vec3& ownAxis, float degrees) {
    engine::Transform& tf = o.transform();
    tf.localRotation = glm::normalize(tf.localRotation * glm::angleAxis(glm::radians(degrees), ownAxis));
}
}  // namespace

void RotateCoin::describe(engine::TypeBuilder<RotateCoin>& t) {
    t.field("rotationvalue", &RotateCoin::rotationvalue, "turn per frame about the own z axis, times the time scale",
            "deg");
}

void RotateCoin::update() { turn(object(), {0, 0, 1}, rotationvalue * engine::Time::timeScale()); }

void rotateTyres::describe(engine::TypeBuilder<rotateTyres>& t) {
    t.field("speed", &rotateTyres::speed, "turn per frame about the own x axis", "deg");
}

void rotateTyres::update() { turn(object(), {1, 0, 0}, speed); }

BUSLINE_REGISTER(RotateCoin)
BUSLINE_REGISTER(rotateTyres)
