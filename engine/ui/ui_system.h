// The UI's part of every frame: this frame's pointer events are hit-tested against the active scene's widgets
// and delivered as press, drag, release and click; then the focus reads its navigation keys; then key bindings
// and widgets that read keys take their keys. The same path serves a finger, the mouse and the input script, in a window or headless.
#pragma once
#include <map>

#include "engine/core/handle.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
struct PointerEvent;
}

namespace engine::ui {

class Widget;

class UiSystem : public FrameSystem {
public:
    void dispatchInput() override;

private:
    /// Ends the presses whose widget is no longer shown or enabled, with their release.
    void endHiddenPresses();
    void pointer(const PointerEvent& e);
    void pollKeys();

    // The widget each held pointer pressed (0 the mouse, touches, script pointers): it gets the drags and the
    // release wherever the pointer goes.
    std::map<int, Handle<Widget>> pressed_;
};

/// Creates the UI system once and adds it to the frame loop; later calls return the same system.
UiSystem& install();

}  // namespace engine::ui
