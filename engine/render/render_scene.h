// What one frame draws, gathered from the active scene: the cameras in drawing order, the meshes with their world
// matrices, the sun and the surroundings. Plain data, so that ordering and culling are testable without GL.
#pragma once
#include <glm/mat4x4.hpp>
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/render/environment.h"
#include "engine/render/mesh.h"
#include "engine/render/rain_fall.h"
#include "engine/render/texture.h"

namespace engine {
class Object;
class Scene;
class Camera;
class Light;
class MeshRenderer;
}  // namespace engine

namespace engine::render {

/// A handle id as one number (generation and slot), for maps keyed by object or component.
inline uint64_t packedId(HandleTable::Id id) { return (static_cast<uint64_t>(id.generation) << 32) | id.index; }

struct DrawItem {
    std::shared_ptr<const Mesh> mesh;
    const Object* object = nullptr;  ///< whose renderer it is; nullptr for a batch of several
    uint64_t source = 0;             ///< the renderer's handle id; 0 for a batch
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool castShadows = true;
    std::shared_ptr<const Texture> texture;  ///< nullptr: plain colour
    glm::vec2 uvScale{1.0f};
    float gloss = 0.0f;
    float waves = 0.0f;
    glm::vec3 center{0.0f};  ///< world bounding sphere
    float radius = 0.0f;
};

struct SceneView {
    /// Enabled cameras on active objects, lowest depth first; equal depths keep scene order.
    std::vector<const Camera*> cameras;
    /// Enabled mesh renderers on active objects, in scene order.
    std::vector<DrawItem> items;
    /// The first enabled light on an active object, or nullptr (then only ambient light shines).
    const Light* light = nullptr;
    EnvironmentLook environment;
    /// The first enabled rain on an active object; no drops when there is none.
    RainLook rain;
};

/// Everything the frame draws from this scene.
SceneView gatherScene(const Scene& scene);

/// Whether a world sphere can show through a view-projection (false only when wholly outside a frustum plane).
bool sphereInFrustum(const glm::mat4& viewProjection, const glm::vec3& center, float radius);

}  // namespace engine::render
