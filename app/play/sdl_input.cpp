// Window events to engine input.
#include "app/play/sdl_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/key_map.h"

namespace app {

namespace {
constexpr const char* kPadSource = "gamepad";
constexpr float kStickDeadZone = 0.2f;
constexpr float kWheelPerNotch = 0.1f;  // the wheel axis moves a tenth per notch

// A controller works the menus through the focus (d-pad, A, B) and a level's controls through the actions of the
// key table: a button presses the keys its actions have now, so a key the player rebinds moves the button along.
// The d-pad moves the ring in menus and dialogs; in a level the throttle and the junction take it.
struct PadButton {
    SDL_GameControllerButton button;
    const char* actions[2];
};
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, {"menu_press"}},
    {SDL_CONTROLLER_BUTTON_B, {"pause", "back"}},
    {SDL_CONTROLLER_BUTTON_START, {"pause", "back"}},
    {SDL_CONTROLLER_BUTTON_X, {"brake"}},
    {SDL_CONTROLLER_BUTTON_Y, {"door"}},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {"horn"}},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, {"camera"}},
    {SDL_CONTROLLER_BUTTON_BACK, {"map"}},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, {"menu_next"}},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, {"radio"}},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, {"throttle_up", "menu_up"}},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {"throttle_down", "menu_down"}},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {"junction_left", "menu_left"}},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {"junction_right", "menu_right"}},
};
// Triggers as the throttle's keys: right speeds up, left slows down.
constexpr std::pair<SDL_GameControllerAxis, const char*> kPadTriggers[] = {
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "throttle_up"},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "throttle_down"},
};

/// The keys the actions have now, each once.
std::vector<std::string> keysOf(std::initializer_list<const char*> actions) {
    std::vector<std::string> keys;
    for (const char* a : actions) {
        if (!a) continue;
        std::string k = engine::ui::KeyMap::key(a);
        if (!k.empty() && std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(std::move(k));
    }
    return keys;
}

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

std::vector<std::string> padButtonKeys(SDL_GameControllerButton button) {
    for (auto& b : kPadButtons)
        if (b.button == button) return keysOf({b.actions[0], b.actions[1]});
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
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                followScreen();
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine::Input::loseFocus();  // the level pauses
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            key(e.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            mouse(e);
            break;
        case SDL_MOUSEWHEEL:
            wheel_ += (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f) * e.wheel.y * kWheelPerNotch;
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            touch(e.tfinger);
            break;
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
        case SDL_CONTROLLERAXISMOTION:
            controllerAxis(e.caxis);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            controllerButton(e.cbutton);
            break;
        default:
            break;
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
    if (down)
        engine::Input::pressKey(name);
    else
        engine::Input::releaseKey(name);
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
    engine::Input::pushPointer(
        {up ? engine::PointerEvent::Kind::Up : engine::PointerEvent::Kind::Move, at, it->second});
    if (up) fingers_.erase(it);
}

void SdlInput::controllerAxis(const SDL_ControllerAxisEvent& e) {
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_RIGHTX:
            engine::Input::setAxisSource("Horizontal", kPadSource, stick(e.value));
            return;
        case SDL_CONTROLLER_AXIS_LEFTY:
        case SDL_CONTROLLER_AXIS_RIGHTY:  // SDL's y grows downward; the axis grows up
            engine::Input::setAxisSource("Vertical", kPadSource, -stick(e.value));
            return;
        default:
            break;
    }
    for (auto& [axis, action] : kPadTriggers) {
        if (axis != e.axis) continue;
        const bool held = e.value > 16384;
        if (held != padHeld_.count(-1 - axis)) padKeys(-1 - axis, held, keysOf({action}));
    }
}

void SdlInput::controllerButton(const SDL_ControllerButtonEvent& e) {
    const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
    padKeys(e.button, down,
            down ? padButtonKeys(static_cast<SDL_GameControllerButton>(e.button)) : std::vector<std::string>{});
}

void SdlInput::padKeys(int control, bool down, std::vector<std::string> keys) {
    // A button lets go of the keys it pressed, even if the player rebound them meanwhile.
    if (auto it = padHeld_.find(control); it != padHeld_.end()) {
        for (const std::string& k : it->second) engine::Input::releaseKey(k);
        padHeld_.erase(it);
    }
    if (!down || keys.empty()) return;
    for (const std::string& k : keys) engine::Input::pressKey(k);
    padHeld_[control] = std::move(keys);
}

void SdlInput::followScreen() {
    if (window_.drawableSize) engine::Input::setScreenSize(glm::vec2(window_.drawableSize()));
    engine::ui::Canvas::setDensityScale(densityScale());
}

float densityScale() {
    // Layout units are drawable pixels: a display of 96 dots per inch shows the layout at its designed size.
    SDL_Window* w = SDL_GL_GetCurrentWindow();
    const int display = w ? SDL_GetWindowDisplayIndex(w) : 0;
    float dpi = 0;
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0)) return 0;
    int ww = 0, dw = 0, h = 0;
    if (w) SDL_GetWindowSize(w, &ww, &h), SDL_GL_GetDrawableSize(w, &dw, &h);
    // SDL reports the dots of window points; a high-density window has more drawable pixels to each.
    const float pixelsPerPoint = ww > 0 && dw > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    // A display less dense than 96 dpi (a television, a projector, one that misreports its size) keeps at least
    // the designed size.
    return std::clamp(dpi * pixelsPerPoint / 96.0f, 1.0f, 4.0f);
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
