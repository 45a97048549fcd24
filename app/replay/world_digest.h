// A digest of the world's state after a frame: where two runs of a replay part ways, their digests differ.
#pragma once
#include <cstdint>

namespace engine {
class Scene;
}

namespace app::replay {

/// 32 bits over the clock, the random sequence and, in scene order, every object's name, tag, active flag and
/// transform, and for the objects shown, every component's enabled flag and reflected fields.
uint32_t worldDigest(const engine::Scene& scene);

}  // namespace app::replay
