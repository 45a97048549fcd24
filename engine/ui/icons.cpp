// The icons, drawn in a unit square (0..1 from the top-left, y down) scaled into the image's rectangle.
#include "engine/ui/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/draw2d.h"

namespace engine::ui {

namespace {

// A pen over the icon's square: every shape of an icon goes through it.
class Pen {
public:
    // The drawing square is centred along the longer side: a 200 by 100 rectangle at (0, 0) gives
    // side_ 100 and origin_ (50, 0), so an icon keeps its proportions in a rectangle of another
    // shape.
    Pen(render::DrawList2D& list, const render::Rect2D& r, const glm::vec4& color) : list_(list), color_(color) {
        side_ = std::min(r.width, r.height);
        origin_ = {r.x + (r.width - side_) / 2, r.y + (r.height - side_) / 2};
    }
    /// The details cut into a filled shape (a lens, a keyhole): the colour darkened.
    glm::vec4 dark() const { return {color_.r * 0.3f, color_.g * 0.3f, color_.b * 0.3f, color_.a}; }

    void poly(std::initializer_list<glm::vec2> unit) { poly(std::vector<glm::vec2>(unit)); }
    void poly(const std::vector<glm::vec2>& unit) {
        std::vector<glm::vec2> pts;
        pts.reserve(unit.size());
        for (glm::vec2 u : unit) pts.push_back(at(u));
        list_.polygon(pts, color_);
    }
    // a is the top-left corner and b the bottom-right; swapped corners would give a negative width
    // or height. round is a fraction of the square's side, so it needs its own scaling here, as
    // at() maps only points. A null tint means the pen's colour.
    void box(glm::vec2 a, glm::vec2 b, float round = 0, const glm::vec4* tint = nullptr) {
        render::RectStyle s;
        s.cornerRadius = round * side_;
        const glm::vec2 p = at(a), q = at(b);
        list_.rect({p.x, p.y, q.x - p.x, q.y - p.y}, tint ? *tint : color_, s);
    }
    // A box whose corner radius is half its side: r = 0.15 gives a box 0.3 wide whose rounded
    // corners meet in a circle.
    void disc(glm::vec2 c, float r, const glm::vec4* tint = nullptr) { box(c - r, c + r, r, tint); }
    /// A thick straight line from a to b.
    void bar(glm::vec2 a, glm::vec2 b, float width) {
        glm::vec2 d = b - a;
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        // Coincident ends give no direction, and the division below would yield NaN corners.
        if (len <= 0) return;
        // d turned by a quarter and cut to half the width, so the corners lie evenly on both sides
        // of the line. The work is done in unit space; poly scales the width along with the
        // points.
        const glm::vec2 n = glm::vec2{-d.y, d.x} / len * (width / 2);
        poly({a + n, b + n, b - n, a - n});
    }
    /// A thick arc about c, angles in degrees clockwise from the right (y down).
    void arc(glm::vec2 c, float r, float width, float from, float to) {
        constexpr int kSteps = 8;
        auto point = [&](int i) {
            const float a = glm::radians(from + (to - from) * static_cast<float>(i) / kSteps);
            return c + r * glm::vec2{std::cos(a), std::sin(a)};
        };
        for (int i = 0; i < kSteps; ++i) bar(point(i), point(i + 1), width);
    }
    // The index wraps to close the shape: with three corners, i = 2 joins corner 2 to corner 0.
    // The bars are centred on the edges, so the line reaches width / 2 beyond them.
    void outline(std::initializer_list<glm::vec2> corners, float width) {
        std::vector<glm::vec2> c(corners);
        for (size_t i = 0; i < c.size(); ++i) bar(c[i], c[(i + 1) % c.size()], width);
    }

private:
    glm::vec2 at(glm::vec2 u) const { return origin_ + u * side_; }

