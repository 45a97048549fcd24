// Focus: which control the keys and the gamepad act on, and how it moves.
#include "engine/ui/focus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/key_map.h"
#include "engine/ui/reach.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {
// The navigation keys are the player's to rebind; the keypad's Enter always presses too.
const bool defined = KeyMap::define({
    {"menu_up", "Menu up", "menus", "up"},
    {"menu_down", "Menu down", "menus", "down"},
    {"menu_left", "Menu left", "menus", "left"},
    {"menu_right", "Menu right", "menus", "right"},
    {"menu_next", "Next control", "menus", "tab"},
    {"menu_press", "Press", "menus", "return"},
});
constexpr std::string_view kKeypadEnter = "enter";

struct Arrow {
    std::string_view action;
    int dx, dy;  // screen directions, y down
};
constexpr Arrow kArrows[] = {{"menu_up", 0, -1}, {"menu_down", 0, 1}, {"menu_left", -1, 0}, {"menu_right", 1, 0}};

std::vector<std::string> enterKeys() { return {KeyMap::key("menu_press"), std::string(kKeypadEnter)}; }

bool enterHeld() {
    const auto keys = enterKeys();
    return std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return Input::key(k); });
}

/// The controls that take focus are those a touch on their centre would reach.
bool reachable(const Widget& widget) { return touchable(widget, widget.screenRect().centre()); }
}  // namespace

std::vector<Widget*> Focus::candidates(const Scene& scene) {
    std::vector<Widget*> all;
    scene.forEachObject([&](const Object& o) {
        if (!o.activeInHierarchy()) return;
        for (Widget* w : o.getComponents<Widget>())
            if (w->takesFocus() && reachable(*w)) all.push_back(w);
    });
    return all;
}

bool Focus::free(const Scene& scene, std::string_view key) const {
    bool claimed = false;
    scene.forEachObject([&](const Object& o) {
        if (claimed || !o.activeInHierarchy()) return;
        const Widget* w = o.getComponent<Widget>();
        if (!w || !reachable(*w)) return;
        if (w->readsKey(key)) claimed = true;
        for (const KeyBinding* k : o.getComponents<KeyBinding>())
            if (k->enabled() && k->boundKey() == key) claimed = true;
    });
    return !claimed;
}

void Focus::update(Scene& scene) {
    // Enter lets go of the control it pressed, wherever the focus went meanwhile, so press and release pair up.
    auto letGo = [&] {
        if (Widget* held = pressed_.get(); held && !enterHeld()) {
            pressed_ = {};
            held->release();
        }
    };
    letGo();

    const std::string next = KeyMap::key("menu_next");
    const std::vector<std::string> enter = enterKeys();
    std::string arrowKeys[std::size(kArrows)];
    for (size_t i = 0; i < std::size(kArrows); ++i) arrowKeys[i] = KeyMap::key(kArrows[i].action);
    bool anyDown = Input::keyDown(next);
    for (auto& k : arrowKeys) anyDown = anyDown || Input::keyDown(k);
    for (auto& k : enter) anyDown = anyDown || Input::keyDown(k);
    // While the ring shows it must sit on a control that can take focus: a dialog that opened, or the next
    // screen, takes it over at once, so the player sees where the next key will act.
    const bool lost = ringShown_ && (!current_ || !reachable(*current_.get()));
    if (!anyDown && !lost) return;

    const std::vector<Widget*> all = candidates(scene);
    // A ring that had to leave its control lands on the screen's first one and moves no further this frame.
    bool placed = !ringShown_;
    if (!current_ || std::find(all.begin(), all.end(), current_.get()) == all.end()) {
        current_ = all.empty() ? nullptr : all.front();
        placed = true;
    }
    if (!current_) return;

    if (Input::keyDown(next) && free(scene, next)) {
        const bool back = Input::key("left shift") || Input::key("right shift");
        if (!placed) step(all, back ? -1 : 1);
        ringShown_ = true;
    }
    for (size_t i = 0; i < std::size(kArrows); ++i) {
        const Arrow& a = kArrows[i];
        if (!Input::keyDown(arrowKeys[i]) || !free(scene, arrowKeys[i])) continue;
        if (a.dx != 0 && current_->nudge(a.dx)) {
            ringShown_ = true;
            continue;
        }
        if (!placed) move(all, a.dx, a.dy);
        ringShown_ = true;
    }
    for (auto& k : enter) {
        if (!Input::keyDown(k) || !free(scene, k) || pressed_) continue;
        ringShown_ = true;
        if (!current_->takesEnter()) continue;
        pressed_ = current_.get();
        current_->press();
    }
    letGo();  // a key that went down and up within the frame still clicks, and ends at once
}

void Focus::move(const std::vector<Widget*>& all, int dx, int dy) {
    const glm::vec2 from = current_->screenRect().centre();
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Widget* w : all) {
        if (w == current_.get()) continue;
        const glm::vec2 d = w->screenRect().centre() - from;
        const float along = d.x * static_cast<float>(dx) + d.y * static_cast<float>(dy);
        if (along < 1) continue;  // not in that direction
        // The nearest in the direction, with controls out of line counting as farther away.
        const float across = std::fabs(d.x * static_cast<float>(dy)) + std::fabs(d.y * static_cast<float>(dx));
        const float score = along + 2 * across;
        if (score < bestScore) bestScore = score, best = w;
    }
    if (best) current_ = best;
}

void Focus::step(const std::vector<Widget*>& all, int by) {
    auto it = std::find(all.begin(), all.end(), current_.get());
    const auto n = static_cast<long>(all.size());
    const long i = it == all.end() ? 0 : (it - all.begin() + by + n) % n;
    current_ = all[static_cast<size_t>(i)];
}

const Widget* Focus::ring() const { return ringShown_ ? current_.get() : nullptr; }

Focus& focus() {
    static Focus f;
    return f;
}

}  // namespace engine::ui
