// LevelManager: the level row at creation, the level content at start, and the station draw.
#include "game/driving/level_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/menus/mode_selection.h"
#include "game/shared/saved_keys.h"
#include "packages/splines/spline.h"

// Sets up the level being played. Creation settles the level number and its table row from the
// saved value, or takes the free-drive row; start then clears the counters, opens the objective
// dialog and activates either the level's content or the free-drive roads. SetParking is a
// separate operation that draws random stations from a holder. These three values are static, so
// they outlive a single manager, and start() resets the other two but not LevelNumber, which
// awake() has just set.
int LevelManager::LevelNumber = 0;
int LevelManager::passenger = 0;
engine::ObjectRef LevelManager::lastparking;

void LevelInfo::describe(engine::StructBuilder<LevelInfo>& s) {
    s.field("spline", &LevelInfo::spline, "the road the bus starts on");
    s.field("position", &LevelInfo::position, "the bus's start along that spline", "m");
}
BUSLINE_REGISTER_STRUCT(LevelInfo)

void LevelManager::describe(engine::TypeBuilder<LevelManager>& t) {
    // The level number is set in this creation step, before the vehicle manager's creation reads the level.
    t.executionOrder(-20);
    t.field("objectivedialoge", &LevelManager::objectivedialoge, "objective dialog shown when the level starts");
    t.field("rand", &LevelManager::rand, "code: index drawn last by SetParking");
    t.field("parkingpos", &LevelManager::parkingpos, "holder of the candidate stations");
    t.field("levelInfo", &LevelManager::levelInfo, "the level table, level 1 first");
    t.field("currentLevelInfo", &LevelManager::currentLevelInfo, "code: the row of the level being played");
    t.field("freeDrive", &LevelManager::freeDrive, "where the bus starts in free drive");
    t.field("freeDriveContent", &LevelManager::freeDriveContent, "the free-drive road network (inactive)");
    t.op("SetParking", &LevelManager::SetParking);
}

void LevelManager::validate(engine::SceneCheck& check) const {
    if (levelInfo.empty()) check.problem("levelInfo", "empty; expected one row per level");
    // Rows count from 0 and levels from 1, so row 2 is reported as level 3.
    for (size_t i = 0; i < levelInfo.size(); ++i)
        if (!levelInfo[i].spline)
            check.problem("levelInfo", "row " + std::to_string(i) + " (level " + std::to_string(i + 1) +
                                           ") has no spline; the bus would not move");
    if (freeDriveContent && freeDriveContent->activeSelf())
        check.problem("freeDriveContent", freeDriveContent->path() + " is active; free drive shows it, levels never");
    // Only too few children are a problem; children beyond the table's rows are not reported.
    if (object().childCount() < levelInfo.size())
        check.problem("levelInfo", std::to_string(levelInfo.size()) + " rows but " +
                                       std::to_string(object().childCount()) +
                                       " level contents (children); expected one child per level");
}

void LevelManager::awake() {
    // The saved number counts from 1, as the level table does in its messages.
    int level = engine::Prefs::getInt(keys::levelno);
    int rows = static_cast<int>(levelInfo.size());
    // The upper bound is at least 1 because std::clamp needs its bounds in order, which an empty
    // table would break. A saved 0 becomes 1 in memory only.
    if (ModeSelection::FreeMoode) {
        // No level is played: the saved level stays as it is for the next level the player picks.
        LevelNumber = std::clamp(level, 1, std::max(rows, 1));
        if (freeDrive.spline)
            currentLevelInfo = freeDrive;
        else
            engine::sceneError(typeName(), "freeDrive", object().path(),
                               "free drive without a free-drive road; the bus does not move");
        return;
    }
    // With an empty table each number fails this test, so level 1 is saved and currentLevelInfo
    // keeps its default, without a spline.
    if (level < 1 || level > rows) {
        // Started without the level selection (a fresh store, or a scene opened directly): play level 1, and
        // save it, so that a win, a replay and the timer all agree on the level being played.
        engine::Log::error(object().path() + " LevelManager: \"levelno\" holds " + std::to_string(level) +
                           ", which names no row of the level table (1 to " + std::to_string(rows) +
                           "); level 1 is played");
        level = 1;
        engine::Prefs::setInt(keys::levelno, level);
    }
    LevelNumber = level;
    // Level 3 takes levelInfo[2]. The index is in range whenever there are rows, since the level
    // was checked or replaced by 1 above.
    if (rows > 0) currentLevelInfo = levelInfo[static_cast<size_t>(level - 1)];
}

