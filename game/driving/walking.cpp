// Walker steps and the walking clip.
#include "game/driving/walking.h"

#include <glm/geometric.hpp>

#include "engine/animation/animation.h"
#include "engine/core/object.h"

namespace walking {

glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    glm::vec3 d = to - from;
    float len = glm::length(d);
    // Testing the distance first also covers from equal to to: a length of 0 returns at once and
    // never reaches the division, for a maxStep of 0 or more.
    return len <= maxStep ? to : from + d / len * maxStep;
}

void keepWalkClip(engine::Object& walker) {
    if (auto* clip = walker.getComponentInChildren<engine::Animation>()) clip->Play("Move_Walk225");
}

}  // namespace walking
