// The bot's journey through a level: set-up, dialogs, driving, stops, the end and the next level.
#include "app/autoplay/bot.h"

#include <cstdio>

#include "app/script/screen_capture.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_script.h"
#include "game/driving/bus_working.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/driving/timeer_script.h"
#include "game/shared/saved_keys.h"
#include "packages/splines/spline.h"
#include "packages/splines/train_controller.h"

namespace app::autoplay {

namespace {
// The control style the bot picks: its operation on the control-style dialog.
constexpr const char* kStyle = "ButtonControl";
}  // namespace

// A count of 0 stays in levelsLeft_ until begin() can read the size of the level table from the
// first loaded scene.
Bot::Bot(int firstLevel, int levels, bool verbose)
    : expectedLevel_(firstLevel), levelsLeft_(levels), verbose_(verbose) {}

// Silent until begin() has added an entry, because the line takes its level number from
// results_.back().
void Bot::note(const std::string& what) {
    if (!verbose_ || results_.empty()) return;
    std::fprintf(stderr, "autoplay: level %d, %6.1f game s: %s\n", results_.back().level,
                 engine::Time::time() - levelStart_, what.c_str());
}

// Releases both drivers, since either may be holding the controls, then freezes the bot: once
// state_ is Failed, beforeFrame() returns before it reaches step().
FrameDriver::State Bot::fail(std::string why) {
    if (state_ == State::Failed) return state_;  // the first trouble is the one to tell
    driving_.letGo(view_);
    parking_.letGo(view_);
    // A level that already has a result keeps it. finishLevel() fills in a lost level before
    // calling here, and a failure while the next scene is awaited must not overwrite the level
    // just won.
    if (!results_.empty() && results_.back().result.empty()) {
        results_.back().result = why;
        results_.back().gameSeconds = engine::Time::time() - levelStart_;
        results_.back().cash = engine::Prefs::getInt(keys::cash);
    }
    failure_ =
        "autoplay: " + (results_.empty() ? std::string() : "level " + std::to_string(results_.back().level) + ": ") +
        why;
    phase_ = Phase::Done;
    return state_ = State::Failed;
}

// Gives an empty string once the bot has finished or failed, as failure() and results() then tell
// the outcome.
std::string Bot::unfinished(const std::string& ranFor) const {
    if (state_ != State::Running) return {};
    std::string where =
        results_.empty() ? "before a level was set up" : "in level " + std::to_string(results_.back().level);
    std::string doing = driving_.doing().empty() ? "" : " (" + driving_.doing() + ")";
    return "autoplay: the run ended after " + ranFor + " " + where + doing;
}

void Bot::touched(const std::string& error) {
    if (error.empty()) {
        troubleSince_ = -1;
        return;
    }
    // A control can be out of reach for a moment (a dialog closing); for longer, the bot cannot play on.
    const double now = engine::Time::unscaledTime();
    if (troubleSince_ < 0) troubleSince_ = now;
    if (now - troubleSince_ > kTouchPatience) fail(error);
}

// A missing button fails the bot at once, while one that is found but cannot be clicked goes
// through touched() and gets its patience.
void Bot::press(engine::Object* dialog, const char* operation) {
    engine::Object* button = buttonFor(dialog, operation);
    if (!button) {
        fail("no button runs " + std::string(operation) + (dialog ? " under " + dialog->path() : ""));
        return;
    }
    touched(engine::ui::click(*button));
}

void Bot::begin() {
    const int level = LevelManager::LevelNumber;
    // The entry goes in before the level check below, so that a mismatch is recorded against this
    // level and note() has a level to name.
    results_.push_back({level, "", false, 0, 0});
    levelStart_ = engine::Time::time();
    levelRealStart_ = engine::Time::unscaledTime();
    // Resolves "all levels" once, counting the current one: a table of 10 rows opened at level 3
    // leaves 10 - 3 + 1 = 8 to play.
    if (levelsLeft_ == 0) levelsLeft_ = static_cast<int>(view_.levels->levelInfo.size()) - level + 1;
    const int rows = static_cast<int>(view_.levels->levelInfo.size());
    if (level != expectedLevel_) {
        fail("the level scene plays level " + std::to_string(level) + ", not level " + std::to_string(expectedLevel_) +
             " (its table has " + std::to_string(rows) + " levels)");
        return;
    }
    phase_ = Phase::Objective;
    note("set up: " + view_.train->object().name() + " on " + view_.train->spline->object().path());
}

// Does nothing unless photograph() gave a folder and a capture function is set. A picture that
// cannot be written is only logged, so it never ends the play.
void Bot::snap(const std::string& moment) {
    if (shots_.empty() || !app::screenCapture()) return;
    std::string name =
        "level" + std::to_string(results_.empty() ? expectedLevel_ : results_.back().level) + "_" + moment;
    std::error_code ec;
    std::filesystem::create_directories(shots_, ec);  // a failure shows as the picture's write error below
    if (std::string error = app::screenCapture()(shots_ / (name + ".png")); !error.empty())
        engine::Log::warning("autoplay: picture " + name + ": " + error);
}

// Needs an entry in results_, and closes it. The reference r stays valid throughout because
// nothing called from here adds another entry.
void Bot::finishLevel(bool won, std::string result) {
    LevelResult& r = results_.back();
    r.won = won;
    r.result = std::move(result);
    r.gameSeconds = engine::Time::time() - levelStart_;
    r.cash = engine::Prefs::getInt(keys::cash);
    // Without a timer in the scene, fuelLeft keeps its default of 0.
    if (engine::Scene* scene = engine::SceneManager::active())
        if (auto* timer = scene->findComponent<TimeerScript>()) r.fuelLeft = timer->sec;
    driving_.letGo(view_);
    parking_.letGo(view_);
    note(r.result + ", cash " + std::to_string(r.cash));
    snap(won ? "complete" : "failed");
    // These two belong to a single level: the next one gets its own chase picture, and its waiting
    // pictures count from 1 again.
    chaseTaken_ = false;
    waits_ = 0;
    // A lost level ends the whole run, even when more levels were asked for. The result is already
    // stored, so fail() leaves it as it is.
    if (!won) {
        fail(r.result);
        return;
    }
    // The level just won is counted off here: from 3 left it goes to 2 and on to the next-level
    // button, from 1 it goes to 0 and the bot is finished.
    if (--levelsLeft_ > 0) {
        phase_ = Phase::Next;
        // The saved level number, read while the complete dialog is up, is what begin() will
        // compare with the level the next scene really plays.
        expectedLevel_ = engine::Prefs::getInt(keys::levelno);
        return;
    }
    phase_ = Phase::Done;
    state_ = State::Finished;
}

// Returns true when the level was closed in this call, and step() must then do nothing more in the
// frame, as phase_ or state_ has changed.
bool Bot::ended() {
    GameCompleteScript& end = *view_.end;
    if (shown(end.LevelCompDialog)) {
        finishLevel(true, "level complete");
        return true;
    }
    if (shown(end.LevelFailDialog)) {
        std::string reason = view_.bus->failedReason ? view_.bus->failedReason->text : "";
        finishLevel(false, "level failed: " + (reason.empty() ? "no reason given" : reason));
        return true;
    }
    return false;
}

// Passes on what the driver reports after its step. An error from a control gets the patience of
// touched(), but a driver that is lost fails the bot at once.
template <class Driver>
void Bot::follow(Driver& driver) {
    touched(driver.step(view_));
    if (std::string news = driver.takeNews(); !news.empty()) note(news);
    // Compared with the last text so that a state lasting many frames is noted, and a wait
    // photographed, only when it begins.
    if (driver.doing() != lastDoing_) {
        note(lastDoing_ = driver.doing());
        // A wait for the lights, a car or a train: worth a picture of what the bus waits for.
        if (lastDoing_.rfind("waiting", 0) == 0) snap("waiting_" + std::to_string(++waits_));
    }
    if (!driver.lost().empty()) fail(driver.lost());
}

// One decision per frame, checked in a fixed order: a scene to play, the time limit, the level's
// end, the fuel dialog, and only then the work of the current phase.
void Bot::step() {
    if (phase_ == Phase::Loading) {
        engine::Scene* scene = engine::SceneManager::active();
        std::string why;
        if (scene) view_ = LevelView::of(*scene, why);
        if (!view_.alive()) {
            // For the first scene levelRealStart_ is still 0, so the patience counts from the zero
            // of the clock; for later ones beforeFrame() sets it when the old scene goes.
            if (engine::Time::unscaledTime() - levelRealStart_ > kTouchPatience)
                fail("no level to play: " + (scene ? why : "no scene is loaded"));
            return;
        }
        // Both drivers start afresh, because Driving remembers its mark and the people it passed,
        // which belong to the previous scene.
        driving_ = Driving();
        parking_ = Parking();
        begin();
        return;
    }
    // Must come before the code below follows any pointer in view_. A scene that goes away in the
    // Next phase is expected, and beforeFrame() has already turned that into Loading.
    if (!view_.alive()) {
        fail("the level scene went away before the level ended");
        return;
    }
    // The limit also runs during the Next phase, so a next-level button that takes clicks without
    // changing the scene ends here.
    if (engine::Time::unscaledTime() - levelRealStart_ > kLevelRealLimit) {
        fail("no end of the level after " + std::to_string(static_cast<int>(kLevelRealLimit)) + " s" +
             (driving_.doing().empty() ? "" : " (" + driving_.doing() + ")"));
        return;
    }
    GameControl& controls = *view_.controls;
    // In the Next phase the complete dialog may still be showing, and checking it again would
    // finish the same level twice.
    if (phase_ != Phase::Next && ended()) return;
    // The fuel warning may come at any moment of play: go on without the refill.
    if (shown(controls.fuelDialoge)) {
        note("fuel warning: going on without a refill");
        return press(controls.fuelDialoge.get(), "FuelDialogeNo");
    }

    switch (phase_) {
        case Phase::Objective:
            // The phase moves on when the dialog is seen closed, not when the click succeeds, so
            // the press is repeated each frame until then.
            if (shown(controls.ObjectiveDialoge)) return press(controls.ObjectiveDialoge.get(), "objectiveok");
            note("objective closed");
            phase_ = Phase::Style;
            return;
        case Phase::Style:
            if (shown(controls.controldialoge)) return press(controls.controldialoge.get(), kStyle);
            note(std::string("control style chosen (") + kStyle + "), the countdown runs");
            phase_ = Phase::Drive;
            return;
        case Phase::Drive:
            if (shown(controls.busdoorbtn)) {
                // Standing in a station: the door opens for the passengers.
                touched(driving_.letGo(view_));
                // Only a click that went through starts the boarding; after a failed one the phase
                // stays at Drive and the door is tried again next frame.
                std::string error = engine::ui::click(*controls.busdoorbtn);
                touched(error);
                if (error.empty()) {
                    note("standing in " +
                         (view_.bus->parkingobj ? view_.bus->parkingobj->name() : std::string("a station")) +
                         ": door pressed");
                    fastForwarded_ = false;
                    doorViewTaken_ = false;
                    doorAt_ = engine::Time::time();
                    phase_ = Phase::Boarding;
                }
                return;
            }
            if (!shown(controls.vehicleUiControls)) {  // the stop is being taken
                // With the controls last seen at 40.0 s, the picture comes on the first frame from
                // 41.0 s, once per bay, as parkedTaken_ is cleared only when the controls return.
                if (Parking::checkOf(view_) && !parkedTaken_ &&
                    engine::Time::time() - controlsSeenAt_ >= kParkedPhotoAfter) {
                    snap("parked_" + parking_.bayName());
                    parkedTaken_ = true;
                }
                return;
            }
            controlsSeenAt_ = engine::Time::time();
            parkedTaken_ = false;
            if (!chaseTaken_ && engine::Time::unscaledTime() - levelRealStart_ > kChasePhotoAfter) {
                snap("chase");
                chaseTaken_ = true;
            }
            // A level of parking bays has no stations: the parking driver takes over.
            if (Parking::checkOf(view_)) return follow(parking_);
            return follow(driving_);
        case Phase::Boarding:
            // The door view while the passengers walk, before fast-forward hurries them.
            if (!doorViewTaken_) {
                // The wait and the flag apply even when no pictures are taken, so fast-forward is
                // pressed at the same moment with and without them.
                if (engine::Time::time() - doorAt_ >= kDoorViewPhotoAfter) {
                    snap("station_" + std::to_string(view_.bus->passengersTotalCount) + "_aboard");
                    doorViewTaken_ = true;
                }
            } else if (!fastForwarded_ && shown(controls.SpeedUppassengers)) {
                touched(engine::ui::click(*controls.SpeedUppassengers));
                note("fast-forward");
                fastForwarded_ = true;
            }
            // The return of the controls ends the stop, whether or not fast-forward was ever
            // offered.
            if (shown(controls.vehicleUiControls)) {
                note("controls back, " + std::to_string(view_.bus->passengersTotalCount) + " on board");
                // Cleared so that the first message of the new stretch is noted even if it reads
                // like the last one. nextStretch() then drops the old mark and the speed warning,
                // which holds only as far as a station.
                lastDoing_.clear();
                driving_.nextStretch();
                phase_ = Phase::Drive;
            }
            return;
        case Phase::Next:
            if (shown(controls.rateUsDialoge)) return press(controls.rateUsDialoge.get(), "RateUs_NotNow");
            if (const double now = engine::Time::unscaledTime();
                nextPressAt_ < 0 || now - nextPressAt_ >= kNextPressRepeat) {
                press(view_.end->LevelCompDialog.get(), "NextLevelButtonClicked");
                // Set even when the press failed, so a retry also waits for the repeat interval.
                nextPressAt_ = now;
            }
            return;
        default:
            return;
    }
}

FrameDriver::State Bot::beforeFrame(uint64_t) {
    if (state_ != State::Running) return state_;
    // Losing the scene here means the next level is loading, so the patience for a new scene
    // starts now; step() may already find it in this same frame.
    if (phase_ == Phase::Next && !view_.alive()) {
        phase_ = Phase::Loading;
        levelRealStart_ = engine::Time::unscaledTime();
    }
    step();
    if (!results_.empty() && results_.back().result.empty()) {
        // Kept up to date, so that a run cut short still says how far the level got.
        results_.back().gameSeconds = engine::Time::time() - levelStart_;
        results_.back().cash = engine::Prefs::getInt(keys::cash);
    }
    return state_;
}

}  // namespace app::autoplay
