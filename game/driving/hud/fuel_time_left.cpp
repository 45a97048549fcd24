// FuelTimeLeft: minutes and seconds of fuel, each frame.
#include "game/driving/hud/fuel_time_left.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/ui/text.h"
#include "game/driving/hud/hud_format.h"
#include "game/driving/timeer_script.h"

void FuelTimeLeft::describe(engine::TypeBuilder<FuelTimeLeft>& t) {
    t.field("timer", &FuelTimeLeft::timer, "the level's countdown, whose seconds are shown");
}

std::string FuelTimeLeft::format(float seconds) {
    const auto whole = static_cast<long long>(std::max(0.0f, std::floor(std::isfinite(seconds) ? seconds : 0)));
    return std::to_string(whole / 60) + ":" + hud::twoDigits(whole % 60) + " left";
}

void FuelTimeLeft::update() {
    auto* label = object().getComponent<engine::ui::Text>();
    if (!timer || !label) return;
    // Until the countdown starts (the level's limit is read then) there is no time to tell.
    label->setText(timer->min > 0 ? format(timer->sec) : "");
}

void FuelTimeLeft::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::ui::Text>())
        check.problem("", "needs a Text on the same object (the time label)");
    if (!timer) check.problem("timer", "is empty; set the level's TimeerScript");
}

BUSLINE_REGISTER(FuelTimeLeft)
