// RepeatingTimer: fires its bindings every `interval` seconds of game time while enabled, on the one scheduler, so
// pausing the game (time scale 0) pauses it and deactivating its object stops it.
#pragma once
#include "engine/core/binding.h"
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class RepeatingTimer final : public Component {
    BUSLINE_COMPONENT(RepeatingTimer)
public:
    float interval = 1.0f;  ///< s of game time between two firings (and before the first)
    bool autostart = true;  ///< starts when enabled; otherwise on `StartTimer`
    Bindings onTimeout;     ///< what each firing runs (designer bindings)
    RunEvent<int> fired;    ///< for code: raised after the bindings with the number of firings so far

    int firings() const { return firings_; }

    void onEnable() override;
    void StartTimer();
    void StopTimer();
    void Tick();
    void validate(SceneCheck& check) const override;

private:
    int firings_ = 0;
};

}  // namespace engine
