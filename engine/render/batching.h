// Batching: meshes that keep still relative to each other are merged into one mesh and drawn in one call. Software
// GL pays for every draw call, and a street of shelters, signs, trees and houses, or a bus of forty parts, would
// otherwise cost hundreds of them.
//
// The batcher watches the scene from frame to frame. An object whose local place (position, rotation, scale) has
// ever changed is a mover; every renderer hangs from its nearest mover up the hierarchy (its anchor), or from the
// world when there is none. Renderers that have looked the same (mesh, colour, texture) for a few frames and hang
// from the same anchor merge, per texture, shadow casting and gloss, in the anchor's space; the batch is drawn
// with the anchor's matrix, so a bus body's parts ride along in one batch. World batches are split into cells of
// the ground so that culling still leaves out what is out of view. A renderer that changes its look, goes away or
// comes back, or whose object starts to move, leaves its batch in that very frame and is drawn on its own from
// then on. See-through meshes are never merged: they are drawn back to front one by one.
#pragma once
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/render_scene.h"

namespace engine::render {

class Batcher {
public:
    static constexpr uint32_t settleFrames = 3;  ///< frames a renderer must look the same before it merges
    static constexpr float cellSize = 96.0f;     ///< m: world batches are split into squares of the ground this big

    /// Replaces the items of the frame's view that can merge by their batches.
    void apply(SceneView& view);
    /// Batches drawn in the last frame.
    size_t batchCount() const { return batches_.size(); }

private:
    struct Motion {
        glm::vec3 position{0.0f}, scale{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        uint32_t still = 0;
        bool moves = false;
        uint64_t seen = 0;  // frame of the last update
    };
    struct Look {
        uint64_t mesh = 0;
        glm::vec4 color{1.0f};
        const Texture* texture = nullptr;
        glm::vec2 uvScale{1.0f};
        float gloss = 0, waves = 0;
        bool castShadows = true;
        uint32_t still = 0;
        bool changes = false;
        uint64_t seen = 0;
    };
    /// What a batch merges: anchor, texture, shadows, gloss, waves, and the cell of the ground for world batches.
    using GroupKey = std::tuple<uint64_t, const Texture*, bool, float, float, int, int>;
    struct Batch {
        std::vector<uint64_t> members;  // renderer ids, in scene order
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<const Texture> texture;
    };

    Motion& motionOf(const Object& o);
    bool settledLook(const DrawItem& item);
    void forgetUnseen();

    uint64_t frame_ = 0;
    std::unordered_map<uint64_t, Motion> objects_;
    std::unordered_map<uint64_t, Look> renderers_;
    std::map<GroupKey, Batch> batches_;
};

}  // namespace engine::render
