// The package tests' fixture: a scene built in code (see track_builders.h), then frames at a fixed step.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"
#include "track_builders.h"

struct PackageTest : testsupport::EngineTest {
    static constexpr float kDt = 1.0f / 60.0f;

    std::unique_ptr<engine::Scene> building = std::make_unique<engine::Scene>("test");
    engine::Scene* scene = nullptr;

    /// A clean slate inside one test (for tables of cases that each need their own scene).
    void restart() {
        engine::Runtime::reset();
        building = std::make_unique<engine::Scene>("test");
        scene = nullptr;
    }

    engine::Scene& target() { return building ? *building : *scene; }
    engine::Object& object(const std::string& name, engine::Object* parent = nullptr, glm::vec3 at = {}) {
        return track::object(target(), name, parent, at);
    }
    splines::Spline& spline(const std::string& name, const std::vector<glm::vec3>& points, bool closed = false,
                            engine::Object* parent = nullptr) {
        return track::spline(target(), name, points, closed, parent);
    }
    splines::TrainController& vehicle(const std::string& name, splines::Spline& on, float start,
                                      const std::vector<float>& behind = {0}) {
        return track::vehicle(target(), name, on, start, behind);
    }
    /// Makes the scene live: creation and enable steps run.
    void go() { scene = &engine::SceneManager::adopt(std::move(building)); }
    void frames(int n, float dt = kDt) { EngineTest::frames(n, dt); }
    void seconds(float s, float dt = kDt) { frames(static_cast<int>(s / dt + 0.5f), dt); }
    /// Whether a diagnostic line containing `text` was written.
    static bool diagnosed(const std::string& text) {
        for (auto& l : engine::Log::diagnostics())
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

#define EXPECT_VEC_NEAR(a, b, tol)            \
    do {                                      \
        glm::vec3 va_ = (a), vb_ = (b);       \
        EXPECT_NEAR(va_.x, vb_.x, tol) << #a; \
        EXPECT_NEAR(va_.y, vb_.y, tol) << #a; \
        EXPECT_NEAR(va_.z, vb_.z, tol) << #a; \
    } while (0)
