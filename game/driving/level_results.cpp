// LevelResults: the result screen's lines and stars, filled when the complete dialog opens.
#include "game/driving/level_results.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/driving/driving_record.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/hud/fuel_time_left.h"
#include "game/driving/hud/hud_format.h"
#include "game/driving/level_manager.h"
#include "game/driving/timeer_script.h"
#include "game/shared/saved_keys.h"
#include "game/shared/star_marks.h"

namespace {

// Fills the result labels and works out the stars each time the dialog is enabled. onEnable reads
// the reward, the fuel time and the driving record, passes the stop and braking figures to
// starsFor, and hands the result to keepBest when the level paid a reward. The reward and the
// record have to be final before the dialog opens, since they are read once per opening. A label
// that is not set is skipped, and the other lines are still written.
void say(const engine::Handle<engine::ui::Text>& label, std::string text) {
    if (label) label->setText(std::move(text));
}
}  // namespace

void LevelResults::describe(engine::TypeBuilder<LevelResults>& t) {
    t.field("levelEnd", &LevelResults::levelEnd, "the level's end, which paid the reward");
    t.field("timer", &LevelResults::timer, "the fuel countdown");
    t.field("record", &LevelResults::record, "the level's driving record");
    t.field("rewardText", &LevelResults::rewardText, "the reward line");
    t.field("faresText", &LevelResults::faresText, "the fares line");
    t.field("timeLeftText", &LevelResults::timeLeftText, "the fuel time left");
    t.field("accuracyText", &LevelResults::accuracyText, "distance from the bays' centres");
    t.field("smoothText", &LevelResults::smoothText, "hard braking and jolts at the stops");
    t.field("starsText", &LevelResults::starsText, "the stars");
    t.field("accurateWithin", &LevelResults::accurateWithin, "mean distance from the bays' centres for the star", "m");
    t.field("stars", &LevelResults::stars, "code: the stars of this win");
}

int LevelResults::starsFor(int stops, float meanOffset, float within, int hardBrakes) {
    const bool accurate = stops == 0 || meanOffset <= within;
    return 1 + (accurate ? 1 : 0) + (hardBrakes == 0 ? 1 : 0);
}

// The comparison is strict, so earning 2 when 2 is saved writes nothing, and a poorer replay never
// lowers the best.
void LevelResults::keepBest(int mode, int level, int earned) {
    const std::string key = keys::levelStars(mode, level);
    if (earned > engine::Prefs::getInt(key)) engine::Prefs::setInt(key, std::min(earned, stars::kMost));
}

void LevelResults::onEnable() {
    say(rewardText, "Reward  " + std::to_string(levelEnd ? levelEnd->reward : 0));
    say(timeLeftText, "Fuel  " + (timer ? FuelTimeLeft::format(timer->sec) : std::string("-")));
    const DrivingRecord* r = record.get();
    if (!r) missing("record");
    // The number of recorded offsets is the number of stops; 0 marks a level without stops for
    // both the text and the stars.
    const int stops = r ? static_cast<int>(r->stopOffsets.size()) : 0;
    const float mean = r ? r->meanOffset() : 0;
    const int hard = r ? r->hardBrakes : 0;
    say(faresText, "Fares  " + std::to_string(r ? r->fares : 0));
    // The mean's note appears from two stops on, because with one stop the mean is that stop's own
    // distance.
    say(accuracyText, stops == 0 ? std::string("Stops  none")
                                 : "Stops  " + hud::fixed(mean, 1) + " m from the bay's centre" +
                                       (stops > 1 ? " (mean of " + std::to_string(stops) + ")" : ""));
    say(smoothText,
        "Hard braking  " + std::to_string(hard) + "  ·  jolts at stops  " + std::to_string(r ? r->jolts : 0));
    // Jolts are shown above but not passed on, so they cost no star.
    stars = starsFor(stops, mean, accurateWithin, hard);
    say(starsText, stars::marks(stars));
    // Only a won level keeps its stars (a dialog shown by other means pays no reward).
    if (levelEnd && levelEnd->reward > 0 && LevelManager::LevelNumber > 0)
        keepBest(engine::Prefs::getInt(keys::ModeNo), LevelManager::LevelNumber, stars);
}

// An empty timer is not a problem here, as its line then shows "-"; without levelEnd the reward
// reads 0 and no stars are saved.
void LevelResults::validate(engine::SceneCheck& check) const {
    if (!levelEnd) check.problem("levelEnd", "is empty; set the level's GameCompleteScript");
    if (!record) check.problem("record", "is empty; set the level's DrivingRecord");
    if (!starsText) check.problem("starsText", "is empty; set the label of the stars");
}

BUSLINE_REGISTER(LevelResults)
