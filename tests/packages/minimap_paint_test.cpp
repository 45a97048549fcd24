// The minimap on the screen: roads inside its frame only, turned with the bus, the bus arrow in the middle, and
// drawn where the minimap stands in the UI's order.
#include "packages/minimap/minimap_paint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/draw2d.h"
#include "engine/ui/image.h"
#include "engine/ui/paint.h"
#include "support/ui_scene.h"
#include "track_builders.h"

using namespace engine;
using testui::UiScene;

namespace {

const glm::u8vec4 kRoad{199, 199, 189, 255};  // the map's road colour
const glm::u8vec4 kArrow{255, 209, 26, 255};  // the bus arrow's face

struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x0 > x1; }
};
Box boundsOf(const render::DrawList2D& d, glm::u8vec4 colour) {
    Box b;
    for (const auto& v : d.vertices())
        if (v.color == colour) {
            b.x0 = std::min(b.x0, v.position.x), b.y0 = std::min(b.y0, v.position.y);
            b.x1 = std::max(b.x1, v.position.x), b.y1 = std::max(b.y1, v.position.y);
        }
    return b;
}

struct MinimapPaintTest : testing::Test {
    UiScene ui;
    // 200 x 200 in the upper-right corner: screen x 1070..1270, y 10..210, centre (1170, 110).
    Object& frame = ui.add("MiniMap", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 200}});
    packages::Minimap& map = frame.addComponent<packages::Minimap>();
    Object& bus = ui.scene->createObject("Bus");
    void SetUp() override {
        map.worldExtent = 100;  // 2 px per metre
        map.target = &bus;
    }
    render::DrawList2D paint() {
        render::DrawList2D d({1280, 720});
        ui::paint(*SceneManager::active(), d);
        return d;
    }
};

TEST_F(MinimapPaintTest, RoadsAreClippedToTheFrameAndTheBusSitsInTheMiddle) {
    // A road along +X through the bus, far longer than the map shows.
    track::spline(*ui.scene, "Road", {{-500, 0, 0}, {0, 0, 0}, {500, 0, 0}});
    ui.go();
    packages::installMinimapPainter();
    const auto d = paint();
    const Box road = boundsOf(d, kRoad), arrow = boundsOf(d, kArrow);
    ASSERT_FALSE(road.empty());
    EXPECT_GE(road.x0, 1070 - 1.0f);  // the smoothing ring at most
    EXPECT_LE(road.x1, 1270 + 1.0f);
    EXPECT_LT(road.x0, 1070 + 10.0f);  // and across the whole map
    EXPECT_GT(road.x1, 1270 - 10.0f);
    EXPECT_NEAR((road.y0 + road.y1) / 2, 110, 1);
    EXPECT_NEAR((arrow.x0 + arrow.x1) / 2, 1170, 2);
}

TEST_F(MinimapPaintTest, TheMapTurnsSoThatTheBusHeadsUp) {
    // The bus heads along +X (90 degrees); a road running north from it (+Z) lies on its left.
    bus.transform().setEulerAngles({0, 90, 0});
    track::spline(*ui.scene, "North", {{0, 0, 0}, {0, 0, 40}});
    ui.go();
    packages::installMinimapPainter();
    Box road = boundsOf(paint(), kRoad);
    EXPECT_LT(road.x1, 1170 + 10);  // half the road's width right of the bus
    EXPECT_LT(road.x0, 1170 - 70);  // 40 m at 2 px per metre
    EXPECT_NEAR((road.y0 + road.y1) / 2, 110, 5);

    map.rotateWithTarget = false;  // north up: the road goes up the screen
    road = boundsOf(paint(), kRoad);
    EXPECT_LT(road.y0, 110 - 70);
    EXPECT_NEAR((road.x0 + road.x1) / 2, 1170, 5);
}

TEST_F(MinimapPaintTest, RoadsOutsideTheViewAndHiddenMapsDrawNothing) {
    track::spline(*ui.scene, "Far", {{300, 0, 300}, {400, 0, 300}});
    auto& dialog = ui.add("Dialog", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 200}});
    dialog.addComponent<ui::Image>().color = {0, 0, 1, 1};
    ui.go();
    packages::installMinimapPainter();
    auto d = paint();
    EXPECT_TRUE(boundsOf(d, kRoad).empty());
    // The dialog drawn after the map covers it: the map's vertices all come first.
    const auto& v = d.vertices();
    auto firstDialog = std::find_if(v.begin(), v.end(), [](auto& x) { return x.color == glm::u8vec4(0, 0, 255, 255); });
    auto lastArrow = std::find_if(v.rbegin(), v.rend(), [](auto& x) { return x.color == kArrow; });
    ASSERT_NE(firstDialog, v.end());
    ASSERT_NE(lastArrow, v.rend());
    EXPECT_LT(lastArrow.base() - v.begin(), firstDialog - v.begin());
    map.Hide();
    EXPECT_TRUE(boundsOf(paint(), kArrow).empty());
}

}  // namespace

TEST_F(MinimapPaintTest, MarkersShowTheShownPlacesOfTheirTagAndNameInTheirColour) {
    // North-up: a pick-up 20 m north of the bus, a drop-off sharing its tag 20 m east, a hidden one, and a pump
    // too far off to be on the map.
    map.rotateWithTarget = false;
    map.markers = {{"parking", "PickUp", {0, 1, 0, 1}, "disc"},
                   {"parking", "DropOff", {1, 0, 0, 1}, "square"},
                   {"pumpparking", "", {0, 0, 1, 1}, "diamond"}};
    auto place = [&](const char* name, const char* tag, glm::vec3 at, bool shown = true) {
        Object& o = ui.scene->createObject(name);
        o.setTag(tag);
        o.transform().setPosition(at);
        o.setActive(shown);
    };
    place("PickUp", "parking", {0, 0, 20});
    place("DropOff", "parking", {20, 0, 0});
    place("DropOff2", "parking", {-20, 0, 0}, false);
    place("Pump", "pumpparking", {0, 0, 400});
    ui.go();
    packages::installMinimapPainter();
    const auto d = paint();
    const Box pickUp = boundsOf(d, {0, 255, 0, 255}), dropOff = boundsOf(d, {255, 0, 0, 255});
    ASSERT_FALSE(pickUp.empty());
    ASSERT_FALSE(dropOff.empty());
    EXPECT_NEAR((pickUp.x0 + pickUp.x1) / 2, 1170, 1);  // 40 px up
    EXPECT_NEAR((pickUp.y0 + pickUp.y1) / 2, 70, 1);
    EXPECT_NEAR((dropOff.x0 + dropOff.x1) / 2, 1210, 1);  // only the shown drop-off, 40 px right
    EXPECT_NEAR((dropOff.y0 + dropOff.y1) / 2, 110, 1);
    EXPECT_TRUE(boundsOf(d, {0, 0, 255, 255}).empty());
}
