// The minimap overlay: what it hands the renderer (where, which part of the world, how turned), shown or hidden,
// following its target or the first object with its tag.
#include "packages/minimap/minimap.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "support/ui_scene.h"
#include "tests/packages/track_builders.h"

using namespace engine;
using testui::UiScene;

namespace {

struct MinimapTest : testing::Test {
    UiScene ui;
    // 300 x 150 in the upper-right corner: screen x 970..1270, y 10..160.
    Object& frame = ui.add("MiniMap", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 150}});
    packages::Minimap& map = frame.addComponent<packages::Minimap>();
    Object& bus = ui.scene->createObject("Bus");
    void SetUp() override {
        bus.transform().localPosition = {12, 3, -40};
        bus.transform().setEulerAngles({0, 90, 0});
        map.worldExtent = 200;
        ui.go();
    }
};

TEST_F(MinimapTest, TheViewIsTheScreenRectangleAndTheWorldAroundTheTarget) {
    map.target = &bus;
    map.SetZoom(2);
    auto v = map.view();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->screenRect, (ui::Rect{{970, 10}, {300, 150}}));
    EXPECT_EQ(v->centre, glm::vec2(12, -40));
    EXPECT_EQ(v->extent, glm::vec2(100, 50));  // 200 m at zoom 2, in the rectangle's proportions
    EXPECT_NEAR(v->heading, 90, 1e-4f);
    map.rotateWithTarget = false;
    EXPECT_EQ(map.view()->heading, 0);
}

TEST_F(MinimapTest, HiddenOrWithoutATargetItDrawsNothing) {
    EXPECT_FALSE(map.view());
    EXPECT_NE(Log::diagnostics().back().find("/Canvas/MiniMap Minimap.target"), std::string::npos);
    map.SetTarget(&bus);
    map.Hide();
    EXPECT_FALSE(frame.activeSelf());
    EXPECT_FALSE(map.view());
    map.Show();
    EXPECT_TRUE(map.view());
}

TEST_F(MinimapTest, WithATagItFollowsTheActiveObjectCarryingIt) {
    map.targetTag = "Player";
    EXPECT_FALSE(map.view());
    Object& other = ui.scene->createObject("OtherBus");
    other.transform().localPosition = {-5, 0, 7};
    other.setTag("Player");
    EXPECT_EQ(map.view()->centre, glm::vec2(-5, 7));
    other.setActive(false);  // the chosen bus changes
    bus.setTag("Player");
    EXPECT_EQ(map.view()->centre, glm::vec2(12, -40));
}

TEST_F(MinimapTest, FittingTheRoadsFramesEveryActiveRoadNorthUpWithTheBusWhereItIs) {
    map.target = &bus;  // at x 12, z -40, heading 90
    map.fitRoads = true;
    track::spline(*ui.scene, "Road", {{0, 0, -100}, {0, 0, 100}});
    track::spline(*ui.scene, "OtherLevel", {{5000, 0, 0}, {6000, 0, 0}}).object().setActive(false);
    auto v = map.view();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->heading, 0);
    EXPECT_EQ(v->targetAt, glm::vec2(12, -40));
    EXPECT_NEAR(v->centre.x, 6, 1e-3f);  // between the road at x 0 and the bus at x 12
    EXPECT_NEAR(v->centre.y, 0, 1e-3f);
    // 200 m of road deep in a frame twice as wide as high: the depth decides, with room around it.
    EXPECT_NEAR(v->extent.y, 230, 1e-2f);
    EXPECT_NEAR(v->extent.x, 460, 1e-2f);
}

TEST_F(MinimapTest, AZoomOfZeroIsRefused) {
    map.SetZoom(0);
    EXPECT_EQ(map.zoom, 1);
    EXPECT_NE(Log::diagnostics().back().find("zoom 0 refused"), std::string::npos);
}

}  // namespace
