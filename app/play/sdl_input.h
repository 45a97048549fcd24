// The window's events into engine::Input: keys by their engine names, the mouse as pointer 0 and touches as
// pointers 1.., the mouse wheel as the "Mouse ScrollWheel" axis, a game controller as axes and keys (so the
// controls' key bindings serve it too), window resizes as the screen size and the display's density, focus loss. F11
// and alt+enter toggle fullscreen.
#pragma once
#include <SDL2/SDL.h>

#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <string>
#include <vector>

namespace app {

/// What the input needs of the window.
struct WindowHooks {
    std::function<glm::ivec2()> drawableSize;  ///< pixels
    std::function<void()> toggleFullscreen;
};

class SdlInput {
public:
    /// Starts SDL's game controller support and takes the screen size from the window.
    explicit SdlInput(WindowHooks window);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    /// Handles every waiting event; false once the window was closed.
    bool pump();
    /// Handles one event (the pump's work; tests feed made-up events).
    void handle(const SDL_Event& e);
    bool closed() const { return closed_; }

private:
    void key(const SDL_KeyboardEvent& e);
    void mouse(const SDL_Event& e);
    void touch(const SDL_TouchFingerEvent& e);
    void controllerAxis(const SDL_ControllerAxisEvent& e);
    void controllerButton(const SDL_ControllerButtonEvent& e);
    /// A pad button (or -1 - a trigger axis) goes down with these keys, or up with the keys it pressed.
    void padKeys(int control, bool down, std::vector<std::string> keys);
    void followScreen();
    glm::vec2 toPixels(int x, int y) const;

    WindowHooks window_;
    bool closed_ = false;
    bool mouseHeld_ = false;
    float wheel_ = 0;                      // this frame's wheel turns
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> pointer id 1..
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    std::map<int, std::vector<std::string>> padHeld_;  // pad button (or -1 - trigger axis) -> the keys it holds
};

/// The display's density as a layout scale: its dots per inch / 96, at least 1 (for the canvases' UI scale); 0
/// when SDL cannot tell.
float densityScale();
/// The engine's name of a key ("escape", "f9", "space", "up", "a", "left shift"); empty for keys without one.
std::string keyName(SDL_Keycode key);
/// The keys a controller button stands for now (X: the brake's key, "space" until the player rebinds it; the
/// d-pad's up: the throttle's and the menus' up); empty for buttons the game does not use.
std::vector<std::string> padButtonKeys(SDL_GameControllerButton button);

}  // namespace app
