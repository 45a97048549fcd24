// Fixture for animation tests: a clean run with a content folder of its own and the animation loaders.
#pragma once
#include <string>

#include "engine/animation/animator_controller.h"
#include "engine/assets/assets.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace testsupport {

struct AnimationTest : EngineTest {
    TempDir content;

    void SetUp() override {
        EngineTest::SetUp();
        engine::registerAnimationLoaders();
        engine::Assets::setContentRoot(content.path());
    }
    /// Writes a content file and loads it as an asset of type T; fails the test when it does not load.
    template <class T>
    std::shared_ptr<const T> asset(const std::string& rel, const std::string& json) {
        content.write(rel, json);
        std::string error;
        auto a = engine::Assets::load<T>(rel, error);
        EXPECT_TRUE(a) << error;
        return a;
    }
    /// Writes a content file and returns the loader's error for it ("" when it loaded).
    template <class T>
    std::string loadError(const std::string& rel, const std::string& json) {
        content.write(rel, json);
        engine::Assets::clearCache();
        std::string error;
        auto a = engine::Assets::load<T>(rel, error);
        return a ? std::string() : error;
    }
};

}  // namespace testsupport
