// Ground and road surfaces. Asphalt and kerb are grey multipliers (the road's colour and paint tint them); grass
// and sand carry their own colour. All tile seamlessly: noise wraps, and cracks stay clear of the edges.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "tools/texgen/pictures.h"

namespace texgen {

namespace {
glm::vec2 unit(glm::vec2 p, const Canvas& c) { return p / glm::vec2(c.width(), c.height()); }

/// A hairline crack wandering from `from`, darkening what is under it.
void crack(Canvas& c, glm::vec2 from, uint32_t seed, int steps) {
    glm::vec2 at = from;
    float heading = hash(static_cast<int>(seed), 0, 77) * glm::two_pi<float>();
    for (int i = 0; i < steps; ++i) {
        heading += (hash(static_cast<int>(seed), i, 78) - 0.5f) * 1.4f;
        const glm::vec2 next = at + glm::vec2(std::cos(heading), std::sin(heading)) * 9.0f;
        const float margin = 12;
        if (next.x < margin || next.y < margin || next.x > c.width() - margin || next.y > c.height() - margin) break;
        c.paint([&](glm::vec2 p) { return segment(p, at, next, 0.7f); }, Colour(0.45f), 0.8f);
        at = next;
    }
}
}  // namespace

Canvas asphalt() {
    Canvas c(512, 512);
    c.each([&](glm::vec2 p, Colour) {
        const glm::vec2 q = unit(p, c);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        const float stones = noise(q, 128, 2) - 0.5f;  // the aggregate, a few centimetres
        const float texel = hash(x, y, 1) - 0.5f;      // sand in the binder
        const float patches = fractal(q, 4, 4, 3);     // repairs and wear, metres across
        float v = 0.84f + stones * 0.16f + texel * 0.12f;
        v += std::clamp((patches - 0.58f) * 0.6f, 0.0f, 0.07f);  // worn smooth and pale
        v -= std::clamp((0.38f - patches) * 0.8f, 0.0f, 0.10f);  // darker patches of newer tar
        if (hash(x, y, 4) > 0.992f) v += 0.14f;                  // bright chips of stone
        return Colour(std::clamp(v, 0.55f, 1.0f));
    });
    for (uint32_t k = 0; k < 5; ++k) {
        const glm::vec2 from(60 + hash(static_cast<int>(k), 1, 90) * 390, 60 + hash(static_cast<int>(k), 2, 90) * 390);
        crack(c, from, 300 + k, 24);
    }
    return c;
}

Canvas kerb() {
    // Two stones along v (the picture's height): one light, one dark, with joints between.
    Canvas c(256, 256);
    c.each([&](glm::vec2 p, Colour) {
        const glm::vec2 q = unit(p, c);
        const bool light = p.y < 128;
        const float base = light ? 0.92f : 0.24f;
        const float grain =
            (noise(q, 64, 11) - 0.5f) * 0.10f + (hash(static_cast<int>(p.x), static_cast<int>(p.y), 12) - 0.5f) * 0.06f;
        const float dirt = fractal(q, 4, 3, 13) * 0.12f;
        float v = base + grain - (light ? dirt : 0.0f);
        const float joint = std::min(std::fabs(p.y - 128), std::min(p.y, 256 - p.y));
        if (joint < 2.0f) v = 0.3f;
        return Colour(std::clamp(v, 0.0f, 1.0f));
    });
    return c;
}

Canvas grass() {
    Canvas c(256, 256);
    const Colour dark = rgb(52, 92, 38), mid = rgb(88, 128, 60), dry = rgb(136, 142, 76);
    c.each([&](glm::vec2 p, Colour) {
        const glm::vec2 q = unit(p, c);
        const float patches = fractal(q, 4, 3, 21);
        Colour g = patches < 0.5f ? dark + (mid - dark) * (patches / 0.5f)
                                  : mid + (dry - mid) * ((patches - 0.5f) / 0.5f * 0.6f);
        g = mid + (g - mid) * 0.5f;  // gentle: patches that repeat every 8 m would show as a grid far off
        // Blades: noise stretched along v, so the grass reads as standing stalks from a low view.
        const float blades = noise({q.x * 4.0f, q.y}, 32, 22) - 0.5f;  // 128 cells across, 32 down
        const float texel = hash(static_cast<int>(p.x), static_cast<int>(p.y), 23) - 0.5f;
        g *= 1.0f + blades * 0.35f + texel * 0.18f;
        if (noise(q, 32, 24) > 0.78f) g *= 0.88f;  // tufts
        return g;
    });
    return c;
}

Canvas sand() {
    Canvas c(256, 256);
    const Colour base = rgb(222, 190, 134);
    c.each([&](glm::vec2 p, Colour) {
        const glm::vec2 q = unit(p, c);
        // Ripples across X, bent by a slow wander; the wander and the count both repeat over the picture.
        const float phase = q.y * 14.0f + (fractal(q, 2, 3, 31) - 0.5f) * 3.0f;
        const float wave = std::sin(glm::two_pi<float>() * phase);
        const float crest = wave > 0 ? std::pow(wave, 0.6f) : -std::pow(-wave, 1.6f);  // sharp lee side
        const float texel = hash(static_cast<int>(p.x), static_cast<int>(p.y), 32) - 0.5f;
        const float drift = fractal(q, 4, 3, 33) - 0.5f;
        Colour s = base * (1.0f + crest * 0.07f + texel * 0.08f + drift * 0.12f);
        if (hash(static_cast<int>(p.x) / 3, static_cast<int>(p.y) / 3, 34) > 0.995f) s *= 0.7f;  // pebbles
        return s;
    });
    return c;
}

}  // namespace texgen
