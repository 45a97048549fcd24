// GameCompleteScript: ends a level, once. A win pays the reward, advances and unlocks the next level and now and
// then asks for a rating; a loss shows the fail dialog. Either way the game freezes behind the dialog and its
// sounds go quiet, and every later win or loss is ignored until the scene loads again.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/value.h"
#include "game/driving/fail_cause.h"

namespace engine::ui {
class Text;
}
class SoundManager;

class GameCompleteScript : public engine::Component {
    BUSLINE_COMPONENT(GameCompleteScript)
public:
    engine::ObjectRef LevelCompDialog;
    engine::ObjectRef LevelFailDialog;
    engine::ObjectRef RateUsDialoge;
    bool done = false;  ///< the level has ended
    engine::Handle<SoundManager> sound;
    engine::Handle<engine::ui::Text> totalCashText;  ///< the cash balance after the reward
    engine::ObjectRef TimeUpDialog;                  ///< kept for the scene; the time-up end shows the fail dialog
    int reward = 0;                                  ///< code: the cash the win paid, 0 until then
    FailCause cause = FailCause::Unknown;            ///< code: why the level was lost

    void start() override;

    /// The win: reward, next level unlocked, complete dialog; ignored once the level has ended.
    void LevelComplete();
    /// The loss: fail dialog; ignored once the level has ended.
    void LevelFail();
    /// The loss by time, with its own log line and the same fail dialog.
    void TimeUp();
    /// Fails the level after 1.2 scaled seconds (a fall, a crash: the player sees it happen first).
    void gameFail();
    /// The loss, with its cause on the fail dialog's second line; ignored once the level has ended.
    void failBecause(FailCause why);
    /// gameFail with a cause.
    void gameFailBecause(FailCause why);

    /// The reward is this plus a draw from [kRewardDrawMin, kRewardDrawMax).
    static constexpr int kRewardBase = 1100;
    static constexpr int kRewardDrawMin = 500;
    static constexpr int kRewardDrawMax = 1000;
    /// Levels per mode: completing the last one wraps to level 1.
    static constexpr int kLevelsPerMode = 10;

private:
    void lose(const char* logLine);
    void show(const engine::ObjectRef& o, const char* field);
    void silence();
    engine::Routine failSoon(FailCause why);
};
