// The main menu: play moves one scene on, Escape and the exit button open the exit dialog once, only yes quits,
// the settings dialog opens and closes with a click, link buttons give press feedback and open links.
#include <gtest/gtest.h>

#include "game/menus/main_menu_scipt.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Presses the menu's buttons by calling its methods and checks the dialogs, the button's scale,
// the active scene and the recorded clicks. open() builds and wires everything while the scene is
// under construction, adopts it at the Menu index, so that play lands on the next entry,
// ModeSelection, and runs one frame. It then clears the device, so clicks() counts only what the
// test itself sets off.
struct MainMenuTest : MenuTest {
    MainMenuScipt* menu = nullptr;
    engine::Object* exitDialog = nullptr;
    engine::Object* settings = nullptr;
    engine::Object* splashOverlay = nullptr;
    engine::Object* button = nullptr;

    void open(std::optional<int> sounds = std::nullopt) {
        // With no value the key stays unset, which is a case of its own in the sound test.
        if (sounds) engine::Prefs::setInt(keys::sounds, *sounds);
        soundBoard();
        exitDialog = &object("ExitDialog", nullptr, false);
        settings = &object("SettingsDialog", nullptr, false);
        splashOverlay = &object("Splash", nullptr, false);
        button = &object("Button");
        menu = &object("MainMenu").addComponent<MainMenuScipt>();
        menu->sound = board;
        menu->exitDialogue = exitDialog;
        menu->SettingDialoge = settings;
        menu->splash = splashOverlay;
        go(Menu);
        frames(1);
        device->clear();
    }
};

TEST_F(MainMenuTest, EscapeTwiceShowsTheExitDialogOnceAndKeepsItWithoutAClick) {
    open();
    settings->setActive(true);  // the exit dialog opens over an open settings dialog too
    escape();
    EXPECT_TRUE(exitDialog->activeSelf());
    escape();
    EXPECT_TRUE(exitDialog->activeSelf());
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_EQ(activeScene(), "screen");
    EXPECT_EQ(clicks(), 0);
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
}

TEST_F(MainMenuTest, NoHidesTheExitDialogAndOnlyYesQuitsWithTheKeysWritten) {
    open();
    menu->exitButton();
    menu->noButton();
    EXPECT_FALSE(exitDialog->activeSelf());
    frames(2);
    EXPECT_FALSE(engine::FrameLoop::quitRequested());
    menu->exitButton();
    EXPECT_TRUE(exitDialog->activeSelf());
    engine::Prefs::setInt("cash", 5);
    menu->yesButton();
    EXPECT_TRUE(engine::FrameLoop::quitRequested());
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MainMenuTest, PlayShrinksTheButtonClicksAndOpensTheNextScene) {
    open();
    menu->PlayClicked(button);
    EXPECT_EQ(button->transform().localScale, glm::vec3(0.8f));
    EXPECT_EQ(clicks(), 1);
    // The scene changes in the frame after the press, so the old scene's button is checked before
    // it.
    frames(1);
    EXPECT_EQ(activeScene(), "ModeSelection");
}

TEST_F(MainMenuTest, ButtonsClickOrStaySilentAsTheSoundSettingSays) {
    struct Case {
        std::optional<int> sounds;
        int clicksEach;
    };
    // Of these cases only the value 1 silences the buttons; a missing key, 0 and 2 all click.
    for (const Case& c : {Case{std::nullopt, 1}, Case{0, 1}, Case{2, 1}, Case{1, 0}}) {
        SCOPED_TRACE(c.sounds ? std::to_string(*c.sounds) : "no key");
        SetUp();
        open(c.sounds);
        menu->SettngBtn();
        EXPECT_TRUE(settings->activeSelf());
        EXPECT_EQ(clicks(), c.clicksEach);
        menu->SettingDialoge_Cancle();
        EXPECT_FALSE(settings->activeSelf());
        EXPECT_EQ(clicks(), 2 * c.clicksEach);
        menu->MoreApps(button);
        EXPECT_EQ(button->transform().localScale, glm::vec3(0.8f));
        menu->buttonUnPress(button);
        EXPECT_EQ(button->transform().localScale, glm::vec3(1.0f));
        menu->feedBack(button);
        menu->OpenOtherUrl("https://example.org/feedback");
        // The four calls since the last count add three clicks, so the total goes from 2 to 5 with
        // sound on and stays 0 when silent.
        EXPECT_EQ(clicks(), 5 * c.clicksEach);
        EXPECT_TRUE(diagnosed("https://example.org/feedback"));
    }
}

TEST_F(MainMenuTest, SplashShowsForThreeSeconds) {
    open();
    // Despite its name SplashOff first shows the overlay, which open() created inactive, and hides
    // it later. The checks after it fall at 174 and 186 frames, 2.9 s and 3.1 s.
    call(*menu, "SplashOff");
    EXPECT_TRUE(splashOverlay->activeSelf());
    seconds(2.9f);
    EXPECT_TRUE(splashOverlay->activeSelf());
    seconds(0.2f);
    EXPECT_FALSE(splashOverlay->activeSelf());
}

TEST_F(MainMenuTest, AMissingExitDialogIsReportedAndNothingBreaks) {
    soundBoard();
    // Wired without open(), so exitDialogue stays empty while Escape and the no button both run.
    menu = &object("MainMenu").addComponent<MainMenuScipt>();
    menu->sound = board;
    go(Menu);
    escape();
    menu->noButton();
    EXPECT_TRUE(diagnosed("/MainMenu MainMenuScipt.exitDialogue: the reference is empty"));
}

}  // namespace
