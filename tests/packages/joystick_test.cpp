// The on-screen joystick: a finger or the arrow keys push the stick, and the stick is what the
// "Horizontal" and "Vertical" axes read.
#include "packages/joystick/joystick.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "support/ui_scene.h"

using namespace engine;
using Kind = engine::PointerEvent::Kind;
using testui::UiScene;

namespace {

glm::vec2 axes() { return {Input::axis("Horizontal"), Input::axis("Vertical")}; }

struct JoystickTest : testing::Test {
    UiScene ui;
    // A 200 x 200 area near the lower-left corner: screen x 50..250, y 470..670, centre (150, 570).
    Object& area = ui.add("Stick", {{0, 0}, {0, 0}, {0, 0}, {50, 50}, {200, 200}});
    packages::Joystick& stick = area.addComponent<packages::Joystick>();
    Object& knob = ui.add("Knob", {}, &area);
    void SetUp() override {
        stick.knob = &knob;
        ui.go();
    }
};

struct DragCase {
    glm::vec2 finger;
    glm::vec2 axes;
};

TEST_F(JoystickTest, AFingerPushesTheStickTowardItFullAtTheEdgeAndLettingGoCentresIt) {
    const float d = std::sqrt(0.5f);
    const DragCase cases[] = {
        {{250, 570}, {1, 0}},     // right edge
        {{150, 520}, {0, 0.5f}},  // half way up
        {{50, 670}, {-d, -d}},    // lower-left corner: no longer than full
        {{400, 570}, {1, 0}},     // dragged out of the area: still full right
    };
    UiScene::touch(Kind::Down, {150, 570});
    UiScene::frame();
    EXPECT_EQ(axes(), glm::vec2(0, 0));
    for (const DragCase& c : cases) {
        UiScene::touch(Kind::Move, c.finger);
        UiScene::frame();
        EXPECT_NEAR(axes().x, c.axes.x, 1e-6f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(axes().y, c.axes.y, 1e-6f) << c.finger.x << "," << c.finger.y;
    }
    // The knob shows the stick: full right is half the area's width from the centre.
    EXPECT_EQ(knob.getComponent<ui::RectTransform>()->anchoredPosition, glm::vec2(100, 0));
    UiScene::touch(Kind::Up, {400, 570});
    UiScene::frame();
    EXPECT_EQ(axes(), glm::vec2(0, 0));
}

TEST_F(JoystickTest, ArrowKeysPushTheSameStickWhileNoFingerHoldsIt) {
    Input::pressKey("right");
    Input::pressKey("up");
    UiScene::frame();
    EXPECT_EQ(axes(), glm::vec2(1, 1));
    Input::releaseKey("right");
    UiScene::frame();
    EXPECT_EQ(axes(), glm::vec2(0, 1));

    // A finger outranks the held key, and the key takes over again once the finger lifts.
    UiScene::touch(Kind::Down, {50, 570});
    UiScene::frame();
    EXPECT_EQ(axes(), glm::vec2(-1, 0));
    UiScene::touch(Kind::Up, {50, 570});
    UiScene::frame();
    EXPECT_EQ(axes(), glm::vec2(0, 1));

    // Hidden, it lets go of the axes.
    area.setActive(false);
    EXPECT_EQ(axes(), glm::vec2(0, 0));
}

}  // namespace
