// Focus: the arrows, Tab and Enter work a screen of buttons as taps would, the ring stays inside an open dialog,
// keys that a shown control binds keep their meaning, and a focused slider takes left and right.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/focus.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/slider.h"
#include "ui_stage.h"

using namespace engine;
using Calls = std::vector<std::string>;
using testui::Place;
using testui::UiScene;

namespace {

void tapKey(const char* key) {
    Input::pressKey(key);
    Input::releaseKey(key);
    UiScene::frame();
}

std::string focused() {
    const ui::Widget* w = ui::focus().ring();
    return w ? w->object().name() : "";
}

// A menu: PLAY in the middle with SETTINGS below it, BACK in the upper-left corner, in that scene order.
struct FocusTest : testing::Test, Stage {
    ui::Button& play = button("Play", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {300, 70}});
    ui::Button& settings = button("Settings", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {300, 70}});
    ui::Button& back = button("Back", {{0, 1}, {0, 1}, {0, 1}, {30, -30}, {160, 64}});
    void SetUp() override { ui::focus().pointerUsed(); }
};

TEST_F(FocusTest, ArrowsTabAndEnterWorkTheScreenAsTapsWould) {
    ui.go();
    UiScene::frame();
    EXPECT_EQ(focused(), "");  // no ring until a navigation key is used

    tapKey("return");  // the first control in scene order has the focus from the start
    EXPECT_EQ(UiProbe::calls, Calls{"Say:Play"});
    EXPECT_EQ(focused(), "Play");

    tapKey("down");
    EXPECT_EQ(focused(), "Settings");
    tapKey("down");  // nothing further down: the ring stays
    EXPECT_EQ(focused(), "Settings");
    tapKey("up");
    tapKey("left");  // up and to the left: the corner button
    EXPECT_EQ(focused(), "Back");

    tapKey("tab");  // Tab goes round in scene order
    EXPECT_EQ(focused(), "Play");
    Input::pressKey("left shift");
    tapKey("tab");
    Input::releaseKey("left shift");
    EXPECT_EQ(focused(), "Back");

    // Enter held is a finger held: down now, up and the click when Enter comes up.
    UiProbe::calls.clear();
    back.onPointerDown = {probe.bind("Say", std::string("down"))};
    Input::pressKey("return");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, Calls{"Say:down"});
    Input::releaseKey("return");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:Back"}));

    UiScene::tap({1000, 600});  // a touch anywhere hides the ring
    EXPECT_EQ(focused(), "");
}

TEST_F(FocusTest, AnOpenDialogKeepsTheRingAndAShownControlKeepsItsOwnKeys) {
    // A throttle that binds up for itself, beside the menu.
    auto& throttle = ui.add("Throttle", {{1, 0}, {1, 0}, {1, 0}, {-20, 20}, {80, 300}}).addComponent<ui::Slider>();
    throttle.setMaxValue(30);
    auto& upKey = throttle.object().addComponent<ui::KeyBinding>();
    upKey.key = "up";
    upKey.step = 2;
    // The dialog over all of it: a full-screen backdrop with one OK button.
    Object& dialog = ui.add("Dialog", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    dialog.addComponent<ui::Image>();
    button("Ok", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {200, 60}}, &dialog);
    ui.go();

    tapKey("up");  // the throttle lies under the dialog, so its key is free for the focus
    EXPECT_EQ(focused(), "Ok");
    tapKey("tab");
    EXPECT_EQ(focused(), "Ok");  // nothing outside the dialog can take the ring
    tapKey("return");
    EXPECT_EQ(UiProbe::calls, Calls{"Say:Ok"});

    dialog.setActive(false);
    UiScene::frame();  // the ring leaves the closed dialog for the screen's first control
    EXPECT_EQ(focused(), "Play");
    const float before = throttle.value();
    tapKey("up");  // the shown throttle's own key: it moves the throttle, not the ring
    EXPECT_EQ(focused(), "Play");
    EXPECT_EQ(throttle.value(), before + 2);
}

TEST_F(FocusTest, AFocusedSliderTakesLeftAndRightForItsValue) {
    auto& tilt = ui.add("Tilt", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 40}, {260, 40}}).addComponent<ui::Slider>();
    tilt.setMaxValue(2);
    tilt.setValue(1);
    ui.go();
    tapKey("down");  // shows the ring on Play
    tapKey("down");
    tapKey("down");
    ASSERT_EQ(focused(), "Tilt");
    tapKey("right");
    EXPECT_FLOAT_EQ(tilt.value(), 1.2f);
    tapKey("left");
    tapKey("left");
    EXPECT_FLOAT_EQ(tilt.value(), 0.8f);
    tapKey("return");  // Enter leaves a slider's value alone
    EXPECT_FLOAT_EQ(tilt.value(), 0.8f);
    tapKey("up");
    EXPECT_EQ(focused(), "Settings");
}

}  // namespace
