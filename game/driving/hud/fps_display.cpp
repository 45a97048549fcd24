// FPSDisplay: smoothing, the label and the overlay line.
#include "game/driving/hud/fps_display.h"

#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "engine/render/draw2d.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/driving/hud/hud_format.h"
#include "game/shared/player_settings.h"
#include "game/shared/saved_keys.h"

// Measures a smoothed frame time on each update and writes it with its frame rate to a label.
// Separately, a painter draws the designer's text as an overlay line; it is added on enable and
// removed on disable, and does not depend on the label or on the setting that hides it.
void FPSDisplay::describe(engine::TypeBuilder<FPSDisplay>& t) {
    t.field("deltaTime", &FPSDisplay::deltaTime, "code: smoothed frame time", "s");
    t.field("msec", &FPSDisplay::msec, "code: smoothed frame time", "ms");
    t.field("fps", &FPSDisplay::fps, "code: frame rate from the smoothed frame time", "1/s");
    t.field("text", &FPSDisplay::text, "text of the overlay line at the top-left of the screen");
    t.field("fpsText", &FPSDisplay::fpsText, "shows the frame-time text");
}

void FPSDisplay::update() {
    // From 0.020 s, a frame of 0.010 s gives 0.019 s, or 19 ms. Starting from 0, the time needs
    // about 22 updates to cover nine tenths of the way, so the first rates read far too high.
    deltaTime += (engine::Time::deltaTime() - deltaTime) * kSmoothing;
    msec = deltaTime * 1000.0f;
    fps = 1.0f / deltaTime;
    // The fields above are already updated, so they stay current without a label.
    if (!fpsText) return (void)missing("fpsText");
    fpsText->setText(hud::fixed(msec, 1) + " ms (" + hud::fixed(fps, 0) + " fps)");
    // The player may hide the label in the settings: its text and its backing go, the smoothing goes on.
    const bool shown = settings::shownUnlessZero(keys::frametime);
    fpsText->setEnabled(shown);
    if (auto* backing = fpsText->object().getComponent<engine::ui::Image>()) backing->setEnabled(shown);
}

void FPSDisplay::onEnable() {
    engine::Handle<FPSDisplay> self = this;
    // The painter holds a handle and tests it before use, and reads the text at each paint, so a
    // changed text shows without registering again.
    painter_ = engine::render::Overlay::addPainter(kOverlayOrder, [self](engine::render::DrawList2D& list) {
        if (!self || self->text.empty()) return;
        // Rounded down to whole pixels: a screen 1080 high gives 21.6, so 21.
        const float height = std::floor(list.screenSize().y * kOverlayHeight);
        engine::render::TextStyle style;
        style.size = height;
        style.color = {0, 0, 0.5f, 1};
        list.text(self->text, {0, 0, list.screenSize().x, height}, style);
    });
}

void FPSDisplay::onDisable() {
    if (painter_ >= 0) engine::render::Overlay::removePainter(painter_);
    // -1 marks that no painter is registered, so a second disable removes nothing.
    painter_ = -1;
}

void FPSDisplay::validate(engine::SceneCheck& check) const {
    if (!fpsText) check.problem("fpsText", "empty; expected the Text that shows the frame time");
}

BUSLINE_REGISTER(FPSDisplay)