void LevelManager::start() {
    // Both are static and would otherwise carry over from the level played before.
    lastparking = nullptr;
    passenger = 0;
    if (objectivedialoge)
        objectivedialoge->setActive(true);
    else
        missing("objectivedialoge");
    // Leaves before the content lookup, so no level child is activated in free drive.
    if (ModeSelection::FreeMoode) return startFreeDrive();
    // Children follow the order of the level table: level 1 is child 0. awake() leaves LevelNumber
    // at 1 or more, so the subtraction cannot wrap around in the cast.
    if (engine::Object* content = object().child(static_cast<size_t>(LevelNumber - 1)))
        content->setActive(true);
    else
        engine::Log::error(object().path() + " LevelManager: level " + std::to_string(LevelNumber) +
                           " has no content (child " + std::to_string(LevelNumber - 1) + "; there are " +
                           std::to_string(object().childCount()) + ")");
}

void LevelManager::startFreeDrive() {
    // No level content: the practice text in the objective dialog, and the free-drive roads.
    engine::Object* box = objectivedialoge ? objectivedialoge->child(0) : nullptr;
    // The text sits two levels down, on the first child of the dialog's first child. Each step is
    // checked, so a dialog built differently ends in the report below and not in a null access.
    engine::ui::Text* text = box && box->child(0) ? box->child(0)->getComponent<engine::ui::Text>() : nullptr;
    // With no dialog at all nothing is reported here, because start() has already done so.
    if (text)
        text->setText(kPracticeText);
    else if (objectivedialoge)
        engine::sceneError(typeName(), "objectivedialoge", objectivedialoge->path(),
                           "its first child's first child has no Text for the practice objective");
    if (freeDriveContent)
        freeDriveContent->setActive(true);
    else
        missing("freeDriveContent");
}

// Activates n different stations picked at random from the holder's children. Drawn stations leave
// the holder, so a second call chooses only among those that remain.
void LevelManager::SetParking(int n) {
    engine::Object* holder = parkingpos.get();
    if (!holder) {
        missing("parkingpos");
        return;
    }
    int candidates = static_cast<int>(holder->childCount());
    // Asking for 7 out of 5 is reported and draws 5; a negative number draws none. Without the
    // limit the loop would go on drawing from an empty holder.
    if (n > candidates || n < 0) {
        engine::Log::error(object().path() + " LevelManager.SetParking: " + std::to_string(n) +
                           " stations asked for, " + std::to_string(candidates) + " candidates under " +
                           holder->path() + "; " + std::to_string(std::clamp(n, 0, candidates)) + " are drawn");
        n = std::clamp(n, 0, candidates);
    }
    for (int i = 0; i < n; ++i) {
        // The child count is read again for each draw because the holder shrinks: 3 draws from 5
        // candidates choose among 5, then 4, then 3, and leave 2 behind.
        rand = engine::Random::range(0, static_cast<int>(holder->childCount()));
        engine::Object* station = holder->child(static_cast<size_t>(rand));
        station->setActive(true);
        // Overwritten by each draw, so it ends as the station drawn last; a call that draws none
        // leaves it as it was.
        lastparking = station;
        // Off the holder, so the next draw cannot pick it again.
        station->setParent(nullptr, true);
    }
}

BUSLINE_REGISTER(LevelManager)
