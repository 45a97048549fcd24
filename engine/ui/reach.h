// Whether a finger could touch a widget at a screen point. Script touches and key bindings both ask, so a key
// works a control exactly when a touch could: never one that is hidden, disabled or covered by a dialog.
#pragma once
#include <glm/vec2.hpp>
#include <string>

namespace engine::ui {

class Widget;

/// Whether a touch at `point` (px) would reach `widget`.
bool touchable(const Widget& widget, glm::vec2 point);
/// Why a touch at `point` (px) would not reach `widget` (not in the active scene, hidden, disabled, not
/// interactable, under no or a disabled canvas, off the screen, covered), or empty when it would.
std::string whyUntouchable(const Widget& widget, glm::vec2 point);

}  // namespace engine::ui
