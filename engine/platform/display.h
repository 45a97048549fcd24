// The game window's mode as the player chose it in the settings: in a window of a size, or full screen. The
// window (app/play) takes each request as it comes; a headless run has no window and keeps its picture size.
#pragma once
#include <functional>
#include <glm/vec2.hpp>

namespace engine {

struct DisplayMode {
    bool fullscreen = false;
    glm::ivec2 size{1280, 720};  ///< the window's size in pixels (full screen takes the display's own)
};

class Display {
public:
    using Handler = std::function<void(const DisplayMode&)>;
    /// The window that applies requests; none (headless) by default.
    static void setHandler(Handler handler);
    /// Asks the window for this mode; false when there is no window to ask.
    static bool request(const DisplayMode& mode);
    static void reset();
};

}  // namespace engine