    // Held by reference, so a pen must not outlive its list; drawIcon keeps one only for a single
    // icon.
    render::DrawList2D& list_;
    glm::vec4 color_;
    glm::vec2 origin_{};
    float side_ = 0;
};

void arrow(Pen& p, bool left) {
    auto x = [&](float v) { return left ? v : 1 - v; };
    // The right-hand head swaps its last two corners, because a plain mirror image would run round
    // the other way.
    p.poly(left ? std::vector<glm::vec2>{{0.08f, 0.5f}, {0.5f, 0.14f}, {0.5f, 0.86f}}
                : std::vector<glm::vec2>{{0.92f, 0.5f}, {0.5f, 0.86f}, {0.5f, 0.14f}});
    // Mirroring swaps the shaft's ends: for the right arrow 0.48 becomes 0.52 and 0.9 becomes 0.1.
    // min and max restore the left-to-right order that box needs.
    p.box({std::min(x(0.48f), x(0.9f)), 0.37f}, {std::max(x(0.48f), x(0.9f)), 0.63f});
}

void horn(Pen& p) {
    p.box({0.1f, 0.38f}, {0.28f, 0.62f});
    p.poly({{0.28f, 0.38f}, {0.58f, 0.16f}, {0.58f, 0.84f}, {0.28f, 0.62f}});
    p.arc({0.6f, 0.5f}, 0.16f, 0.07f, -45, 45);
    p.arc({0.6f, 0.5f}, 0.3f, 0.07f, -50, 50);
}

void radio(Pen& p) {
    p.bar({0.22f, 0.34f}, {0.74f, 0.1f}, 0.06f);
    p.box({0.08f, 0.34f}, {0.92f, 0.88f}, 0.06f);
    // A named local, since the tint is passed by address. The dark details follow the body so that
    // they lie on top of it.
    const glm::vec4 d = p.dark();
    p.disc({0.33f, 0.61f}, 0.15f, &d);
    for (float y : {0.5f, 0.61f, 0.72f}) p.box({0.56f, y - 0.025f}, {0.84f, y + 0.025f}, 0, &d);
}

void camera(Pen& p) {
    // The hump runs down to 0.32 while the body starts at 0.3; the overlap leaves no seam.
    p.poly({{0.34f, 0.2f}, {0.66f, 0.2f}, {0.72f, 0.32f}, {0.28f, 0.32f}});
    p.box({0.08f, 0.3f}, {0.92f, 0.84f}, 0.06f);
    const glm::vec4 d = p.dark();
    p.disc({0.5f, 0.57f}, 0.19f, &d);
    // Back in the pen's own colour, which leaves a dark ring between radius 0.1 and 0.19.
    p.disc({0.5f, 0.57f}, 0.1f);
}

void map(Pen& p) {
    // Neighbouring panels slope opposite ways and stand 0.03 apart, which makes the folds visible
    // in a single colour.
    p.poly({{0.08f, 0.22f}, {0.35f, 0.12f}, {0.35f, 0.8f}, {0.08f, 0.9f}});
    p.poly({{0.38f, 0.12f}, {0.62f, 0.22f}, {0.62f, 0.9f}, {0.38f, 0.8f}});
    p.poly({{0.65f, 0.22f}, {0.92f, 0.12f}, {0.92f, 0.8f}, {0.65f, 0.9f}});
}

void door(Pen& p) {
    // The bus's folding door: two leaves in a frame, arrows apart.
    p.outline({{0.2f, 0.08f}, {0.8f, 0.08f}, {0.8f, 0.94f}, {0.2f, 0.94f}}, 0.07f);
    p.bar({0.5f, 0.08f}, {0.5f, 0.94f}, 0.05f);
    p.poly({{0.27f, 0.5f}, {0.42f, 0.38f}, {0.42f, 0.62f}});
    p.poly({{0.73f, 0.5f}, {0.58f, 0.62f}, {0.58f, 0.38f}});
}

void lock(Pen& p) {
    // 180 to 360 degrees passes over the top, from (0.31, 0.4) to (0.69, 0.4). The two bars
    // continue from those ends down to 0.5, inside the body that starts at 0.46.
    p.arc({0.5f, 0.4f}, 0.19f, 0.09f, 180, 360);
    p.bar({0.31f, 0.4f}, {0.31f, 0.5f}, 0.09f);
    p.bar({0.69f, 0.4f}, {0.69f, 0.5f}, 0.09f);
    p.box({0.18f, 0.46f}, {0.82f, 0.92f}, 0.08f);
    const glm::vec4 d = p.dark();
    p.disc({0.5f, 0.64f}, 0.07f, &d);
    p.box({0.47f, 0.66f}, {0.53f, 0.8f}, 0, &d);
}

void photo(Pen& p) {
    // A viewfinder: four corners round a dot.
    const float a = 0.12f, b = 0.88f, l = 0.26f, w = 0.08f;
    for (float x : {a, b})
        for (float y : {a, b}) {
            // Each leg runs towards the middle: from x = 0.12 to 0.38, and from x = 0.88 back to
            // 0.62.
            p.bar({x, y}, {x + (x < 0.5f ? l : -l), y}, w);
            p.bar({x, y}, {x, y + (y < 0.5f ? l : -l)}, w);
        }
    p.disc({0.5f, 0.5f}, 0.13f);
}

void fuel(Pen& p) {
    p.box({0.16f, 0.14f}, {0.58f, 0.9f}, 0.05f);
    const glm::vec4 d = p.dark();
    p.box({0.24f, 0.24f}, {0.5f, 0.42f}, 0.02f, &d);
    p.bar({0.58f, 0.32f}, {0.78f, 0.44f}, 0.06f);
    p.bar({0.78f, 0.44f}, {0.78f, 0.78f}, 0.06f);
    p.bar({0.78f, 0.78f}, {0.68f, 0.86f}, 0.06f);
}

// knownIcon and drawIcon both search this table, so an entry added here is recognised and drawable
// at once. The text in iconNames is separate and needs the same name added by hand.
const std::pair<std::string_view, std::function<void(Pen&)>> kIcons[] = {
    {"icon_pause",
     [](Pen& p) {
         p.box({0.26f, 0.18f}, {0.42f, 0.82f});
         p.box({0.58f, 0.18f}, {0.74f, 0.82f});
     }},
    {"icon_indicator_left", [](Pen& p) { arrow(p, true); }},
    {"icon_indicator_right", [](Pen& p) { arrow(p, false); }},
    {"icon_hazard",
     [](Pen& p) {
         p.outline({{0.5f, 0.1f}, {0.92f, 0.86f}, {0.08f, 0.86f}}, 0.09f);
         p.bar({0.5f, 0.38f}, {0.5f, 0.62f}, 0.09f);
         p.disc({0.5f, 0.73f}, 0.05f);
     }},
    {"icon_horn", horn},
    {"icon_radio", radio},
    {"icon_camera", camera},
    {"icon_map", map},
    {"icon_door", door},
    {"icon_lock", lock},
    {"icon_photo", photo},
    {"icon_fuel", fuel},
    {"icon_fast_forward",
     [](Pen& p) {
         p.poly({{0.08f, 0.2f}, {0.5f, 0.5f}, {0.08f, 0.8f}});
         p.poly({{0.5f, 0.2f}, {0.92f, 0.5f}, {0.5f, 0.8f}});
     }},
    {"icon_close",
     [](Pen& p) {
         p.bar({0.2f, 0.2f}, {0.8f, 0.8f}, 0.12f);
         p.bar({0.8f, 0.2f}, {0.2f, 0.8f}, 0.12f);
     }},
};

}  // namespace

// The match is exact, including case and the "icon_" prefix.
bool knownIcon(std::string_view name) {
    return std::any_of(std::begin(kIcons), std::end(kIcons), [&](auto& e) { return e.first == name; });
}

const char* iconNames() {
    return "icon_pause, icon_indicator_left, icon_indicator_right, icon_hazard, icon_horn, icon_radio, icon_camera, "
           "icon_map, icon_door, icon_lock, icon_photo, icon_fuel, icon_fast_forward, icon_close";
}

bool drawIcon(render::DrawList2D& list, std::string_view name, const render::Rect2D& rect, const glm::vec4& color) {
    for (auto& [n, draw] : kIcons)
        if (n == name) {
            Pen pen(list, rect, color);
            draw(pen);
            return true;
        }
    return false;
}

}  // namespace engine::ui
