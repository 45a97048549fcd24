// The one fixture of every test that touches the engine: each test starts and ends on a clean run (every service
// of engine::Runtime back to its start, the game's run-wide values with them where the game is linked), with an
// empty live scene on demand.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"

namespace testsupport {

struct EngineTest : testing::Test {
    void SetUp() override { engine::Runtime::reset(); }
    void TearDown() override { engine::Runtime::reset(); }

    /// The active scene, created empty and live on first use; objects added to it run their creation steps at once.
    engine::Scene& scene() {
        if (!engine::SceneManager::active()) engine::SceneManager::adopt(std::make_unique<engine::Scene>("test"));
        return *engine::SceneManager::active();
    }
    /// Runs n frames of dt real seconds each.
    static void frames(int n, float dt = 1 / 60.f) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::frame(dt);
    }
    /// How many diagnostics so far contain the text.
    static size_t diagnosticsWith(const std::string& text) {
        const auto& d = engine::Log::diagnostics();
        return static_cast<size_t>(
            std::count_if(d.begin(), d.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
    }
};

}  // namespace testsupport
