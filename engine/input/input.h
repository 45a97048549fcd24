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

class Input {
public:
    /// The key went down this frame. Names: "escape", "f9", "space", "up", "a", ...
    static bool keyDown(std::string_view name);
    /// The key is held.
    static bool key(std::string_view name);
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

    /// Frame boundary: this frame's key-downs and pointer events become current.
    static void beginFrame();
    static void reset();

private:
    static std::set<std::string, std::less<>> down_, held_, pendingDown_, pendingUp_;
    static std::vector<PointerEvent> pointer_, pendingPointer_;
    static std::map<std::string, std::map<std::string, float>, std::less<>> axisSources_;
    static glm::vec2 screen_;
};

}  // namespace engine
