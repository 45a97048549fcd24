// FPSDisplay: a frame-time label. The scaled frame time is smoothed (a tenth of the way toward each new frame);
// the label shows it in milliseconds with one decimal and the frame rate it gives, "16.7 ms (60 fps)". While
// paused the smoothed time falls toward 0 and the rate grows without bound. It also paints an overlay line at the
// top-left of the screen with its `text`, which designers may fill. The saved "frametime" = 0 hides the label.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine::ui {
class Text;
}

class FPSDisplay : public engine::Component {
    BUSLINE_COMPONENT(FPSDisplay)
public:
    float deltaTime = 0;                       ///< code: smoothed frame time, s
    float msec = 0;                            ///< code: smoothed frame time, ms
    float fps = 0;                             ///< code: frames per second from the smoothed frame time
    std::string text;                          ///< text of the overlay line
    engine::Handle<engine::ui::Text> fpsText;  ///< shows the frame-time text

    void update() override;
    void onEnable() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// The share of the way toward each new frame time that the smoothed time moves.
    static constexpr float kSmoothing = 0.1f;
    /// The overlay line's height as a share of the screen height.
    static constexpr float kOverlayHeight = 2.0f / 100.0f;
    /// Paint order of the overlay line: above the UI toolkit's canvases, which paint at 0.
    static constexpr int kOverlayOrder = 100;

private:
    int painter_ = -1;
};
