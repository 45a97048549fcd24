// 2D shapes and text turned into triangles for the overlay, and the painter list.
#include "engine/render/draw2d.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/render/color_bytes.h"

namespace engine::render {

namespace {
/// The outline of a rounded rectangle, clockwise on screen, starting at the middle of the top edge.
std::vector<glm::vec2> roundedOutline(const Rect2D& r, float radius) {
    // With a radius beyond half the shorter side the corner centres would pass each other and the
    // outline would fold over itself.
    radius = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    const glm::vec2 lo(r.x, r.y), hi(r.x + r.width, r.y + r.height);
    // The top middle comes first because radialPart begins its walk there, at turn zero.
    std::vector<glm::vec2> pts{{r.x + r.width * 0.5f, r.y}};
    // Corner centres clockwise from the top-right; each arc sweeps a quarter turn.
    const glm::vec2 centres[4] = {{hi.x - radius, lo.y + radius},
                                  {hi.x - radius, hi.y - radius},
                                  {lo.x + radius, hi.y - radius},
                                  {lo.x + radius, lo.y + radius}};
    // A corner under half a pixel is a single point. Otherwise there is about one segment per two
    // pixels of radius, from 2 to 8: radius 10 gives 5 segments, so 6 points per corner.
    const int steps = radius < 0.5f ? 0 : std::clamp(static_cast<int>(radius / 2.0f), 2, 8);
    for (int c = 0; c < 4; ++c) {
        const float start =
            -glm::half_pi<float>() + c * glm::half_pi<float>();  // screen angles: y down turns clockwise
        for (int s = 0; s <= steps; ++s) {
            const float a = start + glm::half_pi<float>() * (steps ? static_cast<float>(s) / steps : 0.0f);
            pts.push_back(centres[c] + radius * glm::vec2(std::cos(a), std::sin(a)));
            if (steps == 0) break;
        }
    }
    return pts;
}

/// Keeps the part of a convex polygon where dot(p, axis) <= limit.
std::vector<glm::vec2> clipBelow(const std::vector<glm::vec2>& poly, glm::vec2 axis, float limit) {
    std::vector<glm::vec2> out;
    // Walks the edges once, keeping corners inside the limit and adding a point where an edge
    // crosses it. An edge going from da = -3 to db = 1 is cut at -3 / -4, three quarters of the
    // way along.
    for (size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float da = glm::dot(a, axis) - limit, db = glm::dot(b, axis) - limit;
        if (da <= 0) out.push_back(a);
        // A corner lying exactly on the limit can be added twice here; withoutDuplicates drops the
        // copy later.
        if ((da < 0) != (db < 0) && da != db) out.push_back(a + (b - a) * (da / (da - db)));
    }
    return out;
}

/// The boundary of a convex polygon (clockwise from the top middle) from the top round to `amount` of a turn.
std::vector<glm::vec2> radialPart(const std::vector<glm::vec2>& poly, glm::vec2 centre, float amount) {
    const auto turn = [&](glm::vec2 p) {  // 0 at the top, growing clockwise on screen, 0..1
        // Passing x and the upward distance to atan2 puts angle zero at the top. Points on the
        // left come out negative and gain a whole turn: straight left is -0.25, so 0.75.
        float a = std::atan2(p.x - centre.x, -(p.y - centre.y)) / glm::two_pi<float>();
        return a < 0 ? a + 1 : a;
    };
    const glm::vec2 end =
        centre + glm::vec2(std::sin(amount * glm::two_pi<float>()), -std::cos(amount * glm::two_pi<float>()));
    std::vector<glm::vec2> out{poly[0]};
    for (size_t i = 1; i <= poly.size(); ++i) {
        const glm::vec2 a = poly[i - 1], b = poly[i % poly.size()];
        // The closing edge returns to the first point, whose turn is 0. Counting it as 1 keeps the
        // turns growing and, with amount below 1, guarantees that the walk ends in a cut.
        const float tb = i == poly.size() ? 1.0f : turn(b);
        if (tb < amount) {
            out.push_back(b);
            continue;
        }
        // The edge a-b crosses the end ray: cut it there.
        const glm::vec2 d = end - centre, e = b - a;
        // Cross products solve for the place on a + e * t that lies along d. When the edge is
        // parallel to the ray there is no single crossing, so the edge's far end is used.
        const float den = d.x * e.y - d.y * e.x;
        const float t = std::fabs(den) < 1e-9f ? 1.0f : ((a.x - centre.x) * d.y - (a.y - centre.y) * d.x) / den;
        out.push_back(a + e * std::clamp(t, 0.0f, 1.0f));
        break;
    }
    return out;
}

// Drops points within a thousandth of a pixel of the last one kept, since fan normalizes the edges
// of closed shapes and a zero-length edge would yield NaN. For a closed shape the last point is
// also compared with the first, because an edge joins them.
std::vector<glm::vec2> withoutDuplicates(const std::vector<glm::vec2>& pts, bool closed) {
    std::vector<glm::vec2> out;
    for (const glm::vec2& p : pts)
        if (out.empty() || glm::distance(out.back(), p) > 1e-3f) out.push_back(p);
    if (closed && out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-3f) out.pop_back();
    return out;
}

struct PainterEntry {
    int id, order;
    Overlay::Painter painter;
};
// The list is a function-local static, so it exists on first use even when a painter is added
// during static initialization.
std::vector<PainterEntry>& painters() {
    static std::vector<PainterEntry> p;
    return p;
}
int g_nextPainter = 1;
}  // namespace

// Appends one shape, with indices counted from the vertices already in the list so that many
// shapes share the buffers. A closed shape must be convex, with at least three distinct points and
// the centre inside.
void DrawList2D::fan(const std::vector<glm::vec2>& points, glm::vec2 centre, glm::u8vec4 color, bool closed) {
    // Shapes sample a solid white spot of the glyph atlas, so they and text can use the same
    // texture.
    const glm::vec2 uv = FontAtlas::instance().solidUv();
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    if (!closed) {
        // An open boundary seen from a centre (a radial fill): a plain fan, no smoothing.
        vertices_.push_back({centre, uv, color});
        for (const glm::vec2& p : points) vertices_.push_back({p, uv, color});
        for (uint32_t i = 1; i < points.size(); ++i) indices_.insert(indices_.end(), {base, base + i, base + i + 1});
        return;
    }
    // A convex polygon: a fan over points pulled in half a pixel, and a one-pixel ring fading out to transparent.
    const size_t n = points.size();
    // Only alpha falls to zero; keeping the colour means the ring fades in opacity without
    // changing hue.
    glm::u8vec4 clear = color;
    clear.a = 0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 prev = points[(i + n - 1) % n], p = points[i], next = points[(i + 1) % n];
        // The normal is flipped to point away from the centre, so either winding order works.
        auto outward = [&](glm::vec2 a, glm::vec2 b) {
            glm::vec2 e = glm::normalize(b - a);
            glm::vec2 nrm(e.y, -e.x);
            return glm::dot(nrm, (a + b) * 0.5f - centre) < 0 ? -nrm : nrm;
        };
        const glm::vec2 n1 = outward(prev, p), n2 = outward(p, next);
        // This offset moves both neighbouring edges outward by one pixel: normals (1, 0) and (0,
        // -1) give (1, -1). The 0.25 floor limits how far a very sharp corner can spike.
        const glm::vec2 miter = (n1 + n2) / std::max(1.0f + glm::dot(n1, n2), 0.25f);
        vertices_.push_back({p - miter * 0.5f, uv, color});
        vertices_.push_back({p + miter * 0.5f, uv, clear});
    }
    // Vertices alternate inner and outer, so even offsets form the solid inside and each pair of
    // neighbours adds two ring triangles. Four points give 2 inner and 8 ring triangles.
    for (uint32_t i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {base, base + 2 * i, base + 2 * i + 2});
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t a = base + 2 * i, b = base + 2 * static_cast<uint32_t>((i + 1) % n);
        indices_.insert(indices_.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

void DrawList2D::rect(const Rect2D& r, const glm::vec4& color, const RectStyle& style) {
    const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
    if (r.width <= 0 || r.height <= 0 || amount <= 0 || color.a <= 0) return;
    std::vector<glm::vec2> pts = roundedOutline(r, style.cornerRadius);
    glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    bool closed = true;
    if (amount < 1) {
        switch (style.fillMethod) {
            case FillMethod::Horizontal:
                // The far side is kept by negating both axis and limit. With x 100, width 200 and
                // amount 0.25, the normal fill keeps x up to 150 and the reversed one keeps x from
                // 250.
                pts = style.fillFromEnd ? clipBelow(pts, {-1, 0}, -(r.x + r.width * (1 - amount)))
                                        : clipBelow(pts, {1, 0}, r.x + r.width * amount);
                break;
            case FillMethod::Vertical:  // from the bottom up, y down
                pts = style.fillFromEnd ? clipBelow(pts, {0, 1}, r.y + r.height * amount)
                                        : clipBelow(pts, {0, -1}, -(r.y + r.height * (1 - amount)));
                break;
            case FillMethod::Radial: {
                // Counter-clockwise is clockwise in the mirror image: mirror, cut, mirror back.
                auto mirror = [&](std::vector<glm::vec2>& v) {
                    for (glm::vec2& p : v) p.x = 2 * centre.x - p.x;
                };
                if (style.fillFromEnd) {
                    mirror(pts);
                    // Mirroring reverses the winding, so the order is turned back to clockwise.
                    // The first point lies on the mirror axis and stays first, as radialPart
                    // requires.
                    std::reverse(pts.begin() + 1, pts.end());
                }
                pts = radialPart(pts, centre, amount);
                if (style.fillFromEnd) mirror(pts);
                // Past half a turn the sector is no longer convex, so it is fanned from the
                // rectangle's middle without the smoothing ring.
                closed = false;
                break;
            }
        }
    }
    pts = withoutDuplicates(pts, closed);
    // An open fan needs only two boundary points, because the centre supplies the third corner.
    if (pts.size() < (closed ? 3u : 2u)) return;
    // Clipping may leave the rectangle's middle outside the remaining shape, so the mean of the
    // points replaces it. A radial fill keeps the middle, which is the tip of its sector.
    if (closed) {
        centre = glm::vec2(0);
        for (const glm::vec2& p : pts) centre += p;
        centre /= static_cast<float>(pts.size());
    }
    // Turning comes after the fill, so the fill direction rotates with the rectangle. The pivot is
    // measured on the whole rectangle, so a gauge does not shift as its amount changes.
    if (style.rotation != 0) {
        const glm::vec2 pivot(r.x + r.width * style.pivot.x, r.y + r.height * style.pivot.y);
        const float a = glm::radians(style.rotation), c = std::cos(a), s = std::sin(a);
        auto turn = [&](glm::vec2 p) {
            p -= pivot;
            return pivot + glm::vec2(c * p.x - s * p.y, s * p.x + c * p.y);  // clockwise on a y-down screen
        };
        for (glm::vec2& p : pts) p = turn(p);
        centre = turn(centre);
    }
    fan(pts, centre, toBytes(color), closed);
}

void DrawList2D::polygon(const std::vector<glm::vec2>& points, const glm::vec4& color) {
    std::vector<glm::vec2> pts = withoutDuplicates(points, true);
    if (pts.size() < 3 || color.a <= 0) return;
    glm::vec2 centre(0);
    for (const glm::vec2& p : pts) centre += p;
    fan(pts, centre / static_cast<float>(pts.size()), toBytes(color), true);
}

glm::vec2 DrawList2D::measureText(std::string_view utf8, const TextStyle& style, float wrapWidth) {
    return FontAtlas::instance().measure(utf8, style.font, style.size, style.wrap ? wrapWidth : 0);
}

void DrawList2D::text(std::string_view utf8, const Rect2D& box, const TextStyle& style) {
    FontAtlas& atlas = FontAtlas::instance();
    if (style.size <= 0 || style.color.a <= 0) return;
    const auto lines = atlas.layoutLines(utf8, style.font, style.size, style.wrap ? box.width : 0);
    if (lines.empty()) return;
    const float lh = atlas.lineHeight(style.font, style.size);
    const float total = lh * static_cast<float>(lines.size());
    float y = box.y;
    // Text taller than its box gets a negative offset and spills evenly both ways: a 30 pixel
    // block in a 20 pixel box starts 5 pixels above it.
    if (style.verticalAlign == VAlign::Middle) y += (box.height - total) * 0.5f;
    if (style.verticalAlign == VAlign::Bottom) y += box.height - total;
    const glm::u8vec4 color = toBytes(style.color);
    std::vector<GlyphQuad> quads;
    for (const TextLine& line : lines) {
        float x = box.x;
        if (style.align == HAlign::Center) x += (box.width - line.width) * 0.5f;
        if (style.align == HAlign::Right) x += box.width - line.width;
        // Whole pixels keep small text crisp.
        const glm::vec2 pen(std::round(x), std::round(y + atlas.ascent(style.font, style.size)));
        quads.clear();
        atlas.lineQuads(utf8.substr(line.begin, line.end - line.begin), style.font, style.size, pen, quads);
        for (const GlyphQuad& q : quads) {
            const uint32_t base = static_cast<uint32_t>(vertices_.size());
            vertices_.push_back({q.p0, q.uv0, color});
            vertices_.push_back({{q.p1.x, q.p0.y}, {q.uv1.x, q.uv0.y}, color});
            vertices_.push_back({q.p1, q.uv1, color});
            vertices_.push_back({{q.p0.x, q.p1.y}, {q.uv0.x, q.uv1.y}, color});
            indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // The running y stays unrounded, so rounding each pen position does not add up to drift
        // over many lines.
        y += lh;
    }
}

int Overlay::addPainter(int order, Painter painter) {
    const int id = g_nextPainter++;
    auto& list = painters();
    // Keep the list sorted; equal orders paint in the order they were added.
    auto at =
        std::upper_bound(list.begin(), list.end(), order, [](int o, const PainterEntry& e) { return o < e.order; });
    list.insert(at, {id, order, std::move(painter)});
    return id;
}

void Overlay::removePainter(int id) {
    // An id that is not in the list removes nothing, so removing a painter twice is harmless.
    std::erase_if(painters(), [id](const PainterEntry& e) { return e.id == id; });
}

void Overlay::paint(DrawList2D& list) {
    // A copy: painters may add or remove painters while they paint.
    const std::vector<PainterEntry> now = painters();
    // A painter removed during this pass still runs if its turn has not come, so what it captures
    // must outlive the pass. One added now first runs at the next paint.
    for (const PainterEntry& e : now) e.painter(list);
}

}  // namespace engine::render
