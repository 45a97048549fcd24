// The model prefabs of the content: each loads cleanly as a nested prefab, is made of coloured meshes, and the
// parts the game moves are where other prefabs expect them (the bus's doors open through its animator, the
// signal's three lamps, the barrier's boom, the check post's arm that lifts and never swings into the road).
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/object.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/content.h"
#include "support/engine_test.h"
#include "support/temp_dir.h"

namespace {

// Every test gets a temporary content root in which the prefabs, anims and textures are links to
// the real ones, while build.json and the scene file are written fresh by load(). The models under
// test are therefore the shipped ones, and nothing is written into the content itself.
struct ModelsTest : testsupport::EngineTest {
    testsupport::TempDir root;

    void SetUp() override {
        EngineTest::SetUp();
        const std::filesystem::path content = BUSLINE_CONTENT_DIR;
        for (const char* folder : {"prefabs", "anims", "textures"})
            std::filesystem::create_directory_symlink(content / folder, root / folder);
    }
    /// Loads a scene holding one instance of the model, named "Model"; the problems of the files, if any.
    std::string load(const std::string& prefab) {
        // openContent() works from a build list, so a list with one scene is written before it is
        // called. A later load() in the same test writes both files again with its own prefab.
        root.write("build.json", R"({ "scenes": [ { "name": "Yard", "file": "scenes/yard.json" } ] })");
        // The path is spliced into the JSON as it is, so it must not hold a quote or a backslash.
        // "prefabs/models/bus.json" gives an object with that prefab and the name "Model", which
        // stands in for the prefab's own.
        root.write("scenes/yard.json", R"({ "objects": [ { "prefab": ")" + prefab + R"(", "name": "Model" } ] })");
        std::vector<engine::ContentProblem> problems;
        // The result is not looked at: problems of the build list land in the same vector as those
        // of the scene, and both end up in the returned text.
        engine::openContent(root.path(), problems);
        auto scene = engine::readSceneFile("scenes/yard.json", "Yard", problems);
        std::string text;
        for (auto& p : problems) text += p.text() + "\n";
        // A scene that could not be read is null and is not adopted, so callers must check the
        // text or the active scene before they use model().
        if (scene) engine::SceneManager::adopt(std::move(scene));
        return text;
    }
    // Needs an active scene with at least one root, since neither is checked here. The scene
    // written by load() has exactly one object, so the first root is the model.
    engine::Object& model() { return *engine::SceneManager::active()->roots().front(); }
};

TEST_F(ModelsTest, EveryModelLoadsAndIsMadeOfColouredMeshes) {
    const char* models[] = {"models/bus",
                            "models/passenger",
                            "models/guard",
                            "models/armed_person",
                            "models/car",
                            "models/train_engine",
                            "models/train_car",
                            "models/barrier",
                            "models/shelter",
                            "models/fuel_pump",
                            "models/check_hut",
                            "models/army_post",
                            "models/sign_post",
                            "models/crossing_signal",
                            "models/signal",
                            "models/bus_cab",
                            "models/steering_wheel",
                            "models/tree",
                            "models/cactus",
                            "models/house",
                            "scenery/apartment",
                            "scenery/office_tower",
                            "scenery/shop_row",
                            "scenery/town_house",
                            "scenery/street_lamp",
                            "scenery/fence",
                            "scenery/pine",
                            "scenery/palm",
                            "scenery/broadleaf",
                            "scenery/dune",
                            "scenery/rock_outcrop",
                            "scenery/dry_shrub"};
    for (const char* name : models) {
        SCOPED_TRACE(name);
        // An expectation and not an assertion: one bad model is told by its name from the trace,
        // and the loop goes on to the rest.
        EXPECT_EQ(load(std::string("prefabs/") + name + ".json"), "");
        if (!engine::SceneManager::active()) continue;
        std::vector<engine::MeshRenderer*> parts;
        model().getComponentsInChildren(parts);
        EXPECT_GE(parts.size(), 3u);
        for (auto* p : parts) {
            EXPECT_TRUE(p->mesh()) << p->object().path();
            // A mesh that is missing or a colour with zero alpha would leave a hole in the model
            // without any load problem, so each part is checked and named by its path.
            EXPECT_GT(p->color.a, 0.f) << p->object().path();
        }
        // Drops this model before the next turn. If it stayed active, a next model that failed to
        // load would pass the check for an active scene and the old parts would be counted again.
        engine::Runtime::reset();
    }
}

TEST_F(ModelsTest, TheSurroundingsOfBothModesBringASunSkyAndGround) {
    for (const char* file : {"prefabs/environment/city.json", "prefabs/environment/desert.json"}) {
        SCOPED_TRACE(file);
        // This one must stop the test, because the lines below follow pointers into the loaded
        // model without a check.
        ASSERT_EQ(load(file), "");
        EXPECT_TRUE(model().find("Sun")->getComponent<engine::Light>()->shadows);
        EXPECT_TRUE(model().find("Sky")->getComponent<engine::Environment>());
        EXPECT_EQ(model().find("Ground")->getComponent<engine::MeshRenderer>()->shape, "plane");
        engine::Runtime::reset();
    }
}

TEST_F(ModelsTest, TheBusDoorsSlideOpenAndShutThroughTheAnimator) {
    ASSERT_EQ(load("prefabs/models/bus.json"), "");
    auto* animator = model().getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    engine::Transform& front = model().find("FrontDoor/Panel")->transform();
    engine::Transform& rear = model().find("RearDoor/Panel")->transform();
    animator->SetBool("dooropen", true);
    // The flag only asks for the change; the animator moves the panels as frames run. Sixty of
    // them are enough for the clip to reach its end pose, which is what is measured.
    frames(60);
    EXPECT_EQ(animator->currentStateName(), "Opening");
    EXPECT_NEAR(front.localPosition.z, -1.0f, 1e-3f);
    EXPECT_NEAR(rear.localPosition.x, 0.12f, 1e-3f);
    // The open flag is cleared before the close flag is set, with no frame between, so the
    // animator never runs a frame with both of them on.
    animator->SetBool("dooropen", false);
    animator->SetBool("doorclose", true);
    frames(60);
    EXPECT_EQ(animator->currentStateName(), "Closing");
    EXPECT_NEAR(front.localPosition.z, 0.0f, 1e-3f);
    // The sideways offset is checked too, so the panel must be back in its closed place on both
    // axes and not merely slid along.
    EXPECT_NEAR(front.localPosition.x, 0.0f, 1e-3f);
}

TEST_F(ModelsTest, MovingPartsAreWhereTheGameLooksForThem) {
    ASSERT_EQ(load("prefabs/models/signal.json"), "");
    engine::Object* lamps = model().find("Lamps");
    ASSERT_TRUE(lamps);
    // The lamps are read by index below, so both their number and their order count: a lamp added
    // in front of "Red" would shift the others.
    ASSERT_EQ(lamps->childCount(), 3u);
    EXPECT_EQ(lamps->child(0)->name(), "Red");
    EXPECT_EQ(lamps->child(1)->name(), "Amber");
    EXPECT_EQ(lamps->child(2)->name(), "Green");
    engine::Runtime::reset();
    ASSERT_EQ(load("prefabs/models/barrier.json"), "");
    EXPECT_TRUE(model().find("Boom"));
    engine::Runtime::reset();
    ASSERT_EQ(load("prefabs/models/passenger.json"), "");
    // The legs hang directly under the root, the arms under "Body", so a limb moved to another
    // parent fails here even if it keeps its name.
    for (const char* limb : {"LeftLeg", "RightLeg", "Body/LeftArm", "Body/RightArm"})
        EXPECT_TRUE(model().find(limb)) << limb;
}

TEST_F(ModelsTest, TheCheckPostArmLiftsAboutItsHingeAndLowersToLevelNeverIntoTheRoad) {
    ASSERT_EQ(load("prefabs/road/check_post.json"), "");
    engine::Object& barrier = *model().find("Barrier");
    auto* animator = barrier.getComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    engine::Object& arm = *barrier.find("Arm");
    // The arm's far end: its last stripe's outer end.
    const engine::Transform& tip = arm.find("Stripe7")->transform();
    // Half a unit out along the stripe's own X axis is its end, whatever its scale. The transform
    // is read again at each call, so the height follows the arm as it turns.
    auto tipHeight = [&] { return tip.transformPoint({-0.5f, 0, 0}).y; };
    // Read once, before anything moves: the arm turns about its own origin, so this height serves
    // as the reference for the whole test.
    const float hinge = arm.transform().position().y;
    EXPECT_NEAR(tipHeight(), hinge, 0.05f) << "closed: level with its hinge";
    float lowest = tipHeight(), highest = lowest;
    animator->SetBool("isopen", true);
    // The height is sampled after every frame, not just at the end, so a dip in the middle of the
    // movement is caught as well.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        lowest = std::min(lowest, tipHeight()), highest = std::max(highest, tipHeight());
    }
    EXPECT_GT(highest, hinge + 6) << "open: raised high over the road";
    animator->SetBool("isopen", false);
    animator->SetBool("isclose", true);
    // The lowest height is carried over from the opening, so the last check covers both movements.
    // Its slack of 0.05 is the same as the one allowed for a level arm.
    for (int i = 0; i < 90; ++i) {
        frames(1);
        lowest = std::min(lowest, tipHeight());
    }
    EXPECT_NEAR(tipHeight(), hinge, 0.05f) << "closed again: level";
    EXPECT_GT(lowest, hinge - 0.05f) << "it never swings below its hinge's height, let alone into the road";
}

}  // namespace
