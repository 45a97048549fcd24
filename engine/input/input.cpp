// Input state.
#include "engine/input/input.h"

#include <algorithm>
#include <cctype>

#include "engine/runtime/runtime.h"

namespace engine {

// Gathers key and pointer events in pending containers and makes them current once a frame.
// beginFrame shows the pending side to the tap, works out down_ and held_ from it and empties it,
// so a key pressed in mid-frame is not seen until the next call. Axis sources skip this step: a
// new value counts at once and lasts until it is replaced.
KeySet Input::down_, Input::held_, Input::pendingDown_, Input::pendingUp_;
std::vector<PointerEvent> Input::pointer_, Input::pendingPointer_;
AxisSources Input::axisSources_;
glm::vec2 Input::screen_{1280, 720};
InputTap* Input::tap_ = nullptr;

namespace {
std::string lower(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}
}  // namespace

bool Input::keyDown(std::string_view name) { return down_.count(lower(name)) > 0; }
bool Input::key(std::string_view name) { return held_.count(lower(name)) > 0; }

float Input::axis(std::string_view name) {
    auto it = axisSources_.find(name);
    if (it == axisSources_.end()) return 0;
    // Several sources may feed an axis (joystick and arrow keys): the strongest wins.
    float best = 0;
    // Compared by size, not sign: -0.8 from a joystick beats 0.5 from the arrows. On a tie the
    // source that sorts first by name stays.
    for (auto& [src, v] : it->second)
        if (std::abs(v) > std::abs(best)) best = v;
    return best;
}

void Input::consumeKeyDown(std::string_view name) {
    if (auto it = down_.find(lower(name)); it != down_.end()) down_.erase(it);
}

void Input::loseFocus() {
    // Keys held as the window went away come up elsewhere: let go of them here, so no brake stays held.
    for (const std::string& k : held_) releaseKey(k);
    // Down and up together: beginFrame handles presses before releases, so the name reads as down
    // for one frame and is not left in held_.
    pressKey(kFocusLost);
    releaseKey(kFocusLost);
}

void Input::pressKey(std::string_view name) { pendingDown_.insert(lower(name)); }
void Input::releaseKey(std::string_view name) { pendingUp_.insert(lower(name)); }
void Input::pushPointer(const PointerEvent& e) { pendingPointer_.push_back(e); }
void Input::setAxisSource(std::string_view axis, std::string_view source, float value) {
    axisSources_[std::string(axis)][std::string(source)] = value;
}

const std::vector<PointerEvent>& Input::pointerEvents() { return pointer_; }
glm::vec2 Input::screenSize() { return screen_; }
void Input::setScreenSize(glm::vec2 s) { screen_ = s; }

void Input::beginFrame() {
    if (tap_) {
        // The frame holds references, so whatever the tap rewrites is what the steps below apply.
        InputFrame frame{pendingDown_, pendingUp_, pendingPointer_, axisSources_, screen_};
        tap_->frame(frame);
    }
    down_.clear();
    for (auto& k : pendingDown_) {
        // A repeated press of a key that is already held is no new key-down.
        if (!held_.count(k)) down_.insert(k);
        held_.insert(k);
    }
    for (auto& k : pendingUp_) held_.erase(k);
    pendingDown_.clear();
    pendingUp_.clear();
    pointer_ = std::move(pendingPointer_);
    pendingPointer_.clear();
}

void Input::reset() {
    down_.clear();
    held_.clear();
    pendingDown_.clear();
    pendingUp_.clear();
    pointer_.clear();
    pendingPointer_.clear();
    axisSources_.clear();
}

void Input::setTap(InputTap* tap) { tap_ = tap; }

InputState Input::state() { return {held_, axisSources_, screen_}; }

void Input::restore(const InputState& s) {
    // Also empties down_, so the restored held keys do not read as just pressed.
    reset();
    held_ = s.held;
    axisSources_ = s.axes;
    screen_ = s.screen;
}

BUSLINE_JOIN_RUNTIME(Service::Input, nullptr, &Input::reset)

}  // namespace engine
