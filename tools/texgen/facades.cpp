// Building fronts, 256 x 256 pixels for 8 m x 7 m: two window bays (128 pixels each) by two storeys (128 pixels
// each), so a facade repeats window by window. Windows show a sky reflection, some with curtains drawn.
#include <algorithm>
#include <cmath>

#include "tools/texgen/pictures.h"

namespace texgen {

namespace {
constexpr int kSize = 256, kBay = 128, kStorey = 128;

glm::vec2 unit(glm::vec2 p) { return p / static_cast<float>(kSize); }

/// Glass seen from the street: sky above fading to the dark of the room, one pane in three with a curtain.
void glass(Canvas& c, glm::vec2 centre, glm::vec2 half, uint32_t which) {
    const bool curtain = hash(static_cast<int>(which), 5, 40) < 0.35f;
    const Colour curtainColour = hash(static_cast<int>(which), 6, 40) < 0.5f ? rgb(196, 170, 128) : rgb(150, 160, 172);
    c.each([&](glm::vec2 p, Colour old) {
        const float d = box(p, centre, half);
        if (d > 0.5f) return old;
        const float t = std::clamp((p.y - (centre.y - half.y)) / (2 * half.y), 0.0f, 1.0f);  // 0 at the top
        Colour g = rgb(150, 178, 204) * (1 - t) + rgb(40, 52, 66) * t;
        // A diagonal glint of the sky.
        const float glint = std::fmod(p.x - p.y * 0.6f + 1000.0f, 40.0f) < 8.0f ? 0.12f : 0.0f;
        g += Colour(glint);
        if (curtain && std::fabs(p.x - centre.x) > half.x * 0.45f) g = curtainColour * (0.85f + 0.15f * t);
        const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
        return old + (g - old) * cover;
    });
}

/// A framed window with a sill: outer frame, glass, a cross of glazing bars.
void window(Canvas& c, glm::vec2 centre, glm::vec2 half, Colour frame, uint32_t which, bool cross) {
    c.paint([&](glm::vec2 p) { return box(p, centre + glm::vec2(2, 3), half + 3.0f); }, Colour(0.0f),
            0.25f);  // reveal shadow
    c.paint([&](glm::vec2 p) { return box(p, centre, half + 3.0f); }, frame);
    glass(c, centre, half, which);
    c.paint([&](glm::vec2 p) { return box(p, centre, {1.5f, half.y}); }, frame);
    if (cross)
        c.paint([&](glm::vec2 p) { return box(p, centre - glm::vec2(0, half.y * 0.3f), {half.x, 1.5f}); }, frame);
    const glm::vec2 sill = centre + glm::vec2(0, half.y + 6);
    c.paint([&](glm::vec2 p) { return box(p, sill + glm::vec2(0, 3), {half.x + 8, 2}); }, Colour(0.0f), 0.3f);
    c.paint([&](glm::vec2 p) { return box(p, sill, {half.x + 7, 3}); }, rgb(214, 208, 196));
}

/// Stains and grime over a wall: darker toward the bottom of each storey, in slow blotches.
Colour weathered(Colour wall, glm::vec2 p, uint32_t seed) {
    const float blotch = fractal(unit(p), 4, 4, seed) - 0.5f;
    const float texel = hash(static_cast<int>(p.x), static_cast<int>(p.y), seed + 1) - 0.5f;
    return wall * (1.0f + blotch * 0.18f + texel * 0.06f);
}
}  // namespace

Canvas plasterFacade() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour) { return weathered(rgb(226, 212, 184), p, 50); });
    for (int s = 0; s < 2; ++s) {
        const float floor = static_cast<float>(s * kStorey);
        // A string course at each floor line.
        c.paint(
            [&](glm::vec2 p) {
                return box(p, {kSize / 2.0f, floor + 4}, {kSize / 2.0f + 1, 4});
            },
            rgb(238, 232, 218));
        c.paint(
            [&](glm::vec2 p) {
                return box(p, {kSize / 2.0f, floor + 9}, {kSize / 2.0f + 1, 1});
            },
            Colour(0.0f), 0.2f);
        for (int b = 0; b < 2; ++b)
            window(c, {b * kBay + kBay / 2.0f, floor + 62}, {26, 32}, rgb(246, 246, 242),
                   static_cast<uint32_t>(s * 2 + b), true);
    }
    return c;
}

Canvas brickFacade() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour) {
        // Bricks 16 x 8 pixels with one-pixel joints, every other course shifted by half a brick.
        const int row = static_cast<int>(p.y) / 8;
        const float shift = (row % 2) * 8.0f;
        const int column = static_cast<int>((p.x + shift) / 16.0f) % (kSize / 16);
        const bool joint = static_cast<int>(p.y) % 8 == 7 || static_cast<int>(p.x + shift) % 16 == 15;
        if (joint) return weathered(rgb(170, 160, 146), p, 60);
        const float tone = hash(column, row, 61) - 0.5f;
        return weathered(rgb(150, 72, 52) * (1.0f + tone * 0.25f), p, 62);
    });
    for (int s = 0; s < 2; ++s) {
        const float floor = static_cast<float>(s * kStorey);
        for (int b = 0; b < 2; ++b) {
            const glm::vec2 centre{b * kBay + kBay / 2.0f, floor + 60};
            // A stone lintel over each tall window.
            c.paint([&](glm::vec2 p) { return box(p, centre - glm::vec2(0, 48), {30, 5}); }, rgb(208, 198, 178));
            window(c, centre, {20, 40}, rgb(48, 72, 56), static_cast<uint32_t>(10 + s * 2 + b), true);
        }
    }
    return c;
}

Canvas concreteFacade() {
    Canvas c(kSize, kSize);
    c.each([](glm::vec2 p, Colour) {
        // Precast panels with joints every 128 x 64 pixels.
        const bool joint = static_cast<int>(p.x) % 128 < 2 || static_cast<int>(p.y) % 64 < 2;
        return weathered(joint ? rgb(120, 122, 124) : rgb(184, 184, 180), p, 70);
    });
    for (int s = 0; s < 2; ++s) {
        const float top = static_cast<float>(s * kStorey + 34);
        // A band of glass the width of the front, with aluminium mullions every 32 pixels.
        c.paint(
            [&](glm::vec2 p) {
                return box(p, {kSize / 2.0f, top + 27}, {kSize / 2.0f + 1, 30});
            },
            rgb(200, 204, 208));
        for (int w = 0; w < kSize / 32; ++w)
            glass(c, {w * 32 + 16.0f, top + 27}, {13, 26}, static_cast<uint32_t>(20 + s * 8 + w));
        c.paint(
            [&](glm::vec2 p) {
                return box(p, {kSize / 2.0f, top + 60}, {kSize / 2.0f + 1, 2});
            },
            Colour(0.0f), 0.3f);
    }
    return c;
}

}  // namespace texgen
