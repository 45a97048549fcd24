// The straight walk of the parking-bay walkers: a step toward a point and the walking clip kept playing.
#pragma once
#include <glm/vec3.hpp>

namespace engine {
class Object;
}

namespace walking {

/// From `from` toward `to` by at most `maxStep` m, landing on `to` when nearer.
glm::vec3 moveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);
/// Keeps the walker's "Move_Walk225" clip playing (on the walker or below it), if it has a keyframe player.
void keepWalkClip(engine::Object& walker);

}  // namespace walking
