// TimeGame: the clock label of each frame.
#include "game/driving/hud/time_game.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/driving/hud/hud_format.h"

// Shows the engine's running time as a clock, splitting it afresh each frame into whole minutes
// and seconds, so no error builds up between frames.
void TimeGame::describe(engine::TypeBuilder<TimeGame>& t) {
    t.field("counterText", &TimeGame::counterText, "code: the label on this object");
    t.field("seconds", &TimeGame::seconds, "code: whole seconds within the minute", "s");
    t.field("minutes", &TimeGame::minutes, "code: whole minutes", "min");
}

void TimeGame::awake() { counterText = object().getComponent<engine::ui::Text>(); }

void TimeGame::update() {
    // 65.4 s gives 1 and 5, shown as "01:05". There are no hours: 3725 s reads "62:05".
    const double t = engine::Time::time();
    minutes = static_cast<float>(std::floor(t / 60));
    seconds = static_cast<float>(std::floor(std::fmod(t, 60)));
    // Both fields are already written, so they stay current even without a label.
    if (!counterText) {
        missing("counterText");
        return;
    }
    counterText->setText(hud::twoDigits(static_cast<long long>(minutes)) + ":" +
                         hud::twoDigits(static_cast<long long>(seconds)));
}

void TimeGame::validate(engine::SceneCheck& check) const {
    // Looks for the component itself, because counterText is filled only in awake().
    if (!object().getComponent<engine::ui::Text>())
        check.problem("", "needs a Text on the same object (the clock label)");
}

BUSLINE_REGISTER(TimeGame)
