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
        std::vector<engine::ContentProblem> problems;
        auto a = engine::Assets::load<T>(rel, kNamedAt, problems);
        EXPECT_TRUE(a) << (problems.empty() ? "" : problems[0].text());
        return a;
    }
    /// Writes a content file and returns the loader's problems for it (none when it loaded).
    template <class T>
    std::vector<engine::ContentProblem> loadProblems(const std::string& rel, const std::string& json) {
        content.write(rel, json);
        engine::Assets::clearCache();
        std::vector<engine::ContentProblem> problems;
        auto a = engine::Assets::load<T>(rel, kNamedAt, problems);
        EXPECT_EQ(a == nullptr, !problems.empty());
        return problems;
    }
    /// Where the tests' assets are named: a field of a scene.
    inline static const engine::ContentPlace kNamedAt{"scenes/s.json", "/objects/0/components/0/controller"};
};

}  // namespace testsupport
