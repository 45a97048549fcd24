// LevelSelectionScript: with a "ModeNo" other than 1 or 2 no panel is taken, and paging and the lock
// refresh do nothing.
#include "game/menus/level_selection_script.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/input/input.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "game/menus/menu_actions.h"
#include "game/shared/game_mode.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"
#include "packages/ads/video_service.h"

// "DisableText" is also the string WatchVideoToUnlock hands to invoke, so keep the two spellings
// alike.
void LevelSelectionScript::describe(engine::TypeBuilder<LevelSelectionScript>& t) {
    t.field("Citylevels", &LevelSelectionScript::Citylevels, "mode 1's level cards, in level order");
    t.field("Desertlevels", &LevelSelectionScript::Desertlevels, "mode 2's level cards, in level order");
    t.field("levels", &LevelSelectionScript::levels, "the panel in use (set by the screen)");
    t.field("levelsLock", &LevelSelectionScript::levelsLock, "the lock overlay");
    t.field("sound", &LevelSelectionScript::sound, "the sound board, for clicks");
    t.field("lockDialog", &LevelSelectionScript::lockDialog, "the level-is-locked dialog");
    t.field("loading", &LevelSelectionScript::loading, "the loading panel");
    t.field("loadingbar", &LevelSelectionScript::loadingbar, "the bar of the loadlevel routine");
    t.field("videoWarningText", &LevelSelectionScript::videoWarningText, "the no-video-ready notice");
    t.field("levelno", &LevelSelectionScript::levelno, "index of the shown card, from 0");
    t.op("SetLock", &LevelSelectionScript::SetLock);
    t.op("NextLevel", &LevelSelectionScript::NextLevel);
    t.op("PrevLevel", &LevelSelectionScript::PrevLevel);
    t.op("LevelSelect", &LevelSelectionScript::LevelSelect);
    t.op("LockClicked", &LevelSelectionScript::LockClicked);
    t.op("LockDialogeOkBtn", &LevelSelectionScript::LockDialogeOkBtn);
    t.op("Start", &LevelSelectionScript::Start);
    t.op("loadlevel", &LevelSelectionScript::loadlevel);
    t.op("WatchVideoToUnlock", &LevelSelectionScript::WatchVideoToUnlock);
    t.op("DisableText", &LevelSelectionScript::DisableText);
    t.op("VideoShown", &LevelSelectionScript::VideoShown);
    t.op("BackClicked", &LevelSelectionScript::BackClicked);
    t.op("ButtonReleased", &LevelSelectionScript::ButtonReleased);
    t.op("OpenOtherUrl", &LevelSelectionScript::OpenOtherUrl);
}

// The field levels is not checked here because awake fills it from one of the two card panels.
void LevelSelectionScript::validate(engine::SceneCheck& check) const {
    menus::require(check, Citylevels, "Citylevels", "the panel of the city level cards");
    menus::require(check, Desertlevels, "Desertlevels", "the panel of the desert level cards");
    menus::require(check, levelsLock, "levelsLock", "the lock overlay object");
    menus::require(check, sound, "sound", "the sound board, a SoundManager");
    menus::require(check, lockDialog, "lockDialog", "the level-is-locked dialog object");
    menus::require(check, loading, "loading", "the loading panel object");
    menus::require(check, videoWarningText, "videoWarningText", "the no-video-ready notice object");
    // An empty reference is skipped here, since require has already dealt with it above; only a
    // panel that is set but has no children is reported.
    for (auto [panel, field] : {std::pair{&Citylevels, "Citylevels"}, std::pair{&Desertlevels, "Desertlevels"}})
        if (*panel && (*panel)->childCount() == 0)
            check.problem(field, "has no level cards; expected one child per level");
}

// Each opening starts again at the first level: the saved number becomes 1 and the card index 0,
// two counts of the same level that differ by one.
void LevelSelectionScript::awake() {
    engine::Prefs::setInt(keys::levelno, 1);
    const std::optional<GameMode> mode = gameModeFromNumber(engine::Prefs::getInt(keys::ModeNo));
    if (mode == GameMode::City) {
        menus::setShown(*this, Citylevels, "Citylevels", true);
        levels = Citylevels;
    } else if (mode == GameMode::Desert) {
        menus::setShown(*this, Desertlevels, "Desertlevels", true);
        levels = Desertlevels;
    }
    // Must be set before SetLock, which works out the level to look up from this index.
    levelno = 0;
    engine::Log::info("Level no start : " + std::to_string(levelno));
    // Without a panel there is no card to show, and leaving here also keeps SetLock from writing
    // an unlock key for an unknown mode.
    if (!levels) return;
    if (engine::Object* first = levels->child(0)) first->setActive(true);
    SetLock();
}

// Escape goes back one scene as BackClicked does, but without the click sound or press look.
void LevelSelectionScript::update() {
    if (engine::Input::keyDown("escape")) menus::loadRelative(-1);
}

// Level 1's key is written before the lookup, so card 0 finds its own key set and the overlay
// hides. With levelno 2 the key of level 3 is read, and any value but 1 shows the overlay.
void LevelSelectionScript::SetLock() {
    const int mode = engine::Prefs::getInt(keys::ModeNo);
    engine::Prefs::setInt(keys::levelUnlock(mode, 1), 1);
    const bool unlocked = engine::Prefs::getInt(keys::levelUnlock(mode, levelno + 1)) == 1;
    menus::setShown(*this, levelsLock, "levelsLock", !unlocked);
}

