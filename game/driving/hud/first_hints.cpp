// FirstHints: which hint is due, shown once and remembered.
#include "game/driving/hud/first_hints.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/game_control.h"
#include "game/driving/hud/stop_aid.h"
#include "game/driving/level_manager.h"
#include "game/shared/constants.h"
#include "game/shared/player_settings.h"
#include "game/shared/saved_keys.h"
#include "game/shared/tags.h"

namespace {
constexpr float kStill = 0.1f;    // m/s: the bus has not set off
// Both limits are strict, and between them, say at 1 m/s, neither the throttle hint nor the
// junction hint is due.
constexpr float kRolling = 2.0f;  // m/s: the bus is under way
}  // namespace

void FirstHints::describe(engine::TypeBuilder<FirstHints>& t) {
    t.field("panel", &FirstHints::panel, "the hint's box");
    t.field("text", &FirstHints::text, "the hint's words");
    t.field("stopAid", &FirstHints::stopAid, "where the next stop is");
    t.field("showFor", &FirstHints::showFor, "a hint goes by itself after this long", "s");
    t.field("hintLevel", &FirstHints::hintLevel, "the level that teaches");
    t.field("current", &FirstHints::current, "code: the hint shown, empty when none");
}

// The order is the priority, as update() takes the first unseen hint that is due: near a stop at 5
// m/s, "stopping" wins over "junction". The table is static because shown_ keeps a pointer into
// it. Changing a name changes its saved key, so players would see that hint again.
std::span<const FirstHints::Hint> FirstHints::hints() {
    static const Hint table[] = {
        {"door", "Tap OPEN DOOR to let the passengers in", &FirstHints::doorUp, &FirstHints::doorGone},
        {"stopping", "Brake to stop inside the marked bay: it turns green when the bus may stop there",
         &FirstHints::nearStop, &FirstHints::doorUp},
        {"junction", "At a junction, push the junction slider: left turns off, right stays on", &FirstHints::rolling,
         &FirstHints::junctionMoved},
        {"throttle", "Slide SPEED up to drive", &FirstHints::standingStill, &FirstHints::throttleUp},
    };
    return table;
}

// Hides the box in case the scene has it visible, and clears current.
void FirstHints::start() { show(nullptr); }

bool FirstHints::driving(const GameControl& c) const {
    return Constants::starttime && c.vehicleUiControls && c.vehicleUiControls->activeInHierarchy();
}
// A raised slider rules this out even before the bus moves: at speed 0 the hint is due with the
// slider at 0, but not at 0.3.
bool FirstHints::standingStill(const GameControl& c) const {
    return driving(c) && c.currentSpeed < kStill && !throttleUp(c);
}
bool FirstHints::throttleUp(const GameControl& c) const { return c.trainSlider && c.trainSlider->value() > 0; }
bool FirstHints::rolling(const GameControl& c) const { return driving(c) && c.currentSpeed > kRolling; }
// Either direction counts. Without a slider this stays false, and the hint goes by its time limit.
bool FirstHints::junctionMoved(const GameControl& c) const {
    return c.trainSliderLeftRight && c.trainSliderLeftRight->value() != 0;
}
// Both ends of the range count: with a promptRange of 30, distances 0 and 30 pass, while -1 and 31
// do not. The station must also carry the parking tag.
bool FirstHints::nearStop(const GameControl& c) const {
    return driving(c) && stopAid && stopAid->station && stopAid->distance >= 0 &&
           stopAid->distance <= stopAid->promptRange && stopAid->station->compareTag(tags::parking);
}
bool FirstHints::doorUp(const GameControl& c) const { return c.busdoorbtn && c.busdoorbtn->activeInHierarchy(); }
// Also true when busdoorbtn is empty.
bool FirstHints::doorGone(const GameControl& c) const { return !doorUp(c); }

// The one place where shown_, current and the box change, which keeps them in step; null hides the
// hint. The seen key is saved on showing, not on closing, so a hint cut short after a second does
// not return.
void FirstHints::show(const Hint* hint) {
    shown_ = hint;
    current = hint ? std::string(hint->name) : std::string();
    if (hint && text) text->setText(std::string(hint->text));
    if (panel) panel->setActive(hint != nullptr);
    if (hint) {
        shownAt_ = engine::Time::time();
        engine::Prefs::setInt(keys::hintSeen(hint->name), 1);
    }
}

void FirstHints::update() {
    const GameControl* controls = GameControl::gameController.get();
    const bool teaching = LevelManager::LevelNumber == hintLevel && settings::shownUnlessZero(keys::hints) && controls;
    if (!teaching) {
        // Covers a hint that is up when the setting is turned off or the level changes.
        if (shown_) show(nullptr);
        return;
    }
    if (shown_) {
        // With showFor at 8, a hint shown at 12 s goes at 20 s at the latest. Returning afterwards
        // means the next hint waits for a later update.
        if ((this->*shown_->over)(*controls) || engine::Time::time() - shownAt_ >= showFor) show(nullptr);
        return;
    }
    for (const Hint& hint : hints())
        if (engine::Prefs::getInt(keys::hintSeen(hint.name)) != 1 && (this->*hint.due)(*controls)) {
            show(&hint);
            return;
        }
}

// An empty stopAid is not reported: nearStop() is then false, and only the stopping hint stays
// away.
void FirstHints::validate(engine::SceneCheck& check) const {
    if (!panel) check.problem("panel", "is empty; set the hint's box");
    if (!text) check.problem("text", "is empty; set the hint's label");
}

BUSLINE_REGISTER(FirstHints)
