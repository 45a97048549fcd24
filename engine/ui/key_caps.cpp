// Key caps: a small label in the corner of a control saying which key drives it on the desktop.
#include "engine/ui/key_caps.h"

#include <algorithm>
#include <cctype>

#include "engine/render/draw2d.h"
#include "engine/ui/paint.h"
#include "engine/ui/sprites.h"

namespace engine::ui {

namespace {
constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
    {"space", "Space"},    {"escape", "Esc"},      {"return", "Enter"},     {"enter", "Enter"},
    {"backspace", "Back"}, {"tab", "Tab"},         {"left shift", "Shift"}, {"right shift", "Shift"},
    {"left ctrl", "Ctrl"}, {"right ctrl", "Ctrl"}, {"delete", "Del"},
};
constexpr std::pair<std::string_view, std::string_view> kArrows[] = {
    {"up", "triangle_up"}, {"down", "triangle_down"}, {"left", "triangle_left"}, {"right", "triangle_right"}};
}  // namespace

std::string keyCapLabel(std::string_view key) {
    for (auto& [k, label] : kLabels)
        if (k == key) return std::string(label);
    for (auto& [k, sprite] : kArrows)
        if (k == key) return {};
    // Letters, digits and function keys: upper case ("f9" -> "F9"); longer names get a capital first letter.
    std::string s(key);
    if (s.size() <= 3)
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    else if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

void drawKeyCap(render::DrawList2D& list, std::string_view key, const Rect& control, int stack) {
    if (key.empty() || control.empty()) return;
    const std::string label = keyCapLabel(key);
    const float h = std::clamp(std::min(control.size.x, control.size.y) * 0.3f, 14.0f, 26.0f);
    render::TextStyle text;
    text.size = h * 0.72f;
    text.font = render::FontStyle::Bold;
    text.color = {0.12f, 0.12f, 0.14f, 1};
    text.align = render::HAlign::Center;
    text.verticalAlign = render::VAlign::Middle;
    const float w = label.empty() ? h : std::max(h, render::DrawList2D::measureText(label, text).x + h * 0.5f);
    // The cap sits on the control's upper-right corner, half outside, so it hides little of the control.
    const render::Rect2D cap{control.max().x - w * 0.75f, control.min.y - h * 0.25f + stack * (h + 3), w, h};
    render::RectStyle round;
    round.cornerRadius = h * 0.25f;
    list.rect({cap.x - 1, cap.y - 1, cap.width + 2, cap.height + 2}, {0.1f, 0.1f, 0.12f, 0.85f}, round);
    list.rect(cap, {0.96f, 0.96f, 0.93f, 0.95f}, round);
    if (!label.empty()) {
        list.text(label, cap, text);
        return;
    }
    for (auto& [k, sprite] : kArrows)
        if (k == key) {
            const float inset = h * 0.22f;
            drawSprite(list, sprite, {cap.x + inset, cap.y + inset, cap.width - 2 * inset, cap.height - 2 * inset},
                       text.color, {});
        }
}

}  // namespace engine::ui
