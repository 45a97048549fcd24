// TimeerScript: the countdown routine, the fuel warning and the refill routine.
#include "game/driving/timeer_script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/level_manager.h"
#include "game/menus/mode_selection.h"
#include "game/shared/constants.h"

namespace {
/// One step of the fuel countdown, scaled s (docs/driving.md, "Timings").
constexpr double kTick = 1;
}  // namespace

// StartFuelAgain has to stay registered under this exact name: fill passes it as a string to
// invoke once the refill is done.
void TimeerScript::describe(engine::TypeBuilder<TimeerScript>& t) {
    t.field("min", &TimeerScript::min, "code: the level's time limit", "min");
    t.field("sec", &TimeerScript::sec, "code: remaining time", "s");
    t.field("gamecond", &TimeerScript::gamecond, "level end");
    t.field("levelsMin", &TimeerScript::levelsMin, "time limit of each level, level 1 first", "min");
    t.field("timebar", &TimeerScript::timebar, "the fuel bar; its parent is the fuel panel");
    t.field("percentgText", &TimeerScript::percentgText, "fuel percentage label");
    t.field("fuelPercentage", &TimeerScript::fuelPercentage, "code: last computed percentage", "%");
    t.field("fuelOnceDone", &TimeerScript::fuelOnceDone, "code: the fuel warning was given");
    t.field("FuelShortDialoge", &TimeerScript::FuelShortDialoge, "fuel-short dialog");
    t.field("seconds", &TimeerScript::seconds, "remaining seconds label");
    t.op("settime", &TimeerScript::settime);
    t.op("StartTimeAgain", &TimeerScript::StartTimeAgain);
    t.op("ResetTime", &TimeerScript::ResetTime);
    t.op("StartFuelAgain", &TimeerScript::StartFuelAgain);
}

void TimeerScript::validate(engine::SceneCheck& check) const {
    if (!timebar) check.problem("timebar", "empty; expected the fuel bar's Slider");
    if (!gamecond) check.problem("gamecond", "empty; expected the scene's GameCompleteScript");
    if (levelsMin.empty()) check.problem("levelsMin", "empty; expected one time limit (minutes) per level");
    for (size_t i = 0; i < levelsMin.size(); ++i)
        if (!(levelsMin[i] > 0))
            check.problem("levelsMin", "entry " + std::to_string(i) + " (level " + std::to_string(i + 1) + ") is " +
                                           engine::formatFloat(levelsMin[i]) + "; every limit must be above 0 minutes");
}

// On false the caller's minutes stay untouched. Both callers pass the min field itself, so a
// successful call also sets the full limit that percentage divides by.
bool TimeerScript::levelLimit(float& minutes) {
    if (ModeSelection::FreeMoode) {
        minutes = kFreeDriveMinutes;
        return true;
    }
    // The empty list has to be turned away before the clamp below, whose upper bound would
    // otherwise be 0, under its lower bound of 1, which std::clamp does not allow.
    if (levelsMin.empty()) {
        engine::sceneError(typeName(), "levelsMin", object().path(), "no time limits; the countdown does not start");
        return false;
    }
    int level = LevelManager::LevelNumber;
    int last = static_cast<int>(levelsMin.size());
    if (level < 1 || level > last)
        engine::sceneError(typeName(), "levelsMin", object().path(),
                           "no time limit for level " + std::to_string(level) + " (the list has " +
                               std::to_string(last) + "); the nearest level's limit is used");
    // With ten entries, level 12 is reported and takes index 9, and level 0 is reported and takes
    // index 0.
    minutes = levelsMin[static_cast<size_t>(std::clamp(level, 1, last) - 1)];
    return true;
}

// Reads timebar unchecked, so callers test it first. In free drive the full limit is 1740 s: a bar
// at 279 gives 16, and 278 gives 15.977, cut to 15. A limit of 0 gives 0 instead of dividing by
// it.
int TimeerScript::percentage() const {
    double full = double(min) * 60;
    return full > 0 ? static_cast<int>(double(timebar->value()) / full * 100) : 0;
}

void TimeerScript::setPercentText(const std::string& text) {
    if (percentgText)
        percentgText->setText(text);
    else
        missing("percentgText");
}

void TimeerScript::setPercentColor(float r, float g, float b) {
    if (percentgText)
        percentgText->color = {r, g, b, 1};
    else
        missing("percentgText");
}

