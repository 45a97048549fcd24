// Keys on controls: a KeyBinding drives its button as a finger would, only while the control can be touched.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "ui_stage.h"

using namespace engine;
using Calls = std::vector<std::string>;
using testui::Place;
using testui::UiScene;

namespace {

struct KeyBindingTest : testing::Test, Stage {
    // Can call `button` here because the Stage base is fully built before the members of this
    // struct.
    ui::Button& pause = button("Pause");
    void SetUp() override {
        // Press and release get their own entries so that a test can tell a release without a
        // click ("Say:up" alone) from a full click, which adds "Say:Pause".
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
    // Shown again before the second try, so that `interactable` alone blocks the key there. It
    // also shows that the press made while hidden was dropped: the next frame would otherwise
    // bring it out.
    pause.object().setActive(true);
    pause.interactable = false;
    Input::pressKey("escape");
    Input::releaseKey("escape");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, Calls{});
}

TEST(KeyBindingReach, TheKeyWorksItsControlOnlyWhereATouchWouldReachIt) {
    struct Case {
        const char* name;
        std::function<void(Stage&)> cover;  // what is put over the pause button
        // True where a finger on the button's spot would reach it; the key has to agree.
        bool works;
    };
    const Place full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    const Case cases[] = {
        {"a dialog's backdrop over the screen", [&](Stage& s) { s.ui.add("Dialog", full).addComponent<ui::Image>(); },
         false},
        {"another button on top", [](Stage& s) { s.button("Map"); }, false},
        {"an image that takes no touches",
         [](Stage& s) { s.ui.add("Glow").addComponent<ui::Image>().raycastTarget = false; }, true},
        {"the control's own label",
         [](Stage& s) { s.ui.add("Icon", {}, s.ui.scene->find("/Canvas/Pause")).addComponent<ui::Image>(); }, true},
        {"a hidden dialog",
         [&](Stage& s) { s.ui.add("Dialog", full).addComponent<ui::Image>().object().setActive(false); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        auto& b = s.button("Pause");
        b.object().addComponent<ui::KeyBinding>().key = "escape";
        c.cover(s);
        s.ui.go();
        Input::pressKey("escape");
        UiScene::frame();
        Input::releaseKey("escape");
        UiScene::frame();
        // No press or release bindings are set here, so a working key leaves just the click entry.
        EXPECT_EQ(UiProbe::calls, c.works ? Calls{"Say:Pause"} : Calls{});
    }
}

TEST_F(KeyBindingTest, AControlHiddenUnderTheHeldKeyLetsGoAtOnceWithoutAClick) {
    Input::pressKey("escape");
    UiScene::frame();
    pause.object().setActive(false);
    // Checked without a frame in between: hiding the object gives the release inside the
    // `setActive` call itself.
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up"}));
    Input::releaseKey("escape");
    // Shown again before the frame, so the key release meets a button that could react. A second
    // "Say:up" or a click would mean that the press had not been ended.
    pause.object().setActive(true);
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up"})) << "the release was already given";
}

TEST_F(KeyBindingTest, AControlThatStopsBeingInteractableWhileHeldIsReleasedWithoutAClick) {
    Input::pressKey("escape");
    UiScene::frame();
    pause.interactable = false;
    // Both changes happen before the next frame, so that frame finds the key up and the button
    // blocked together: it owes the release but must hold back the click.
    Input::releaseKey("escape");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up"}));
}

}  // namespace
