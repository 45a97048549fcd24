// The mode screen: every visit starts in mode 1, the last mode button before play decides, back and Escape
// keep the choice, and the bar-filling load moves by its index once the bar is full.
#include "game/menus/mode_selection.h"

#include <gtest/gtest.h>

#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

struct ModeSelectionTest : MenuTest {
    ModeSelection* screen = nullptr;
    engine::ui::Image* loadingBar = nullptr;

    void open() {
        soundBoard();
        loadingBar = &bar("LoadingBar");
        screen = &object("ModeSelection").addComponent<ModeSelection>();
        screen->sound = board;
        screen->loadingbar = loadingBar;
        go(ModeSelectionScene);
        frames(1);
        device->clear();
    }
};

TEST_F(ModeSelectionTest, TheLastModeButtonBeforePlayDecides) {
    struct Case {
        const char* what;
        std::vector<const char*> presses;
        int mode;
    };
    const Case cases[] = {
        {"no choice", {}, 1},
        {"desert", {"DesertMOde"}, 2},
        {"desert then green", {"DesertMOde", "GreenMode"}, 1},
        {"green then desert", {"GreenMode", "DesertMOde"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        engine::Prefs::setInt(keys::ModeNo, 2);  // a choice from an earlier visit
        open();
        EXPECT_EQ(engine::Prefs::getInt(keys::ModeNo), 1);
        for (const char* press : c.presses) call(*screen, press);
        call(*screen, "Play");
        EXPECT_EQ(clicks(), static_cast<int>(c.presses.size()) + 1);
        frames(1);
        EXPECT_EQ(activeScene(), "CarSelect");
        EXPECT_EQ(engine::Prefs::getInt(keys::ModeNo), c.mode);
    }
}

TEST_F(ModeSelectionTest, BackAndEscapeGoOneSceneBackAndKeepTheMode) {
    for (bool useEscape : {false, true}) {
        SCOPED_TRACE(useEscape ? "Escape" : "back button");
        SetUp();
        open();
        screen->DesertMOde();
        if (useEscape)
            escape();
        else
            screen->Back(), frames(1);
        EXPECT_EQ(activeScene(), "Menu");
        EXPECT_EQ(engine::Prefs::getInt(keys::ModeNo), 2);
        EXPECT_EQ(clicks(), useEscape ? 1 : 2);
    }
}

TEST_F(ModeSelectionTest, BarLoadFillsByHundredthsThenMovesByItsIndex) {
    open();
    call(*screen, "loadlevel", 3);
    frames(60);  // a 0.02 s wait spans two frames of 1/60 s: 30 steps a second, about 100 steps in all
    EXPECT_EQ(activeScene(), "screen");
    EXPECT_NEAR(loadingBar->fillAmount(), 0.3f, 0.02f);
    frames(140);
    EXPECT_EQ(activeScene(), "screen");
    EXPECT_GT(loadingBar->fillAmount(), 0.95f);
    frames(10);
    EXPECT_EQ(activeScene(), "GameScene");  // three indices on from the mode screen
}

TEST_F(ModeSelectionTest, FreeDriveStaysOffThroughTheScreen) {
    open();
    screen->DesertMOde();
    screen->Play();
    frames(1);
    EXPECT_FALSE(ModeSelection::FreeMoode);
}

}  // namespace
