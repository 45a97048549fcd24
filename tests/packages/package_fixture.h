// Small scenes built in code for the package tests: splines from point lists, frames at a fixed step.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "packages/splines/spline.h"

struct PackageTest : testing::Test {
    static constexpr float kDt = 1.0f / 60.0f;

    std::unique_ptr<engine::Scene> building = std::make_unique<engine::Scene>("test");
    engine::Scene* scene = nullptr;

    void SetUp() override { engine::FrameLoop::resetForTests(); }
    /// A clean slate inside one test (for tables of cases that each need their own scene).
    void restart() {
        engine::FrameLoop::resetForTests();
        building = std::make_unique<engine::Scene>("test");
        scene = nullptr;
    }
    void TearDown() override { engine::FrameLoop::resetForTests(); }

    engine::Object& object(const std::string& name, engine::Object* parent = nullptr, glm::vec3 at = {}) {
        engine::Object& o = building ? building->createObject(name, parent) : scene->createObject(name, parent);
        o.transform().localPosition = at;
        return o;
    }
    /// An object with a Spline through control points at the given local positions (children "P0", "P1", ...).
    splines::Spline& spline(const std::string& name, const std::vector<glm::vec3>& points, bool closed = false,
                            engine::Object* parent = nullptr) {
        engine::Object& o = object(name, parent);
        for (size_t i = 0; i < points.size(); ++i) object("P" + std::to_string(i), &o, points[i]);
        auto& s = o.addComponent<splines::Spline>();
        s.closed = closed;
        return s;
    }
    /// Makes the scene live: creation and enable steps run.
    void go() { scene = &engine::SceneManager::adopt(std::move(building)); }
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::frame(dt);
    }
    void seconds(float s, float dt = kDt) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    /// Whether a diagnostic line containing `text` was written.
    static bool diagnosed(const std::string& text) {
        for (auto& l : engine::Log::diagnostics())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

#define EXPECT_VEC_NEAR(a, b, tol)              \
    do {                                        \
        glm::vec3 va_ = (a), vb_ = (b);         \
        EXPECT_NEAR(va_.x, vb_.x, tol) << #a;   \
        EXPECT_NEAR(va_.y, vb_.y, tol) << #a;   \
        EXPECT_NEAR(va_.z, vb_.z, tol) << #a;   \
    } while (0)
