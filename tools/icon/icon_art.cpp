// The icon as layers of shapes in a unit square (x right, y down), each pixel sampled on a grid so that edges
// stay smooth from 16 to 256 pixels.
#include "tools/icon/icon_art.h"

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

struct Colour {
    float r, g, b;
};

/// Distance from a point to a rounded rectangle (negative inside).
float roundedBox(float x, float y, float left, float top, float right, float bottom, float radius) {
    const float cx = (left + right) / 2, cy = (top + bottom) / 2;
    const float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    const float dx = std::abs(x - cx) - hx, dy = std::abs(y - cy) - hy;
    const float outside = std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f));
    return outside + std::min(std::max(dx, dy), 0.0f) - radius;
}

float circle(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

Colour mix(Colour a, Colour b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

/// One sample of the icon: the colour on top and whether anything covers the point.
struct Sample {
    Colour colour{0, 0, 0};
    bool covered = false;
};

Sample sampleAt(float x, float y) {
    Sample s;
    auto paint = [&](bool inside, Colour c) {
        if (inside) s.colour = c, s.covered = true;
    };
    // The tile: sky from light at the top to deeper blue at the horizon.
    if (roundedBox(x, y, 0.02f, 0.02f, 0.98f, 0.98f, 0.18f) > 0) return s;
    paint(true, mix({0.55f, 0.80f, 0.98f}, {0.20f, 0.48f, 0.85f}, std::clamp(y / 0.7f, 0.0f, 1.0f)));
    // The road along the bottom, with a white dashed line.
    paint(y > 0.74f, {0.26f, 0.27f, 0.30f});
    paint(y > 0.86f && y < 0.89f && std::fmod(x + 0.04f, 0.22f) < 0.12f, {0.95f, 0.95f, 0.92f});
    // The bus body, its roof a little darker, a red band below the windows.
    const float left = 0.10f, right = 0.90f, top = 0.26f, bottom = 0.76f;
    paint(roundedBox(x, y, left, top, right, bottom, 0.07f) < 0, {1.00f, 0.78f, 0.10f});
    paint(roundedBox(x, y, left + 0.04f, top - 0.03f, right - 0.06f, top + 0.05f, 0.03f) < 0, {0.93f, 0.66f, 0.06f});
    paint(y > 0.58f && y < 0.62f && roundedBox(x, y, left, top, right, bottom, 0.07f) < 0, {0.85f, 0.18f, 0.14f});
    // Windows: a windscreen at the front (right), side windows behind it.
    const Colour glass{0.16f, 0.26f, 0.40f};
    paint(roundedBox(x, y, 0.74f, 0.33f, 0.86f, 0.55f, 0.03f) < 0, glass);
    for (float wx : {0.15f, 0.31f, 0.47f}) paint(roundedBox(x, y, wx, 0.33f, wx + 0.13f, 0.50f, 0.025f) < 0, glass);
    // The door between the last side window and the windscreen.
    paint(roundedBox(x, y, 0.62f, 0.33f, 0.71f, 0.72f, 0.02f) < 0, {0.20f, 0.30f, 0.44f});
    paint(x > 0.662f && x < 0.668f && y > 0.34f && y < 0.71f, {0.93f, 0.66f, 0.06f});
    // A headlight at the front corner.
    paint(circle(x, y, 0.865f, 0.66f, 0.025f) < 0, {1.0f, 0.98f, 0.80f});
    // Wheels: tyre, hub.
    for (float wx : {0.27f, 0.72f}) {
        paint(circle(x, y, wx, 0.76f, 0.095f) < 0, {0.10f, 0.10f, 0.11f});
        paint(circle(x, y, wx, 0.76f, 0.042f) < 0, {0.72f, 0.74f, 0.78f});
    }
    return s;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

Picture draw(int size) {
    constexpr int kGrid = 6;  // samples per pixel along each axis
    Picture p;
    p.size = size;
    p.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kGrid; ++sy) {
                for (int sx = 0; sx < kGrid; ++sx) {
                    const Sample s = sampleAt((px + (sx + 0.5f) / kGrid) / size, (py + (sy + 0.5f) / kGrid) / size);
                    if (!s.covered) continue;
                    r += s.colour.r, g += s.colour.g, b += s.colour.b, covered += 1;
                }
            }
            uint8_t* out = &p.rgba[(static_cast<size_t>(py) * size + px) * 4];
            if (covered > 0) out[0] = toByte(r / covered), out[1] = toByte(g / covered), out[2] = toByte(b / covered);
            out[3] = toByte(covered / (kGrid * kGrid));
        }
    }
    return p;
}

}  // namespace icon
