// The key table: a rebinding drives the control with the new key and no longer with the old one; a key that an
// action of the same group has is refused with that action named; choices are saved and reset; a capture takes
// the next key away from the game.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/key_map.h"
#include "ui_stage.h"

using namespace engine;
using Calls = std::vector<std::string>;
using testui::UiScene;
using ui::KeyMap;

namespace {

const bool defined = KeyMap::define({
    {"test_brake", "Brake", "test driving", "space"},
    {"test_horn", "Horn", "test driving", "h"},
    {"test_back", "Back", "test menus", "escape"},
});

void tap(std::string_view key) {
    Input::pressKey(key);
    Input::releaseKey(key);
    UiScene::frame();
}

struct KeyMapTest : testing::Test, Stage {
    ui::Button& brake = button("Brake");
    void SetUp() override {
        brake.object().addComponent<ui::KeyBinding>().action = "test_brake";
        ui.go();
    }
};

TEST_F(KeyMapTest, AReboundKeyDrivesTheControlAndTheOldKeyNoLonger) {
    tap("space");
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:Brake"}));
    UiProbe::calls.clear();
    ASSERT_EQ(KeyMap::bind("test_brake", "b"), "");
    EXPECT_EQ(Prefs::getString("key_test_brake"), "b");
    tap("space");
    EXPECT_EQ(UiProbe::calls, Calls{});
    tap("b");
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:Brake"}));
}

TEST_F(KeyMapTest, BindingsAreRefusedWithTheReasonAndLeaveTheKeyAsItWas) {
    struct Case {
        const char* action;
        const char* key;
        const char* refusal;  // "" when bound
    };
    const Case cases[] = {
        {"test_horn", "space", "Space is already the key of Brake"},
        {"test_back", "space", ""},   // another group may share it: a menu's back is not a driving key
        {"test_brake", "space", ""},  // its own key again
        {"test_brake", "f11", "F11 belongs to the window (full screen)"},
        {"test_brake", "", "that is not a key"},
        {"test_brake", Input::kFocusLost.data(), "that is not a key"},
        {"no_such_action", "b", "\"no_such_action\" is not an action that takes a key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.key);
        const std::string before = KeyMap::key(c.action);
        EXPECT_EQ(KeyMap::bind(c.action, c.key), c.refusal);
        if (*c.refusal)
            EXPECT_EQ(KeyMap::key(c.action), before);
        else
            EXPECT_EQ(KeyMap::key(c.action), c.key);
    }
}

TEST_F(KeyMapTest, SavedChoicesReadBackAndResetToTheDefaults) {
    Prefs::setString("key_test_horn", "j");  // as an older run saved it
    Prefs::setString("key_test_back", "");   // a blank choice reads as the default
    EXPECT_EQ(KeyMap::key("test_horn"), "j");
    EXPECT_EQ(KeyMap::key("test_back"), "escape");
    EXPECT_EQ(KeyMap::key("no_such_action"), "");
    KeyMap::resetDefaults();
    EXPECT_EQ(KeyMap::key("test_horn"), "h");
    EXPECT_EQ(KeyMap::bind("test_horn", "space"), "Space is already the key of Brake");
}

TEST_F(KeyMapTest, ACaptureTakesTheNextKeyAwayFromTheGame) {
    std::vector<std::string> taken;
    KeyMap::capture("test_brake", [&](const std::string& key) { taken.push_back(key); });
    UiScene::frame();
    EXPECT_TRUE(taken.empty());
    EXPECT_EQ(KeyMap::capturing(), "test_brake");
    tap("space");  // the brake's own key: taken by the capture, the control does not see it
    EXPECT_EQ(taken, (std::vector<std::string>{"space"}));
    EXPECT_EQ(UiProbe::calls, Calls{});
    EXPECT_EQ(KeyMap::capturing(), "");
    tap("space");
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:Brake"}));
}

}  // namespace
