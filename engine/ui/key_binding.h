// A desktop key on a control: the key drives its widget as a finger on the control's centre would. It presses
// only what a touch there could reach (not a control that is hidden, disabled or covered by a dialog); once
// pressed, the hold and the release follow as a finger's would (a button is pressed, released and clicked; a
// slider is grabbed, moved by a step per press and at a rate while held, and let go). Keys therefore reach the
// game through the same bound operations as touches.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/ui/key_map.h"

namespace engine::ui {

class KeyBinding : public Component {
    BUSLINE_COMPONENT(KeyBinding)
public:
    std::string key;     ///< engine key name: "space", "escape", "f9", "up", "a", ... (for a key no player rebinds)
    std::string action;  ///< or an action of the key table (KeyMap): its key, as the player chose it
    float step = 0;      ///< sliders: value change at each press
    float rate = 0;      ///< sliders: value change per second while held

    /// The key that drives the control now: the action's, else `key`.
    std::string boundKey() const;

    /// Reads the key for this frame and drives the widget; the UI system calls it after the pointer events.
    void poll(float dt);

    /// A control hidden under a held key lets go at once, without a click.
    void onDisable() override;
    void validate(SceneCheck& check) const override;

private:
    bool held_ = false;
};

}  // namespace engine::ui
