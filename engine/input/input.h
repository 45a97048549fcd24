// Input state for one frame: keys that went down, pointer and touches, named axes.
// Platform back ends and the input script feed it; nothing here knows about widgets.
#pragma once
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A pointer or touch event in screen pixels (origin top-left).
struct PointerEvent {
    enum class Kind { Down, Move, Up } kind;
    glm::vec2 position;
    int id = 0;  ///< 0 the mouse, 1.. touches
};

using KeySet = std::set<std::string, std::less<>>;
/// Axis -> source -> value.
using AxisSources = std::map<std::string, std::map<std::string, float>, std::less<>>;

/// What reaches the game at a frame boundary, before it becomes current: the keys that went down and up and the
/// pointer events since the last frame, and the axis sources and the screen size as they stand.
struct InputFrame {
    KeySet& down;
    KeySet& up;
    std::vector<PointerEvent>& pointers;
    AxisSources& axes;
    glm::vec2& screen;
};

/// Sees every frame's input at the boundary and may rewrite it: recording a run, or playing one back instead of
/// the devices.
class InputTap {
public:
    virtual ~InputTap() = default;
    virtual void frame(InputFrame& input) = 0;
};

/// The input that lasts from frame to frame: held keys, axis sources, the screen size.
struct InputState {
    KeySet held;
    AxisSources axes;
    glm::vec2 screen{1280, 720};
};

class Input {
public:
    /// The key went down this frame. Names: "escape", "f9", "space", "up", "a", ...
    static bool keyDown(std::string_view name);
    /// The key is held.
    static bool key(std::string_view name);
    /// Every key that went down this frame.
    static const KeySet& keysDown() { return down_; }
    /// Takes a key-down out of this frame, so nothing after the caller sees it go down (a key the settings
    /// took for a binding does not also act). It stays held until it comes up.
    static void consumeKeyDown(std::string_view name);
    /// The game's window lost the input focus this frame (the player switched to another window).
    static bool focusLost() { return keyDown(kFocusLost); }
    /// Fed by the window (and scripts): reads as focusLost() for the next frame, and every held key comes up.
    /// It travels as a key of its own name, so replays record it with the keys.
    static void loseFocus();
    /// The name focus loss travels under; no key of a keyboard or gamepad has it.
    static constexpr std::string_view kFocusLost = "window focus lost";

    /// Value of a named axis ("Horizontal", "Vertical", "Mouse ScrollWheel"), -1..1 for the first two.
    static float axis(std::string_view name);

    // Fed by back ends and scripts; take effect at the next beginFrame.
    static void pressKey(std::string_view name);
    static void releaseKey(std::string_view name);
    static void pushPointer(const PointerEvent& e);
    /// Sets a value that an axis source (joystick, keyboard arrows) provides this frame.
    static void setAxisSource(std::string_view axis, std::string_view source, float value);

    /// Pointer events of this frame, in order (the UI's hit testing consumes them).
    static const std::vector<PointerEvent>& pointerEvents();
    /// Screen size the pointer coordinates refer to.
    static glm::vec2 screenSize();
    static void setScreenSize(glm::vec2 s);

    /// Frame boundary: the tap (if any) sees the frame's input, then key-downs and pointer events become current.
    static void beginFrame();
    static void reset();

    /// One tap at most; nullptr removes it.
    static void setTap(InputTap* tap);
    static InputState state();
    /// Puts back a state taken earlier; nothing is pending afterwards.
    static void restore(const InputState& s);

private:
    static KeySet down_, held_, pendingDown_, pendingUp_;
    static std::vector<PointerEvent> pointer_, pendingPointer_;
    static AxisSources axisSources_;
    static glm::vec2 screen_;
    static InputTap* tap_;
};

}  // namespace engine
