// Script touches: checks that say what is wrong, then pointer events for the next frame.
#include "engine/ui/ui_script.h"

#include <algorithm>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/layout.h"
#include "engine/ui/reach.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {
// Script pointers get ids of their own, above any touch a device reports, so two held presses do not mix.
constexpr int kFirstScriptPointer = 1000;
int g_nextPointer = kFirstScriptPointer;
struct HeldPress {
    HandleTable::Id object;
    int pointer;
    glm::vec2 position;
};
std::vector<HeldPress> g_held;

/// Why a press at `point` would not reach the object's widget, or empty.
std::string reachable(Object& o, Widget*& widget, glm::vec2 point) {
    widget = o.getComponent<Widget>();
    if (!widget) return o.path() + " has no button, slider or joystick to touch";
    return whyUntouchable(*widget, point);
}

void push(PointerEvent::Kind kind, glm::vec2 position, int pointer) { Input::pushPointer({kind, position, pointer}); }

std::vector<HeldPress>::iterator findHeld(const Object& o) {
    return std::find_if(g_held.begin(), g_held.end(), [&](const HeldPress& h) {
        return h.object.index == o.handleId().index && h.object.generation == o.handleId().generation;
    });
}
}  // namespace

std::string click(Object& o) {
    Widget* w = nullptr;
    glm::vec2 at = screenRect(o).centre();
    if (std::string why = reachable(o, w, at); !why.empty()) return why;
    int id = g_nextPointer++;
    push(PointerEvent::Kind::Down, at, id);
    push(PointerEvent::Kind::Up, at, id);
    return {};
}

std::string press(Object& o) {
    if (findHeld(o) != g_held.end()) return o.path() + " is already pressed; release it first";
    Widget* w = nullptr;
    glm::vec2 at = screenRect(o).centre();
    if (std::string why = reachable(o, w, at); !why.empty()) return why;
    int id = g_nextPointer++;
    push(PointerEvent::Kind::Down, at, id);
    g_held.push_back({o.handleId(), id, at});
    return {};
}

std::string release(Object& o) {
    auto it = findHeld(o);
    if (it == g_held.end()) return o.path() + " is not pressed; press it first";
    // The finger lifts even when the control has gone meanwhile: the system decides what that release reaches.
    push(PointerEvent::Kind::Up, it->position, it->pointer);
    g_held.erase(it);
    return {};
}

std::string slide(Object& o, float value) {
    auto* slider = o.getComponent<Slider>();
    if (!slider) return o.path() + " has no Slider to slide";
    Widget* w = nullptr;
    glm::vec2 from = slider->positionOf(slider->value());
    if (std::string why = reachable(o, w, from); !why.empty()) return why;
    if (w != slider) return o.path() + " carries another widget before its Slider";
    glm::vec2 to = slider->positionOf(value);
    int id = g_nextPointer++;
    push(PointerEvent::Kind::Down, from, id);
    push(PointerEvent::Kind::Move, to, id);
    push(PointerEvent::Kind::Up, to, id);
    return {};
}

BUSLINE_JOIN_RUNTIME(Service::UiPresses, nullptr, [] {
    g_held.clear();
    g_nextPointer = kFirstScriptPointer;
})

}  // namespace engine::ui
