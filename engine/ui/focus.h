// Keyboard and gamepad focus, one mechanism for every screen and dialog: the arrow keys move a focus ring to
// the nearest control in their direction, Tab (shift+Tab) to the next (previous) control in scene order, and
// Enter presses the focused control as a finger on its centre would, so it runs the same bound operations as a
// click. Only controls a touch could reach take focus: a dialog's backdrop keeps the ring inside the dialog.
// A key that a shown control binds for itself (the throttle's arrows, the pause key) keeps that meaning; a
// focused slider takes left and right for its value. The ring shows once a navigation key is used and hides
// again at the next touch or click.
#pragma once
#include <string_view>
#include <vector>

#include "engine/core/handle.h"

namespace engine {
class Scene;
}

namespace engine::ui {

class Widget;

class Focus {
public:
    /// Reads this frame's navigation keys and moves or presses; the UI system calls it before the key bindings.
    void update(Scene& scene);
    /// A pointer went down: the player is touching, so the ring hides.
    void pointerUsed() { ringShown_ = false; }

    /// The focused control while the ring shows, else nullptr.
    const Widget* ring() const;
    /// The focused control, shown ring or not (nullptr when the screen has none).
    Widget* current() const { return current_.get(); }

    /// The controls that take focus on the scene now, in scene order.
    static std::vector<Widget*> candidates(const Scene& scene);

private:
    bool free(const Scene& scene, std::string_view key) const;
    void move(const std::vector<Widget*>& all, int dx, int dy);
    void step(const std::vector<Widget*>& all, int by);

    Handle<Widget> current_;
    Handle<Widget> pressed_;  // the control Enter holds down
    bool ringShown_ = false;
};

/// The UI system's focus (one per run, like the UI system).
Focus& focus();

}  // namespace engine::ui
