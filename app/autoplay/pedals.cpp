// The brake and the throttle as the bot works them.
#include "app/autoplay/pedals.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_script.h"
#include "game/driving/game_control.h"

namespace app::autoplay {

std::string Pedals::brake(const LevelView& level) {
    // Set before the press, so braking() is true even when no button could be pressed, and the
    // next letGo() still tries a release.
    braking_ = true;
    for (engine::Object* b : {level.controls->originalBreak.get(), level.controls->fakeBreak.get()})
        if (b && b->activeInHierarchy()) return engine::ui::press(*b);
    return "no brake button is shown";
}

std::string Pedals::letGo(const LevelView& level) {
    if (!braking_ || !level.controls) return {};
    braking_ = false;
    // Unlike brake(), this does not ask whether a button is active: the held one may have been
    // hidden since. A failed release moves on to the other button.
    for (engine::Object* b : {level.controls->originalBreak.get(), level.controls->fakeBreak.get()})
        if (b && engine::ui::release(*b).empty()) return {};
    return {};  // the press ended with its scene; nothing to lift
}

std::string Pedals::throttle(const LevelView& level, float speed) {
    GameControl& gc = *level.controls;
    if (std::string e = letGo(level); !e.empty()) return e;
    if (!gc.trainSlider) return "GameControl.trainSlider is empty: there is no throttle";
    // With a slack of 0.3, a slider at 14 stays put for 13.8 but is slid for 13.6. The brake is
    // already released by then, even if the slider needs no move.
    if (std::abs(gc.trainSlider->value() - speed) < slack_) return {};
    return engine::ui::slide(gc.trainSlider->object(), speed);
}

}  // namespace app::autoplay
