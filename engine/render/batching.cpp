// Batching: following objects and renderers from frame to frame, grouping the still ones and merging them.
#include "engine/render/batching.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/object.h"
#include "engine/render/mesh_builder.h"

namespace engine::render {

namespace {
constexpr uint64_t kForgetAfter = 240;  // frames unseen before an object or renderer is forgotten

bool mergeableColour(const glm::vec4& c) {
    // Colours are baked into the vertices as bytes: only what bytes can hold, and nothing see-through.
    return c.a >= 0.999f && c.r >= 0 && c.g >= 0 && c.b >= 0 && c.r <= 1 && c.g <= 1 && c.b <= 1;
}

/// World bounding sphere of a mesh drawn with a matrix.
void placeBounds(DrawItem& item) {
    item.center = glm::vec3(item.model * glm::vec4(item.mesh->boundsCenter(), 1.0f));
    // The longest axis sets the radius, so an unevenly stretched mesh isn't cut short: scales 1, 3
    // and 2 turn a radius of 2 into 6.
    const float scale = std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                                  glm::length(glm::vec3(item.model[2]))});
    item.radius = item.mesh->boundsRadius() * scale;
}
}  // namespace

// Compares the object's local place with the one stored in its last seen frame. Parents don't
// count here; apply checks them itself on its way up.
Batcher::Motion& Batcher::motionOf(const Object& o) {
    auto [it, fresh] = objects_.try_emplace(packedId(o.handleId()));
    Motion& m = it->second;
    // Renderers below the same parent all pass through it, and a second update in one frame would
    // count as another still frame.
    if (m.seen == frame_) return m;
    const Transform& t = o.transform();
    const bool same =
        !fresh && t.localPosition == m.position && t.localRotation == m.rotation && t.localScale == m.scale;
    // Stays set for as long as the entry lives: an object that moved once is an anchor even while
    // it rests. A first sighting is no move.
    if (!fresh && !same) m.moves = true;
    m.still = same ? std::min(m.still + 1, settleFrames) : 0;
    m.position = t.localPosition;
    m.rotation = t.localRotation;
    m.scale = t.localScale;
    m.seen = frame_;
    return m;
}

// Expects each source once per frame; a second item with the same source would find seen equal to
// frame_ and count as changed. The first sighting gives still = 0, so a renderer can merge from
// its fourth frame on.
bool Batcher::settledLook(const DrawItem& item) {
    auto [it, fresh] = renderers_.try_emplace(item.source);
    Look& l = it->second;
    const bool same = !fresh && l.mesh == item.mesh->id() && l.color == item.color && l.texture == item.texture.get() &&
                      l.uvScale == item.uvScale && l.gloss == item.gloss && l.waves == item.waves &&
                      l.castShadows == item.castShadows;
    // A renderer that changed, or came back after a frame away (a blinking lamp), would only rebuild its batch
    // again and again: it is drawn on its own from then on.
    if (!fresh && (!same || l.seen + 1 != frame_)) l.changes = true;
    l.still = same ? std::min(l.still + 1, settleFrames) : 0;
    l.mesh = item.mesh->id();
    l.color = item.color;
    l.texture = item.texture.get();
    l.uvScale = item.uvScale;
    l.gloss = item.gloss;
    l.waves = item.waves;
    l.castShadows = item.castShadows;
    l.seen = frame_;
    return !l.changes && l.still >= settleFrames;
}

void Batcher::forgetUnseen() {
    if (frame_ % kForgetAfter != 0) return;
    // An entry last seen in frame 239 goes at frame 480, one last seen in 240 stays until 720. Its
    // moves or changes mark goes with it, so whatever returns later starts afresh.
    std::erase_if(objects_, [&](const auto& e) { return e.second.seen + kForgetAfter < frame_; });
    std::erase_if(renderers_, [&](const auto& e) { return e.second.seen + kForgetAfter < frame_; });
}

