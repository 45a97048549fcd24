// Touches on a named control, for the input script (`click`, `press`, `release`, `slide`) and for tests and
// bots: each pushes pointer events at the widget's place on the screen, so they go through hit testing in the
// next frame exactly like a finger. Each returns an empty text when the events are on their way, or says why
// the control cannot be touched (no widget, hidden, disabled, not interactable, off the screen, covered).
#pragma once
#include <string>

namespace engine {
class Object;
}

namespace engine::ui {

/// A press and release on the widget's centre.
[[nodiscard]] std::string click(Object& o);
/// A press on the widget's centre, held until release().
[[nodiscard]] std::string press(Object& o);
/// Ends the press that press() began (the finger lifts where it pressed).
[[nodiscard]] std::string release(Object& o);
/// Grabs the slider at its current value, moves to the point of `value` and lets go.
[[nodiscard]] std::string slide(Object& o, float value);

}  // namespace engine::ui
