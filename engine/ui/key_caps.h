// Drawing a key cap (internal to the UI painter; the label rule is ui::keyCapLabel in paint.h).
#pragma once
#include <string_view>

#include "engine/ui/rect.h"

namespace engine::render {
class DrawList2D;
}

namespace engine::ui {

/// Draws the cap of `key` on the upper-right corner of a control's screen rectangle, px; `stack` counts the
/// caps above it on the same control.
void drawKeyCap(render::DrawList2D& list, std::string_view key, const Rect& control, int stack = 0);

}  // namespace engine::ui
