// Keys on controls: a KeyBinding drives its button as a finger would, only while the control can be touched.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/key_binding.h"
#include "ui_stage.h"

using namespace engine;
using Calls = std::vector<std::string>;
using testui::UiScene;

namespace {

struct KeyBindingTest : testing::Test, Stage {
    ui::Button& pause = button("Pause");
    void SetUp() override {
        pause.onPointerDown = {probe.bind("Say", std::string("down"))};
        pause.onPointerUp = {probe.bind("Say", std::string("up"))};
        pause.object().addComponent<ui::KeyBinding>().key = "escape";
        ui.go();
    }
};

TEST_F(KeyBindingTest, TheKeyPressesReleasesAndClicksTheButton) {
    Input::pressKey("escape");
    UiScene::frame();
    UiScene::frame();  // held: nothing more
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down"}));
    Input::releaseKey("escape");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up", "Say:Pause"}));

    // Down and up within one frame still make a whole click.
    UiProbe::calls.clear();
    Input::pressKey("escape");
    Input::releaseKey("escape");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up", "Say:Pause"}));
}

TEST_F(KeyBindingTest, AHiddenOrNonInteractableControlIgnoresItsKey) {
    pause.object().setActive(false);
    Input::pressKey("escape");
    Input::releaseKey("escape");
    UiScene::frame();
    pause.object().setActive(true);
    pause.interactable = false;
    Input::pressKey("escape");
    Input::releaseKey("escape");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, Calls{});
}

TEST_F(KeyBindingTest, AControlThatStopsBeingInteractableWhileHeldIsReleasedWithoutAClick) {
    Input::pressKey("escape");
    UiScene::frame();
    pause.interactable = false;
    Input::releaseKey("escape");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up"}));
}

}  // namespace