// The bar's maximum is set here and nowhere else in this class; ResetTime relies on it as the
// level to fill up to. The maximum goes in before the value, so that the value is not held to an
// older range.
void TimeerScript::settime() {
    if (!timebar) {
        missing("timebar");
        return;
    }
    if (!levelLimit(min)) return;
    sec = min * 60;
    timebar->setMaxValue(sec);
    timebar->setValue(sec);
    startRoutine(countdown());
}

// Neither sec nor the bar is reset, so counting resumes from the values the warning left. The
// first second comes off one full tick later, and as ticks run on scaled time, none passes while
// the time scale is still 0.
void TimeerScript::StartTimeAgain() { startRoutine(countdown()); }

void TimeerScript::StartFuelAgain() { startRoutine(countdown()); }

engine::Routine TimeerScript::countdown() {
    while (true) {
        co_await engine::seconds(kTick);
        // Tested at the start of a tick, so the level fails one tick after sec reaches zero,
        // whatever starttime says by then. A limit that is no whole number of seconds steps past
        // zero, such as 0.5 to -0.5, hence "<=".
        if (sec <= 0) {
            if (gamecond)
                gamecond->failBecause(FailCause::TimeUp);
            else
                missing("gamecond");
            continue;
        }
        // While starttime is false the routine keeps ticking but takes nothing off, so the clock
        // resumes by itself once the flag is set.
        if (!Constants::starttime) continue;
        sec -= 1;
        if (seconds)
            seconds->setText(engine::formatFloat(sec));
        else
            missing("seconds");
        // sec has already gone down by now, so the level still runs out of time without a bar;
        // only the percentage and the warning are skipped.
        if (!timebar) {
            missing("timebar");
            continue;
        }
        timebar->setValue(std::max(timebar->value() - 1, 0.0f));
        fuelPercentage = percentage();
        setPercentText(std::to_string(fuelPercentage) + "%");
        // Several ticks in a row truncate to the same percentage: in free drive the bar gives 15
        // from 278 down to 261. The flag lets only the first of them open the dialog, and nothing
        // in this class clears it, so a refill does not bring the warning back.
        if (fuelPercentage == kWarningPercent && !fuelOnceDone) {
            fuelOnceDone = true;
            setPercentColor(1, 0, 0);
            if (FuelShortDialoge)
                FuelShortDialoge->setActive(true);
            else
                missing("FuelShortDialoge");
            engine::Time::setTimeScale(0);
            stopAllRoutines();  // the countdown ends here until the dialog starts it again
            co_return;
        }
    }
}

// The running countdown is stopped first, so that it cannot drain the bar while fill raises it.
// sec jumps to the full limit at once, while the bar climbs to it frame by frame.
void TimeerScript::ResetTime() {
    stopAllRoutines();
    if (!levelLimit(min)) return;
    sec = min * 60;
    setPercentColor(0, 1, 0);
    startRoutine(fill());
}

engine::Animator* TimeerScript::panel() {
    engine::Object* holder = timebar ? timebar->object().parent() : nullptr;
    engine::Animator* a = holder ? holder->getComponent<engine::Animator>() : nullptr;
    if (!a)
        engine::sceneError(typeName(), "timebar", object().path(),
                           "the fuel bar's parent has no Animator; the fuel panel does not close");
    return a;
}

// Each run adds one unit and starts a fresh run for the next frame, so the duration depends on the
// frame rate: a bar of 1740 units standing at 240 needs 1500 frames, about 25 s at 60 frames a
// second. The run that finds the bar full closes the panel instead.
engine::Routine TimeerScript::fill() {
    co_await engine::nextFrame();
    if (!timebar) {
        missing("timebar");
        co_return;
    }
    if (timebar->value() != timebar->maxValue()) {
        timebar->setValue(std::min(timebar->value() + 1, timebar->maxValue()));
        fuelPercentage = percentage();
        setPercentText(std::to_string(fuelPercentage) + " %");
        startRoutine(fill());
        co_return;
    }
    stopAllRoutines();
    float closing = 0;
    if (engine::Animator* a = panel()) {
        a->SetBool("open", false);
        a->SetBool("close", true);
        // Read at once: the state current now, before the animator takes the closing transition.
        closing = a->currentStateLength();
    }
    // The countdown waits for the length read above; with no animator that is 0, and it restarts
    // without a wait for the panel.
    invoke("StartFuelAgain", closing);
}

BUSLINE_REGISTER(TimeerScript)
