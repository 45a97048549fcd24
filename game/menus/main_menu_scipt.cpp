// MainMenuScipt: the exit button, its dialog and the Escape key play no click.
#include "game/menus/main_menu_scipt.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/key_map.h"
#include "game/menus/menu_actions.h"
#include "game/shared/key_actions.h"
#include "game/shared/sound_manager.h"

// Turns button bindings and the Escape key into dialog changes, scene moves and quitting. Whether
// a dialog is open is held in that object's own active flag, not in a field here, so the handlers
// may come in any order. The handlers go through the shared menu helpers, which report an empty
// reference instead of using it.
void MainMenuScipt::describe(engine::TypeBuilder<MainMenuScipt>& t) {
    t.field("sound", &MainMenuScipt::sound, "the sound board, for clicks");
    t.field("splash", &MainMenuScipt::splash, "the splash overlay");
    t.field("exitDialogue", &MainMenuScipt::exitDialogue, "the exit confirmation dialog");
    t.field("SettingDialoge", &MainMenuScipt::SettingDialoge, "the settings dialog");
    t.op("exitButton", &MainMenuScipt::exitButton);
    t.op("yesButton", &MainMenuScipt::yesButton);
    t.op("noButton", &MainMenuScipt::noButton);
    t.op("PlayClicked", &MainMenuScipt::PlayClicked);
    t.op("SettngBtn", &MainMenuScipt::SettngBtn);
    t.op("SettingDialoge_Cancle", &MainMenuScipt::SettingDialoge_Cancle);
    t.op("MoreApps", &MainMenuScipt::MoreApps);
    t.op("feedBack", &MainMenuScipt::feedBack);
    t.op("OpenOtherUrl", &MainMenuScipt::OpenOtherUrl);
    t.op("buttonUnPress", &MainMenuScipt::buttonUnPress);
    t.op("SplashOff", &MainMenuScipt::SplashOff);
}

// The splash is left out because it is needed only when SplashOff runs; setShown reports it then
// if it is empty.
void MainMenuScipt::validate(engine::SceneCheck& check) const {
    menus::require(check, sound, "sound", "the sound board, a SoundManager");
    menus::require(check, exitDialogue, "exitDialogue", "the exit dialog object");
    menus::require(check, SettingDialoge, "SettingDialoge", "the settings dialog object");
}

void MainMenuScipt::update() {
    // Escape takes the same path as the on-screen button, so both obey the already-shown test.
    if (engine::ui::KeyMap::keyDown(actions::back)) exitButton();
}

void MainMenuScipt::exitButton() {
    if (!menus::shown(*this, exitDialogue, "exitDialogue")) menus::setShown(*this, exitDialogue, "exitDialogue", true);
}

void MainMenuScipt::yesButton() {
    // Flushing comes before the quit request so that the saved values are written while the game
    // still runs.
    engine::Prefs::flush();
    engine::FrameLoop::requestQuit();
}

void MainMenuScipt::noButton() { menus::setShown(*this, exitDialogue, "exitDialogue", false); }

void MainMenuScipt::PlayClicked(engine::Object* button) {
    menus::pressLook(button);
    menus::click(*this, sound);
    // The scene changes at the end of the frame, so the look and the click above are carried out
    // first.
    menus::loadRelative(1);
}

void MainMenuScipt::SettngBtn() {
    menus::click(*this, sound);
    menus::setShown(*this, SettingDialoge, "SettingDialoge", true);
}

void MainMenuScipt::SettingDialoge_Cancle() {
    menus::click(*this, sound);
    menus::setShown(*this, SettingDialoge, "SettingDialoge", false);
}

// Only gives feedback and opens nothing itself; the binding that opens the link can use
// OpenOtherUrl, which plays a click of its own.
void MainMenuScipt::MoreApps(engine::Object* button) {
    menus::pressLook(button);
    menus::click(*this, sound);
}

void MainMenuScipt::feedBack(engine::Object* button) {
    menus::pressLook(button);
    menus::click(*this, sound);
}

void MainMenuScipt::OpenOtherUrl(std::string url) {
    menus::click(*this, sound);
    engine::openUrl(url);
}

void MainMenuScipt::buttonUnPress(engine::Object* button) { menus::releaseLook(button); }

// Despite its name this shows the overlay first; the routine hides it afterwards.
void MainMenuScipt::SplashOff() { startRoutine(splashFor3s()); }

engine::Routine MainMenuScipt::splashFor3s() {
    menus::setShown(*this, splash, "splash", true);
    // Suspends only this routine, so the menu keeps updating while the splash is up.
    co_await engine::seconds(3);
    menus::setShown(*this, splash, "splash", false);
}

BUSLINE_REGISTER(MainMenuScipt)
