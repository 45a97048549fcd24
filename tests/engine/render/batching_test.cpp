// Batching: still meshes merge into one draw per anchor, texture and ground cell with every vertex where it was
// drawn before; parts of a moving object ride along in its space; whatever moves, changes its look or comes and
// goes leaves its batch in that same frame; see-through meshes never merge.
#include "engine/render/batching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine_test.h"

using namespace engine;
using namespace engine::render;

namespace {

struct BatchingTest : testsupport::EngineTest {
    Scene scene{"street"};
    Batcher batcher;

    MeshRenderer& part(const std::string& name, glm::vec3 at, Object* parent = nullptr) {
        Object& o = scene.createObject(name, parent);
        o.transform().localPosition = at;
        return o.addComponent<MeshRenderer>();
    }
    /// One frame as the renderer sees it.
    SceneView frame() {
        SceneView view = gatherScene(scene);
        batcher.apply(view);
        return view;
    }
    SceneView settled() {
        SceneView view;
        for (uint32_t i = 0; i <= Batcher::settleFrames; ++i) view = frame();
        return view;
    }
    /// Every corner of the frame's triangles in world space, sorted: what is drawn, however it is split up.
    static std::vector<std::tuple<float, float, float>> corners(const SceneView& view) {
        std::vector<std::tuple<float, float, float>> out;
        for (const DrawItem& item : view.items)
            for (uint32_t i : item.mesh->indices()) {
                const glm::vec3 p = glm::vec3(item.model * glm::vec4(item.mesh->vertices()[i].position, 1.0f));
                out.emplace_back(std::round(p.x * 1000) / 1000, std::round(p.y * 1000) / 1000,
                                 std::round(p.z * 1000) / 1000);
            }
        std::sort(out.begin(), out.end());
        return out;
    }
    static size_t batches(const SceneView& view) {
        return static_cast<size_t>(
            std::count_if(view.items.begin(), view.items.end(), [](auto& i) { return !i.object; }));
    }
};

}  // namespace

TEST_F(BatchingTest, StillSceneryMergesPerGroundCellAndDrawsTheSameTriangles) {
    for (int i = 0; i < 6; ++i) part("House" + std::to_string(i), {i * 10.0f, 0, 5});
    part("FarHouse", {Batcher::cellSize * 3, 0, 5});   // alone in its cell: drawn as it is
    part("Sign", {20, 0, 8}).color = {1, 0, 0, 0.5f};  // see-through: never merged
    const auto before = corners(frame());
    const SceneView view = settled();
    EXPECT_EQ(view.items.size(), 3u);
    EXPECT_EQ(batches(view), 1u);
    EXPECT_EQ(corners(view), before);
}

TEST_F(BatchingTest, PartsOfAMovingObjectRideAlongInItsSpace) {
    Object& bus = scene.createObject("Bus");
    part("Body", {0, 1, 0}, &bus);
    part("Roof", {0, 3, 0}, &bus);
    MeshRenderer& wheel = part("Wheel", {1, 0.5f, 2}, &bus);
    for (int f = 0; f < 6; ++f) {
        bus.transform().localPosition.z += 1;
        wheel.object().transform().localRotation = glm::angleAxis(0.3f * f, glm::vec3(1, 0, 0));
        const SceneView view = frame();
        if (f < 4) continue;
        // Body and roof in one batch drawn with the bus's matrix; the turning wheel on its own.
        ASSERT_EQ(view.items.size(), 2u);
        const DrawItem& batch = *std::find_if(view.items.begin(), view.items.end(), [](auto& i) { return !i.object; });
        EXPECT_EQ(batch.model, bus.transform().localToWorld());
        SceneView plain = gatherScene(scene);
        EXPECT_EQ(corners(view), corners(plain));
    }
}

TEST_F(BatchingTest, WhatMovesChangesOrGoesAwayLeavesItsBatchInThatFrame) {
    MeshRenderer& arm = part("Arm", {0, 1, 0});
    MeshRenderer& lamp = part("Lamp", {2, 1, 0});
    MeshRenderer& post = part("Post", {4, 1, 0});
    part("Hut", {6, 1, 0});
    ASSERT_EQ(batches(settled()), 1u);

    arm.object().transform().localRotation = glm::angleAxis(0.5f, glm::vec3(0, 0, 1));  // the barrier lifts
    lamp.color = {0, 1, 0, 1};                                                          // the light turns green
    post.object().setActive(false);
    SceneView view = frame();
    EXPECT_EQ(corners(view), corners(gatherScene(scene)));
    EXPECT_EQ(batches(view), 0u) << "the hut is the only one left still";

    post.object().setActive(true);  // back, but it came and went: drawn alone from now on
    view = settled();
    EXPECT_EQ(view.items.size(), 4u);
    EXPECT_EQ(corners(view), corners(gatherScene(scene)));
}
