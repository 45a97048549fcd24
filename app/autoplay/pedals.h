// The bot's feet: the brake button, held and let go through real touches, and the throttle slider, moved only
// when it is off by more than a slack, so that a steady speed is not a new slide every frame.
#pragma once
#include <string>

#include "app/autoplay/level_view.h"

namespace app::autoplay {

class Pedals {
public:
    /// `throttleSlack`: m/s the throttle may be off before it is slid again.
    explicit Pedals(float throttleSlack) : slack_(throttleSlack) {}

    /// Holds the brake (the button shown of the two). Returns a touch error or "".
    std::string brake(const LevelView& level);
    /// Lets go of the brake if it is held; returns a touch error or "".
    std::string letGo(const LevelView& level);
    /// Lets go of the brake and sets the throttle to `speed` m/s; returns a touch error or "".
    std::string throttle(const LevelView& level, float speed);
    bool braking() const { return braking_; }
    /// The brake's press ended without a release (a stop hid the controls): nothing is held any more.
    void forget() { braking_ = false; }

private:
    float slack_;
    bool braking_ = false;
};

}  // namespace app::autoplay
