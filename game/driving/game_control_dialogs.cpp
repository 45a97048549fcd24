// GameControl, dialog side: the control-style choice, pause and resume, scene changes from the end dialogs,
// objective, fuel refusal, rate-us, links, fast-forward and the video-ad refill.
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/text.h"
#include "game/driving/game_control.h"
#include "game/driving/timeer_script.h"
#include "game/shared/constants.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"
#include "packages/ads/video_service.h"

namespace {
/// How often the level looks whether the video that tops up the fuel has ended, scaled s (docs/driving.md, "Timings").
constexpr double kVideoPollInterval = 0.5;
}  // namespace

void GameControl::PauseButtonClicked(engine::Object*) {
    if (pauseReason) pauseReason->text.clear();  // the player's own pause needs no reason
    isGamePause = true;
    click();
    engine::Time::setTimeScale(0);
    setShown(pauseDialoge, "pauseDialoge", true);
    pauseSounds(false);
}

void GameControl::PauseForLostFocus() {
    // Only play pauses: a dialog that already froze the game (the map, the fuel warning, a level's end) stays.
    if (engine::Time::timeScale() == 0 || !pauseDialoge || pauseDialoge->activeSelf()) return;
    PauseButtonClicked(nullptr);
    if (pauseReason) pauseReason->text = kLostFocusReason;
    engine::Log::info(std::string("paused: ") + kLostFocusReason);
}

void GameControl::ResumeButtonClicked(engine::Object*) {
    isGamePause = false;
    click();
    engine::Time::setTimeScale(1);
    setShown(pauseDialoge, "pauseDialoge", false);
    pauseSounds(true);
}

void GameControl::leaveFor(int buildIndex) {
    // Loading a scene keeps the time scale: every way out of a frozen dialog sets it back first.
    engine::Time::setTimeScale(1);
    engine::SceneManager::loadScene(buildIndex);
}

void GameControl::RestartButtonClicked(engine::Object*) {
    click();
    leaveFor(engine::SceneManager::activeIndex());
}

void GameControl::LevelCompleteRestart(engine::Object*) {
    click();
    // The win already advanced the level (10 wrapped to 1): step back to the level just won.
    int level = engine::Prefs::getInt(keys::levelno);
    engine::Prefs::setInt(keys::levelno, level == 1 ? 10 : level - 1);
    leaveFor(engine::SceneManager::activeIndex());
}

void GameControl::NextLevelButtonClicked(engine::Object* button) {
    pressedLook(button, true);
    click();
    leaveFor(engine::SceneManager::activeIndex());
}

void GameControl::MainMenuClicked(engine::Object*) {
    click();
    leaveFor(0);
}

void GameControl::objectiveok() {
    click();
    setShown(ObjectiveDialoge, "ObjectiveDialoge", false);
    Constants::starttime = true;
}

void GameControl::FuelDialogeNo() {
    click();
    engine::Time::setTimeScale(1);
    setShown(fuelDialoge, "fuelDialoge", false);
    if (timersScript)
        timersScript->StartTimeAgain();
    else
        missing("timersScript");
}

void GameControl::RateUs_IlikeIt() {
    click();
    setShown(rateUsDialoge, "rateUsDialoge", false);
    engine::Prefs::setInt(keys::rateuscounter, -1);
}

void GameControl::RateUs_NotNow() {
    click();
    setShown(rateUsDialoge, "rateUsDialoge", false);
}

void GameControl::feedBack(engine::Object* button) {
    pressedLook(button, true);
    click();
}

void GameControl::OpenOtherUrl(std::string link) {
    click();
    engine::openUrl(link);
}

void GameControl::chooseStyle(bool steerButtons, bool steerWheel, bool tiltBrake) {
    Constants::starttime = true;
    setShown(controldialoge, "controldialoge", false);
    setShown(steercontrols, "steercontrols", steerButtons);
    setShown(steerWheelUI, "steerWheelUI", steerWheel);
    setShown(fakeBreak, "fakeBreak", tiltBrake);
    setShown(originalBreak, "originalBreak", !tiltBrake);
    // A choice made while paused changes the controls but must not start a second countdown.
    if (isGamePause) return;
    if (timersScript)
        timersScript->settime();
    else
        missing("timersScript");
}

void GameControl::TiltControl() { chooseStyle(false, false, true); }
void GameControl::SteeringControl() { chooseStyle(false, true, false); }
void GameControl::ButtonControl() { chooseStyle(true, false, false); }

void GameControl::FastForward(float speed) {
    if (!Constants::LevelOver) engine::Time::setTimeScale(speed);
}

void GameControl::CheckVideoAd() { startRoutine(videoAdWait()); }

engine::Routine GameControl::videoAdWait() {
    co_await engine::seconds(kVideoPollInterval);
    if (ads::video().isShowing()) {
        CheckVideoAd();
        co_return;
    }
    stopAllRoutines();
    if (engine::Animator* panel = fuelbar ? fuelbar->getComponent<engine::Animator>() : nullptr) {
        panel->SetBool("close", false);
        panel->SetBool("open", true);
    } else if (fuelbar) {
        engine::sceneError(typeName(), "fuelbar", object().path(),
                           fuelbar->path() + " has no Animator; the fuel panel does not open");
    } else {
        missing("fuelbar");
    }
    if (timersScript)
        timersScript->ResetTime();
    else
        missing("timersScript");
}
