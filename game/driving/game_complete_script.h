// GameCompleteScript: the level end. Here: the one-shot end of a level (win or loss), which freezes the game.
#pragma once
#include "engine/core/component.h"
#include "engine/core/routine.h"

class GameCompleteScript : public engine::Component {
    BUSLINE_COMPONENT(GameCompleteScript)
public:
    bool done = false;  ///< the level has ended

    /// Wins the level once: log line "level complete", time scale 0.
    void LevelComplete();
    /// Loses the level once: log line "level Fail", time scale 0.
    void LevelFail();
    /// Timed routine: waits 1.2 scaled seconds, then LevelFail.
    engine::Routine gameFail();
};
