// Image shapes by name.
#include "engine/ui/sprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/draw2d.h"
#include "engine/ui/icons.h"

namespace engine::ui {

namespace {
// Turns a sprite name into a drawing on the 2D list. Icons are tried first; the plain, rounded and
// circle kinds are one styled rectangle with different corner radii, and the pointed kinds are
// polygons that place scales and turns. Names found nowhere become a plain rectangle, so drawing
// never fails on a misspelt name, and knownSprite is the way to detect one.
enum class Kind { Plain, Rounded, Circle, Up, Down, Left, Right, Diamond };

// A new shape needs an entry here, a case in drawSprite and its name in spriteNames, which spells
// the list out separately.
constexpr std::pair<std::string_view, Kind> kSprites[] = {
    {"", Kind::Plain},
    {"rounded", Kind::Rounded},
    {"circle", Kind::Circle},
    {"triangle_up", Kind::Up},
    {"triangle_down", Kind::Down},
    {"triangle_left", Kind::Left},
    {"triangle_right", Kind::Right},
    {"diamond", Kind::Diamond},
};

Kind kindOf(std::string_view name) {
    for (auto& [n, k] : kSprites)
        if (n == name) return k;
    return Kind::Plain;
}

// Polygon points in the unit square (0..1 from the top-left), placed into the rectangle and turned with it.
std::vector<glm::vec2> place(std::initializer_list<glm::vec2> unit, const render::Rect2D& r,
                             const render::RectStyle& s) {
    // The style's pivot is a fraction from the top-left corner; here it becomes a point in pixels.
    const glm::vec2 pivot{r.x + s.pivot.x * r.width, r.y + s.pivot.y * r.height};
    const float a = glm::radians(s.rotation), c = std::cos(a), sn = std::sin(a);
    std::vector<glm::vec2> out;
    // Points are scaled to pixels before they are turned, so a long rectangle does not skew the
    // shape. At 90 degrees a point 10 to the right of the pivot lands 10 below it.
    for (glm::vec2 u : unit) {
        glm::vec2 p = glm::vec2{r.x + u.x * r.width, r.y + u.y * r.height} - pivot;
        // Clockwise on a y-down screen.
        out.push_back(pivot + glm::vec2{p.x * c - p.y * sn, p.x * sn + p.y * c});
    }
    return out;
}
}  // namespace

bool knownSprite(std::string_view name) {
    return knownIcon(name) ||
           std::any_of(std::begin(kSprites), std::end(kSprites), [&](auto& e) { return e.first == name; });
}

const std::string& spriteNames() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string names =
        std::string("rounded, circle, triangle_up, triangle_down, triangle_left, triangle_right, diamond, ") +
        iconNames();
    return names;
}

void drawSprite(render::DrawList2D& list, std::string_view name, const render::Rect2D& r, const glm::vec4& color,
                render::RectStyle style) {
    // Icons take no style, so a partial fill shows the whole icon; with a fill of 0 they are not
    // tried.
    if (style.fillAmount > 0 && drawIcon(list, name, r, color)) return;
    // On a 100 by 40 rectangle, rounded gets a radius of 8 and circle 20, which makes a pill.
    const float shorter = std::min(r.width, r.height);
    switch (kindOf(name)) {
        case Kind::Plain:
            list.rect(r, color, style);
            return;
        case Kind::Rounded:
            style.cornerRadius = shorter * 0.2f;
            list.rect(r, color, style);
            return;
        case Kind::Circle:
            style.cornerRadius = shorter * 0.5f;
            list.rect(r, color, style);
            return;
        // Unknown names were already drawn as Plain, so only the pointed kinds go on from here.
        default:
            break;
    }
    // The pointed shapes have no partial fill: they show once anything is filled.
    if (style.fillAmount <= 0) return;
    switch (kindOf(name)) {
        case Kind::Up:
            // Unit y runs downwards, so the tip at 0.1 is the top; on a 100 by 100 rectangle it
            // sits 10 px below the upper edge.
            list.polygon(place({{0.5f, 0.1f}, {0.95f, 0.9f}, {0.05f, 0.9f}}, r, style), color);
            break;
        case Kind::Down:
            list.polygon(place({{0.05f, 0.1f}, {0.95f, 0.1f}, {0.5f, 0.9f}}, r, style), color);
            break;
        case Kind::Left:
            list.polygon(place({{0.1f, 0.5f}, {0.9f, 0.05f}, {0.9f, 0.95f}}, r, style), color);
            break;
        case Kind::Right:
            list.polygon(place({{0.1f, 0.05f}, {0.9f, 0.5f}, {0.1f, 0.95f}}, r, style), color);
            break;
        case Kind::Diamond:
            list.polygon(place({{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}}, r, style), color);
            break;
        default:
            break;
    }
}

}  // namespace engine::ui