// Hides the old card, moves the index, wraps it and shows the new one. With 5 cards, +1 from index
// 4 gives 5, which wraps to 0 and saves level 1; -1 from index 0 gives -1, which wraps to 4 and
// saves level 5.
void LevelSelectionScript::page(int step) {
    menus::click(*this, sound);
    // The click sounds even when there is nothing to page. An empty panel must stop here, because
    // the wrapped index would have no child to activate below.
    if (!levels || levels->childCount() == 0) return;
    // The signed count matters: compared with an unsigned one, an index of -1 would turn into a
    // huge number, pass the upper test and wrap to the first card instead of the last.
    const int count = static_cast<int>(levels->childCount());
    if (engine::Object* shownCard = levels->child(static_cast<size_t>(levelno))) shownCard->setActive(false);
    levelno += step;
    if (levelno > count - 1) levelno = 0;
    if (levelno < 0) levelno = count - 1;
    levels->child(static_cast<size_t>(levelno))->setActive(true);
    // Runs once the index is final, so the overlay matches the new card; Start depends on that.
    SetLock();
    engine::Prefs::setInt(keys::levelno, levelno + 1);
}

void LevelSelectionScript::NextLevel() { page(+1); }
void LevelSelectionScript::PrevLevel() { page(-1); }

// Takes a level number counted from 1, not a card index, and saves it before the scene load is
// asked for.
void LevelSelectionScript::LevelSelect(int levelnum) {
    menus::click(*this, sound);
    engine::Prefs::setInt(keys::levelno, levelnum);
    menus::setShown(*this, loading, "loading", true);
    menus::loadRelative(1);
}

void LevelSelectionScript::LockClicked() { menus::click(*this, sound); }

void LevelSelectionScript::LockDialogeOkBtn(engine::Object* button) {
    menus::click(*this, sound);
    menus::pressLook(button);
    menus::setShown(*this, lockDialog, "lockDialog", false);
}

// Decides by whether the overlay is visible, not by the saved unlock key, so whatever changes the
// card or an unlock key has to call SetLock before the player can press start.
void LevelSelectionScript::Start(engine::Object*) {
    menus::click(*this, sound);
    engine::Log::info("level no : " + std::to_string(engine::Prefs::getInt(keys::levelno)));
    if (menus::shown(*this, levelsLock, "levelsLock")) {
        menus::setShown(*this, lockDialog, "lockDialog", true);
        return;
    }
    // Reached only with the overlay hidden; the loading panel goes up before the scene load is
    // requested.
    menus::setShown(*this, loading, "loading", true);
    const std::optional<GameMode> mode = gameModeFromNumber(engine::Prefs::getInt(keys::ModeNo));
    if (mode == GameMode::City)
        menus::loadRelative(1);
    else if (mode == GameMode::Desert)
        menus::loadRelative(2);
}

// Only starts the routine and returns; the load and the bar's progress run on in barLoadStep.
void LevelSelectionScript::loadlevel() { startRoutine(menus::barLoadStep(*this, loadingbar, 1)); }

void LevelSelectionScript::WatchVideoToUnlock(int levelnum) {
    // The video on screen is the answer to the tap that started it: a tap meanwhile asks nothing new, and telling
    // the player that no video is ready while one plays would be wrong.
    if (ads::video().isShowing()) return;
    if (ads::video().isReady()) {
        ads::video().play();
        // Called straight after play, but it unlocks nothing yet: it starts the poll that waits
        // for the video to end.
        VideoShown(levelnum);
        return;
    }
    // Neither playing nor ready: the notice goes up now and the delayed DisableText takes it down
    // after 2 seconds.
    menus::setShown(*this, videoWarningText, "videoWarningText", true);
    invoke("DisableText", 2);
}

void LevelSelectionScript::DisableText() { menus::setShown(*this, videoWarningText, "videoWarningText", false); }

void LevelSelectionScript::VideoShown(int num) { startRoutine(videoPoll(num)); }

// Polls by restarting: while the video shows, each pass starts a new routine through VideoShown
// with the same num and ends itself. A video of 3 seconds takes about 30 passes.
engine::Routine LevelSelectionScript::videoPoll(int num) {
    // The wait comes before the first test, which gives a video that was just started a moment to
    // show before its absence is read as its end.
    co_await engine::seconds(0.1);
    if (ads::video().isShowing()) {
        VideoShown(num);
        co_return;
    }
    // The mode is read when the video has ended, not when it was tapped. With mode 2 and num 3,
    // level 3 of mode 2 gets unlocked.
    const int mode = engine::Prefs::getInt(keys::ModeNo);
    engine::Prefs::setInt(keys::levelUnlock(mode, num), 1);
    engine::Prefs::setInt(keys::levelno, num);
    // Has to follow the write of the unlock key; the overlay then goes away if num is the shown
    // card's level, levelno + 1.
    SetLock();
    // Comes last because it stops all of this component's routines, this one included.
    stopAllRoutines();
}

void LevelSelectionScript::BackClicked(engine::Object* button) {
    menus::click(*this, sound);
    menus::pressLook(button);
    menus::loadRelative(-1);
}

// Undoes the look that pressLook gave the button in BackClicked or LockDialogeOkBtn.
void LevelSelectionScript::ButtonReleased(engine::Object* button) { menus::releaseLook(button); }

void LevelSelectionScript::OpenOtherUrl(std::string url) {
    menus::click(*this, sound);
    engine::openUrl(url);
}

BUSLINE_REGISTER(LevelSelectionScript)
