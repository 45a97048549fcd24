// Render components and settings as designers and game code meet them: shape names checked at load and reported
// once at run time, generated meshes replacing shapes, and the quality level's presets.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_check.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/quality.h"
#include "engine/runtime/frame_loop.h"
#include "support/engine_test.h"

using namespace engine;

namespace {
// Each test sets up a MeshRenderer in a throwaway scene, or changes the global quality level, and
// reads back the result together with what was logged. The log is shared static state, so it is
// cleared before messages are counted or picked by index.
struct ComponentsTest : testsupport::EngineTest {};
}  // namespace

TEST_F(ComponentsTest, ShapeNamesAreCheckedAtLoadAndABadOneIsReportedOnceWhenDrawn) {
    struct Case {
        std::string shape;
        bool valid;
    };
    // "mesh" passes although no mesh has been set: the load check looks at the name only. "cube"
    // and the empty name are refused.
    for (const Case& c :
         std::vector<Case>{{"box", true}, {"capsule", true}, {"mesh", true}, {"cube", false}, {"", false}}) {
        Scene scene("t");
        MeshRenderer& r = scene.createObject("Part").addComponent<MeshRenderer>();
        r.shape = c.shape;
        // A new check for each case, since problems would otherwise add up from one case to the
        // next.
        SceneCheck check;
        r.validate(check);
        EXPECT_EQ(check.problems().empty(), c.valid) << c.shape;
        if (!c.valid) {
            EXPECT_NE(check.problems()[0].message.find("box, cylinder, sphere, capsule, plane"), std::string::npos);
        }
    }

    Scene scene("t");
    MeshRenderer& r = scene.createObject("Wheel").addComponent<MeshRenderer>();
    r.shape = "wheel";
    Log::clear();
    // Two calls stand for two frames: both return null, but only the first may log.
    EXPECT_EQ(r.mesh(), nullptr);
    EXPECT_EQ(r.mesh(), nullptr);
    ASSERT_EQ(Log::diagnostics().size(), 1u) << "reported once, not every frame";
    EXPECT_NE(Log::diagnostics()[0].find("/Wheel MeshRenderer.shape"), std::string::npos) << Log::diagnostics()[0];
}

TEST_F(ComponentsTest, AGeneratedMeshReplacesTheShapeUntilTakenAway) {
    Scene scene("t");
    MeshRenderer& r = scene.createObject("Road").addComponent<MeshRenderer>();
    r.shape = "mesh";
    Log::clear();
    // A valid name without a mesh gives null too, with a message of its own.
    EXPECT_EQ(r.mesh(), nullptr);
    EXPECT_NE(Log::diagnostics().at(0).find("no mesh was given"), std::string::npos);
    auto road = render::buildRibbon({{0, 0, 0}, {0, 0, 10}}, {{0, 0, 1}, {0, 0, 1}}, 6.0f);
    r.setMesh(road);
    EXPECT_EQ(r.mesh(), road);
    // The shape is changed while the road is still set and takes effect once the mesh is cleared.
    // The null returned earlier must not stick either.
    r.shape = "plane";
    r.setMesh(nullptr);
    EXPECT_EQ(r.mesh(), render::Mesh::primitive(render::Shape::Plane));
}

TEST_F(ComponentsTest, QualityLevelsThreeAndFourDifferInShadowsAndOutOfRangeIsClamped) {
    EXPECT_EQ(QualitySettings::level(), 3);
    EXPECT_FALSE(QualitySettings::shadows());
    QualitySettings::setLevel(4);
    EXPECT_TRUE(QualitySettings::shadows());
    EXPECT_GT(QualitySettings::current().shadowMapSize, 0);
    // Presets are indexed by level, and shadows start at level 4.
    for (int level = 0; level < static_cast<int>(QualitySettings::presets().size()); ++level)
        EXPECT_EQ(QualitySettings::presets()[level].shadows, level >= 4) << level;

    Log::clear();
    QualitySettings::setLevel(42);
    EXPECT_EQ(QualitySettings::level(), static_cast<int>(QualitySettings::presets().size()) - 1);
    QualitySettings::setLevel(-1);
    EXPECT_EQ(QualitySettings::level(), 0);
    // One message for each of the two levels out of range, 42 and -1.
    EXPECT_EQ(Log::diagnostics().size(), 2u);

    // The level is 0 at this point, so reading 3 afterwards shows that the reset restored it.
    Runtime::reset();
    EXPECT_EQ(QualitySettings::level(), 3) << "tests start from the start level";
}
