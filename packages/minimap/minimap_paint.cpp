// Minimap drawing.
#include "packages/minimap/minimap_paint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/draw2d.h"
#include "engine/ui/paint.h"
#include "packages/splines/spline.h"

namespace packages {

namespace {

constexpr float kSampleStep = 4.0f;  // metres between map points: smooth at any zoom a phone screen shows
constexpr float kRoadWidth = 8.0f;   // metres a road looks wide on the map

struct MapFrame {
    glm::vec2 centre, right, up;  // screen centre; world x,z directions of the map's right and up
    glm::vec2 scale;              // pixels per metre across and down

    glm::vec2 toScreen(glm::vec2 world) const {
        glm::vec2 d = world - worldCentre;
        return centre + glm::vec2{glm::dot(d, right) * scale.x, -glm::dot(d, up) * scale.y};
    }
    glm::vec2 worldCentre;
};

// Liang-Barsky: the part of segment a-b inside the rectangle; false when none of it is.
bool clip(glm::vec2& a, glm::vec2& b, const engine::ui::Rect& r) {
    float t0 = 0, t1 = 1;
    const glm::vec2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - r.min.x, r.max().x - a.x, a.y - r.min.y, r.max().y - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const float t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    const glm::vec2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

// One piece of road, lengthened by half its width at both ends so that neighbouring pieces overlap at bends,
// then cut to the frame pulled in by half the width, so no road sticks out of the map.
void segment(engine::render::DrawList2D& list, glm::vec2 a, glm::vec2 b, float width, const engine::ui::Rect& frame,
             const glm::vec4& colour) {
    const glm::vec2 d = b - a;
    const float len = glm::length(d), half = width * 0.5f;
    if (len < 1e-3f) return;
    const glm::vec2 dir = d / len, n = glm::vec2{-dir.y, dir.x} * half;
    a -= dir * half;
    b += dir * half;
    const engine::ui::Rect inner{frame.min + half, frame.size - 2 * half};
    if (!clip(a, b, inner)) return;
    list.polygon({a + n, b + n, b - n, a - n}, colour);
}

// A marker at a screen point: the shape in its colour over a dark edge, so it reads on roads and land alike.
void marker(engine::render::DrawList2D& list, const std::string& shape, glm::vec2 at, float size,
            const glm::vec4& colour) {
    const glm::vec4 edge{0.08f, 0.08f, 0.1f, 1};
    auto draw = [&](float s, const glm::vec4& c) {
        if (shape == "diamond")
            list.polygon({at + glm::vec2{0, -s}, at + glm::vec2{s, 0}, at + glm::vec2{0, s}, at + glm::vec2{-s, 0}}, c);
        else if (shape == "triangle")
            list.polygon(
                {at + glm::vec2{0, -s}, at + glm::vec2{s * 0.95f, s * 0.75f}, at + glm::vec2{-s * 0.95f, s * 0.75f}},
                c);
        else {
            engine::render::RectStyle st;
            st.cornerRadius = shape == "disc" ? s : s * 0.2f;
            list.rect({at.x - s, at.y - s, 2 * s, 2 * s}, c, st);
        }
    };
    draw(size + 1.5f, edge);
    draw(size, colour);
}

}  // namespace

void paintMinimap(const Minimap& map, const Minimap::View& v, engine::render::DrawList2D& list) {
    const engine::ui::Rect& r = v.screenRect;
    engine::render::RectStyle round;
    round.cornerRadius = std::min(r.size.x, r.size.y) * 0.08f;
    list.rect({r.min.x - 2, r.min.y - 2, r.size.x + 4, r.size.y + 4}, {0.95f, 0.95f, 0.92f, 0.9f}, round);
    list.rect({r.min.x, r.min.y, r.size.x, r.size.y}, map.groundColor, round);

    const float h = glm::radians(v.heading);
    MapFrame f;
    f.centre = r.centre();
    f.worldCentre = v.centre;
    f.up = {std::sin(h), std::cos(h)};  // a positive heading turns +Z toward +X
    f.right = {std::cos(h), -std::sin(h)};
    f.scale = r.size / v.extent;
    const float roadPx = std::max(3.0f, kRoadWidth * f.scale.x);

    std::vector<splines::Spline*> lines;
    for (engine::Object* root : map.object().scene().roots()) root->getComponentsInChildren(lines);
    for (const splines::Spline* s : lines) {
        if (!s->isActiveAndEnabled() || s->pointCount() < 2) continue;
        const auto samples = s->sampleEvery(kSampleStep);
        for (size_t i = 1; i < samples.size(); ++i) {
            const glm::vec2 a = f.toScreen({samples[i - 1].position.x, samples[i - 1].position.z});
            const glm::vec2 b = f.toScreen({samples[i].position.x, samples[i].position.z});
            segment(list, a, b, roadPx, r, map.roadColor);
        }
    }

    // The places along the road, under the bus's arrow.
    if (!map.markers.empty()) {
        const float size = std::clamp(r.size.x * 0.025f, 4.0f, 11.0f);
        const engine::ui::Rect inner{r.min + size, r.size - 2 * size};
        map.object().scene().forEachObject([&](const engine::Object& o) {
            if (!o.activeInHierarchy()) return;
            for (const MinimapMarker& m : map.markers) {
                if (!o.compareTag(m.tag) || !o.name().starts_with(m.name)) continue;
                const glm::vec3 p = o.transform().position();
                const glm::vec2 at = f.toScreen({p.x, p.z});
                if (inner.contains(at)) marker(list, m.shape, at, size, m.color);
                break;
            }
        });
    }

    // The bus: an arrow at its place, pointing its way on the turned map.
    const glm::vec2 at = f.toScreen(v.targetAt);
    const float turn = glm::radians(v.targetHeading - v.heading), size = std::clamp(r.size.x * 0.06f, 6.0f, 18.0f);
    auto point = [&](float x, float y) {  // x right, y forward, in marker sizes
        return at + glm::vec2{x * std::cos(turn) + y * std::sin(turn), x * std::sin(turn) - y * std::cos(turn)} * size;
    };
    list.polygon({point(0, 1.1f), point(0.8f, -0.8f), point(0, -0.4f), point(-0.8f, -0.8f)}, {0.1f, 0.1f, 0.1f, 1});
    list.polygon({point(0, 0.9f), point(0.6f, -0.6f), point(0, -0.25f), point(-0.6f, -0.6f)}, {1.0f, 0.82f, 0.1f, 1});
}

void installMinimapPainter() {
    static const int id = engine::ui::addObjectPainter([](const engine::Object& o, engine::render::DrawList2D& list) {
        if (auto* map = o.getComponent<Minimap>())
            if (auto v = map->view()) paintMinimap(*map, *v, list);
    });
    (void)id;
}

}  // namespace packages
