// ModeSelection: the mode buttons keep no look of their own; the saved "ModeNo" is the screen's only state.
#include "game/menus/mode_selection.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/key_map.h"
#include "game/menus/menu_actions.h"
#include "game/shared/game_mode.h"
#include "game/shared/key_actions.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"

// Lets the player pick a mode and moves on from there. The choice travels through the saved mode
// key and this static flag, which outlives the component and so can be read after the scene
// changes. awake resets both, the mode buttons rewrite the key, and FreeDrive alone turns the flag
// on. Play and Back only move through the build list.
bool ModeSelection::FreeMoode = false;

void ModeSelection::describe(engine::TypeBuilder<ModeSelection>& t) {
    t.field("sound", &ModeSelection::sound, "the sound board, for clicks");
    t.field("loading", &ModeSelection::loading, "a loading panel");
    t.field("loadingbar", &ModeSelection::loadingbar, "the bar of the loadlevel routine");
    t.op("GreenMode", &ModeSelection::GreenMode);
    t.op("DesertMOde", &ModeSelection::DesertMOde);
    t.op("FreeDrive", &ModeSelection::FreeDrive);
    t.op("Play", &ModeSelection::Play);
    t.op("Back", &ModeSelection::Back);
    t.op("loadlevel", &ModeSelection::loadlevel);
    t.op("OpenOtherUrl", &ModeSelection::OpenOtherUrl);
}

// Only the click board is required; an empty loadingbar is reported by barLoadStep when loadlevel
// is used.
void ModeSelection::validate(engine::SceneCheck& check) const {
    menus::require(check, sound, "sound", "the sound board, a SoundManager");
}

void ModeSelection::awake() {
    engine::Prefs::setInt(keys::ModeNo, modeNumber(GameMode::City));
    FreeMoode = false;
}

void ModeSelection::update() {
    // Leaves without the click that the Back button plays.
    if (engine::ui::KeyMap::keyDown(actions::back)) menus::loadRelative(-1);
}

void ModeSelection::GreenMode() {
    menus::click(*this, sound);
    engine::Prefs::setInt(keys::ModeNo, modeNumber(GameMode::City));
}

void ModeSelection::DesertMOde() {
    menus::click(*this, sound);
    engine::Prefs::setInt(keys::ModeNo, modeNumber(GameMode::Desert));
}

void ModeSelection::FreeDrive() {
    menus::click(*this, sound);
    // Set before the load is requested, so the flag is already on when the level scene starts.
    FreeMoode = true;
    // Reads the key back instead of keeping a copy. With no mode button pressed it still holds the
    // city number from awake, which opens GameScene.
    const bool desert = gameModeFromNumber(engine::Prefs::getInt(keys::ModeNo)) == GameMode::Desert;
    menus::loadByName(*this, desert ? "DesertScene" : "GameScene");
}

void ModeSelection::Play() {
    menus::click(*this, sound);
    menus::loadRelative(1);
}

void ModeSelection::Back() {
    menus::click(*this, sound);
    menus::loadRelative(-1);
}

// The index is an offset from the active scene, not an absolute build index.
void ModeSelection::loadlevel(int index) { startRoutine(menus::barLoadStep(*this, loadingbar, index)); }

void ModeSelection::OpenOtherUrl(std::string url) {
    menus::click(*this, sound);
    engine::openUrl(url);
}

BUSLINE_REGISTER(ModeSelection)
