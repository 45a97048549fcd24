// LevelResults: the result screen inside the complete dialog. When the dialog opens it shows what the win paid,
// the fares the walkers paid, the fuel time left, how close to each bay's centre the bus stood and how smoothly it
// was driven, and gives one to three stars: one for the win, one for accurate stops, one for driving without hard
// braking. The best stars of each level and mode are saved and shown on the level cards. Red lights cost
// nothing here, as they cost nothing in play.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}
class DrivingRecord;
class GameCompleteScript;
class TimeerScript;

class LevelResults : public engine::Component {
    BUSLINE_COMPONENT(LevelResults)
public:
    engine::Handle<GameCompleteScript> levelEnd;  ///< designer: the level's end, which paid the reward
    engine::Handle<TimeerScript> timer;           ///< designer: the fuel countdown
    engine::Handle<DrivingRecord> record;         ///< designer: the level's driving record
    engine::Handle<engine::ui::Text> rewardText;
    engine::Handle<engine::ui::Text> faresText;
    engine::Handle<engine::ui::Text> timeLeftText;
    engine::Handle<engine::ui::Text> accuracyText;
    engine::Handle<engine::ui::Text> smoothText;
    engine::Handle<engine::ui::Text> starsText;
    float accurateWithin = 3.0f;  ///< designer: mean distance from the bays' centres that earns the star, m
    int stars = 0;                ///< code: the stars of this win

    void onEnable() override;
    void validate(engine::SceneCheck& check) const override;

    /// 1 for the win, +1 for stops whose mean distance from the bay's centre is within `accurateWithin` (a level
    /// without stops has nothing to miss), +1 for no hard braking.
    static int starsFor(int stops, float meanOffset, float accurateWithin, int hardBrakes);
    /// Saves the stars as the level's best in the mode when they beat what is saved.
    static void keepBest(int mode, int level, int stars);
};