void Batcher::apply(SceneView& view) {
    ++frame_;
    struct Member {
        size_t item;
        glm::mat4 relative;
    };
    struct Group {
        const Object* anchor = nullptr;
        std::vector<Member> members;
    };
    std::map<GroupKey, Group> groups;
    std::unordered_map<const Object*, glm::mat4> toAnchor;  // world-to-anchor matrices of this frame
    for (size_t i = 0; i < view.items.size(); ++i) {
        const DrawItem& item = view.items[i];
        if (!item.object) continue;
        const bool lookSettled = settledLook(item);
        // The nearest mover at or above the renderer's object; every object on the way must have kept still.
        const Object* anchor = nullptr;
        // The walk goes on even when this is already false, because motionOf must keep the still
        // counts up to date. It ends at the first mover, since motion further up reaches the batch
        // through the anchor's world matrix.
        bool settled = lookSettled;
        for (const Object* o = item.object; o; o = o->parent()) {
            const Motion& m = motionOf(*o);
            if (m.moves) {
                anchor = o;
                break;
            }
            settled = settled && m.still >= settleFrames;
        }
        if (!settled || !mergeableColour(item.color)) continue;
        glm::mat4 relative = item.model;
        if (anchor) {
            auto [at, fresh] = toAnchor.try_emplace(anchor);
            if (fresh) at->second = glm::inverse(anchor->transform().localToWorld());
            relative = at->second * item.model;
        }
        int cellX = 0, cellZ = 0;
        if (!anchor) {
            // Floor, not a plain cast: x = -10 falls in cell -1 and x = 10 in cell 0, where
            // truncation would put both in 0. Anchored groups keep cell 0, 0 wherever they travel.
            cellX = static_cast<int>(std::floor(item.center.x / cellSize));
            cellZ = static_cast<int>(std::floor(item.center.z / cellSize));
        }
        const GroupKey key{anchor ? packedId(anchor->handleId()) : 0,
                           item.texture.get(),
                           item.castShadows,
                           item.gloss,
                           item.waves,
                           cellX,
                           cellZ};
        Group& g = groups[key];
        g.anchor = anchor;
        g.members.push_back({i, relative});
    }

    std::map<GroupKey, Batch> kept;
    std::vector<bool> merged(view.items.size(), false);
    std::vector<DrawItem> batchItems;
    for (auto& [key, group] : groups) {
        if (group.members.size() < 2) continue;  // nothing to save
        std::vector<uint64_t> members;
        for (const Member& m : group.members) members.push_back(view.items[m.item].source);
        auto old = batches_.find(key);
        Batch batch;
        // Comparing ids is enough: a renderer with a new look has already dropped out, and a moved
        // object has become an anchor, which changes the key. The same ids in another order do
        // rebuild the mesh.
        if (old != batches_.end() && old->second.members == members) {
            batch = std::move(old->second);
        } else {
            MeshBuilder b;
            for (const Member& m : group.members) {
                const DrawItem& item = view.items[m.item];
                // Colour and UV scale are baked into the vertices, so renderers that differ in
                // them can still share a batch; neither is part of the key.
                b.color(item.color).uvScale(item.uvScale).append(*item.mesh, m.relative);
            }
            batch.members = std::move(members);
            batch.mesh = b.build("batch");
            batch.texture = view.items[group.members.front().item].texture;
        }
        DrawItem out;
        out.mesh = batch.mesh;
        // Read anew each frame, so a reused mesh follows its anchor without a rebuild.
        out.model = group.anchor ? group.anchor->transform().localToWorld() : glm::mat4(1.0f);
        out.texture = batch.texture;
        out.castShadows = std::get<2>(key);
        out.gloss = std::get<3>(key);
        out.waves = std::get<4>(key);
        placeBounds(out);
        batchItems.push_back(std::move(out));
        for (const Member& m : group.members) merged[m.item] = true;
        kept.emplace(key, std::move(batch));
    }
    // Batches whose group vanished or shrank to one member are dropped here.
    batches_ = std::move(kept);

    std::vector<DrawItem> items;
    items.reserve(view.items.size() - std::count(merged.begin(), merged.end(), true) + batchItems.size());
    // Unmerged items keep their order, and the batches follow them. With 100 items, 30 of them
    // merged into 4 batches, 74 remain.
    for (size_t i = 0; i < view.items.size(); ++i)
        if (!merged[i]) items.push_back(std::move(view.items[i]));
    for (DrawItem& b : batchItems) items.push_back(std::move(b));
    view.items = std::move(items);
    forgetUnseen();
}

}  // namespace engine::render
