// Window events to engine input.
#include "app/play/sdl_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/input/input.h"

namespace app {

namespace {
constexpr const char* kPadSource = "gamepad";
constexpr float kStickDeadZone = 0.2f;
constexpr float kWheelPerNotch = 0.1f;  // the wheel axis moves a tenth per notch

// A controller works the menus through the focus (d-pad, A, B) and a level's controls through their desktop
// keys. The d-pad moves the ring in menus and dialogs; in a level the throttle and the junction bind the arrows.
constexpr std::pair<SDL_GameControllerButton, const char*> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, "return"},         // press the focused control
    {SDL_CONTROLLER_BUTTON_B, "escape"},         // pause, back
    {SDL_CONTROLLER_BUTTON_START, "escape"},
    {SDL_CONTROLLER_BUTTON_X, "space"},          // brake
    {SDL_CONTROLLER_BUTTON_Y, "d"},              // door
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "h"},   // horn
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "c"},  // camera
    {SDL_CONTROLLER_BUTTON_BACK, "m"},           // map
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, "tab"},    // next control
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, "r"},     // radio
    {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
};
// Triggers as keys: right is the throttle's "up", left its "down".
constexpr std::pair<SDL_GameControllerAxis, const char*> kPadTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "up"},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "down"},
};

float stick(Sint16 raw) {
    const float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
    return std::fabs(v) < kStickDeadZone ? 0.0f : v;
}
}  // namespace

std::string keyName(SDL_Keycode key) {
    if (key == SDLK_KP_ENTER) return "enter";
    std::string s = SDL_GetKeyName(key);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string padButtonKey(SDL_GameControllerButton button) {
    for (auto& [b, key] : kPadButtons)
        if (b == button) return key;
    return {};
}

SdlInput::SdlInput(WindowHooks window) : window_(std::move(window)) {
    // Touches reach the game once, as touches: SDL would also turn them into mouse presses.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // without controller support the keyboard and mouse still work
    followScreen();
}

SdlInput::~SdlInput() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    engine::Input::setAxisSource("Mouse ScrollWheel", "mouse", 0);
}

bool SdlInput::pump() {
    wheel_ = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    engine::Input::setAxisSource("Mouse ScrollWheel", "mouse", wheel_);
    return !closed_;
}

void SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: closed_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) followScreen();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: key(e.key); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION: mouse(e); break;
        case SDL_MOUSEWHEEL: wheel_ += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.y * kWheelPerNotch; break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: touch(e.tfinger); break;
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which))
                pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                engine::Input::setAxisSource("Horizontal", kPadSource, 0);
                engine::Input::setAxisSource("Vertical", kPadSource, 0);
            }
            break;
        case SDL_CONTROLLERAXISMOTION: controllerAxis(e.caxis); break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: controllerButton(e.cbutton); break;
        default: break;
    }
}

void SdlInput::key(const SDL_KeyboardEvent& e) {
    const bool down = e.type == SDL_KEYDOWN;
    const bool toggle = e.keysym.sym == SDLK_F11 || (e.keysym.sym == SDLK_RETURN && (e.keysym.mod & KMOD_ALT));
    if (toggle) {
        if (down && !e.repeat && window_.toggleFullscreen) window_.toggleFullscreen();
        return;  // the window's own key: the game does not see it
    }
    if (e.repeat) return;  // held keys are held; the game counts only the first press
    const std::string name = keyName(e.keysym.sym);
    if (name.empty()) return;
    if (down) engine::Input::pressKey(name);
    else engine::Input::releaseKey(name);
}

void SdlInput::mouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return;
        engine::Input::pushPointer({engine::PointerEvent::Kind::Move, toPixels(e.motion.x, e.motion.y), 0});
        return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (down == mouseHeld_) return;
    mouseHeld_ = down;
    engine::Input::pushPointer({down ? engine::PointerEvent::Kind::Down : engine::PointerEvent::Kind::Up,
                                toPixels(e.button.x, e.button.y), 0});
}

void SdlInput::touch(const SDL_TouchFingerEvent& e) {
    const glm::vec2 at = glm::vec2{e.x, e.y} * engine::Input::screenSize();
    if (e.type == SDL_FINGERDOWN) {
        int id = 1;  // the lowest free pointer id
        while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
        fingers_[e.fingerId] = id;
        engine::Input::pushPointer({engine::PointerEvent::Kind::Down, at, id});
        return;
    }
    auto it = fingers_.find(e.fingerId);
    if (it == fingers_.end()) return;
    const bool up = e.type == SDL_FINGERUP;
    engine::Input::pushPointer({up ? engine::PointerEvent::Kind::Up : engine::PointerEvent::Kind::Move, at, it->second});
    if (up) fingers_.erase(it);
}

void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& e) {
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_RIGHTX: engine::Input::setAxisSource("Horizontal", kPadSource, stick(e.value)); return;
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:  // SDL's y grows downward; the axis grows up
            engine::Input::setAxisSource("Vertical", kPadSource, -stick(e.value));
            return;
        default: break;
    }
    for (auto& [axis, key] : kPadTriggers) {
        if (axis != e.axis) continue;
        const bool held = e.value > 16384;
        bool& was = triggerHeld_[axis];
        if (held != was) held ? engine::Input::pressKey(key) : engine::Input::releaseKey(key);
        was = held;
    }
}

void SdlInput::controllerButton(const SDL_ControllerButtonEvent& e) {
    const std::string key = padButtonKey(static_cast<SDL_GameControllerButton>(e.button));
    if (key.empty()) return;
    if (e.type == SDL_CONTROLLERBUTTONDOWN) engine::Input::pressKey(key);
    else engine::Input::releaseKey(key);
}

void SdlInput::followScreen() {
    if (window_.drawableSize) engine::Input::setScreenSize(glm::vec2(window_.drawableSize()));
}

glm::vec2 SdlInput::toPixels(int x, int y) const {
    // Mouse positions are window points; the layout works in drawable pixels (they differ on high-DPI screens).
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    int ww = 0, wh = 0;
    if (w) SDL_GetWindowSize(w, &ww, &wh);
    const glm::vec2 screen = engine::Input::screenSize();
    if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    return {x * screen.x / ww, y * screen.y / wh};
}

}  // namespace app
