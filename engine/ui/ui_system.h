// The UI's part of every frame: this frame's pointer events are hit-tested against the active scene's widgets
// and delivered as press, drag, release and click; then the focus reads its navigation keys; then key bindings
// and widgets that read keys take their keys. The same path serves a finger, the mouse and the input script, in a
// window or headless.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/handle.h"
#include "engine/runtime/frame_loop.h"

namespace engine {
struct PointerEvent;
class Scene;
}  // namespace engine

namespace engine::ui {

class KeyBinding;
class Widget;

class UiSystem : public FrameSystem {
public:
    void dispatchInput() override;

private:
    /// Ends the presses whose widget is no longer shown or enabled, with their release.
    void endHiddenPresses();
    void pointer(const PointerEvent& e);
    void pollKeys();
    void findKeyReaders(const Scene& scene);

    // The widget each held pointer pressed (0 the mouse, touches, script pointers): it gets the drags and the
    // release wherever the pointer goes.
    std::map<int, Handle<Widget>> pressed_;
    // The scene's key bindings and widgets in scene order, found again only when the scene's objects change.
    const Scene* readersScene_ = nullptr;
    uint64_t readersVersion_ = 0;
    std::vector<Handle<KeyBinding>> bindings_;
    std::vector<Handle<Widget>> widgets_;
    // This frame's shown ones (kept to reuse their memory).
    std::vector<Handle<KeyBinding>> shownBindings_;
    std::vector<Handle<Widget>> shownWidgets_;
};

/// Creates the UI system once and adds it to the frame loop; later calls return the same system.
UiSystem& install();

}  // namespace engine::ui
