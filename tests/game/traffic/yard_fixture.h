// The traffic yard: a test level built from the real traffic, parking and HUD prefabs (tests/game/fixtures/
// traffic_yard/scenes/yard.json) on the real content folder: a content root in a temporary folder that links the
// game's prefabs, clips and sounds beside the yard scene.
#pragma once
#include <filesystem>

#include "engine/assets/assets.h"
#include "engine/scene/content.h"
#include "tests/game/traffic/traffic_fixture.h"
#include "tests/support/temp_dir.h"

namespace traffic_test {

struct YardTest : TrafficTest {
    testsupport::TempDir root;
    engine::Scene* yard = nullptr;

    void SetUp() override {
        TrafficTest::SetUp();
        const std::filesystem::path content = BUSLINE_CONTENT_DIR;
        for (const char* dir : {"prefabs", "anims", "sounds", "textures"})
            std::filesystem::create_directory_symlink(content / dir, root / dir);
        std::filesystem::create_directory_symlink(
            std::filesystem::path(BUSLINE_TEST_DIR) / "game/fixtures/traffic_yard/scenes", root / "scenes");
        root.write("build.json", R"({ "scenes": [ { "name": "Yard", "file": "scenes/yard.json" } ] })");
        std::vector<engine::ContentProblem> problems;
        ASSERT_TRUE(engine::openContent(root.path(), problems)) << text(problems);
        ASSERT_TRUE(engine::SceneManager::loadNow(0)) << text(engine::validateContent());
        yard = engine::SceneManager::active();
        frames(1);
    }
    void TearDown() override {
        TrafficTest::TearDown();
        engine::Assets::clearCache();
    }
    engine::Object& at(const std::string& path) const {
        engine::Object* o = yard->find(path);
        if (!o) ADD_FAILURE() << "the yard has no " << path;
        return o ? *o : *yard->roots().front();
    }
    static std::string text(const std::vector<engine::ContentProblem>& problems) {
        std::string out;
        for (auto& p : problems) out += p.text() + "\n";
        return out;
    }
};

}  // namespace traffic_test
