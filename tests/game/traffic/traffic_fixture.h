// Shared by the traffic tests: a clean run with the physics world, a level scene built in code before it goes
// live (so designer fields are set before the creation steps), junction builders and a reading of the lamps.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "support/engine_test.h"

namespace traffic_test {

struct TrafficTest : testsupport::EngineTest {
    std::unique_ptr<engine::Scene> building;

    void SetUp() override {
        EngineTest::SetUp();
        building = std::make_unique<engine::Scene>("level");
        engine::Physics::install();
    }
    /// The scene being built, until go() makes it live.
    engine::Scene& scene() { return *building; }
    /// Makes the built scene the active one: creation steps run now, start steps in the first frame.
    engine::Scene& go() { return engine::SceneManager::adopt(std::move(building)); }
    /// Runs n frames of dt real seconds; at 0.02 s each frame has exactly one physics step.
    static void frames(int n, float dt = engine::Time::fixedDeltaTime) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::frame(dt);
    }
    /// Every debug-log line since the last call (that the log still holds).
    std::vector<std::string> newLines() {
        const auto& held = engine::Log::lines();
        const uint64_t firstHeld = engine::Log::lineCount() - held.size();
        const auto from = static_cast<long>(std::min<uint64_t>(seen_ > firstHeld ? seen_ - firstHeld : 0, held.size()));
        std::vector<std::string> out(held.begin() + from, held.end());
        seen_ = engine::Log::lineCount();
        return out;
    }
    /// How many diagnostics so far contain the text.
    static size_t diagnosticsWith(const std::string& text) {
        size_t n = 0;
        for (const auto& l : engine::Log::diagnostics()) n += l.find(text) != std::string::npos;
        return n;
    }

private:
    uint64_t seen_ = 0;
};

/// A road's lamp group: lamps Red, Amber and Green (all dark) under `parent`.
inline engine::Object& lampGroup(engine::Scene& s, const std::string& name, engine::Object* parent = nullptr) {
    engine::Object& group = s.createObject(name, parent);
    for (const char* lamp : {"Red", "Amber", "Green"}) s.createObject(lamp, &group).setActive(false);
    return group;
}

/// The lamp each road shows, one letter per road: R, A, G; '-' when none shows, '*' when several do.
inline std::string lampsOf(const engine::Object& junction) {
    std::string out;
    for (const engine::Object* road : junction.children()) {
        char shown = '-';
        for (size_t i = 0; i < 3; ++i)
            if (road->child(i)->activeSelf()) shown = shown == '-' ? "RAG"[i] : '*';
        out += shown;
    }
    return out;
}

/// An object with a box collider of side `size` at `position` (a trigger when asked).
inline engine::Object& box(engine::Scene& s, const std::string& name, const glm::vec3& position, const glm::vec3& size,
                           bool trigger, engine::Object* parent = nullptr) {
    engine::Object& o = s.createObject(name, parent);
    o.transform().localPosition = position;
    auto& c = o.addComponent<engine::BoxCollider>();
    c.size = size;
    c.isTrigger = trigger;
    return o;
}

}  // namespace traffic_test
