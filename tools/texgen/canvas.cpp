// Drawing: noise on a wrapping lattice, distance-function shapes, and glyphs from stb_truetype (compiled into
// this file with static linkage, so the engine's own copy never clashes with it).
#include "tools/texgen/canvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <glm/geometric.hpp>
#include <iterator>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

namespace texgen {

namespace {
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// The bold face, read once; the tool cannot draw text without it.
struct Font {
    // stb_truetype keeps a pointer into these bytes, so the vector must outlive `info` and stay
    // unresized after the constructor; a copied Font would still point into the original's buffer.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    Font() {
        std::ifstream in(kFontFile, std::ios::binary);
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
            throw std::runtime_error(std::string("cannot read the font ") + kFontFile + " (fonts-dejavu-core)");
    }
    static const Font& get() {
        // Built on the first call, so a picture without text never opens the font; if the
        // constructor throws, the next call tries again.
        static const Font font;
        return font;
    }
    /// Scale for a cap height of `height` pixels.
    float scaleFor(float height) const {
        int x0, y0, x1, y1;
        stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1);
        return height / static_cast<float>(y1 - y0);
    }
};

float smooth(float t) { return t * t * (3 - 2 * t); }
// C++ remainders keep the sign of `i`, hence the second step: for n = 4, -1 gives -1, then 3.
int wrap(int i, int n) { return ((i % n) + n) % n; }
}  // namespace

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

void Canvas::each(const std::function<Colour(glm::vec2, Colour)>& f) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) at(x, y) = f({x + 0.5f, y + 0.5f}, at(x, y));
}

void Canvas::paint(const std::function<float(glm::vec2)>& distance, Colour colour, float opacity) {
    each([&](glm::vec2 p, Colour old) {
        // A distance of -0.5 or less covers the pixel fully, 0 covers half, 0.5 or more leaves it
        // alone, so `distance` must be in pixels for the edge to stay one pixel wide.
        const float cover = std::clamp(0.5f - distance(p), 0.0f, 1.0f) * opacity;
        return old + (colour - old) * cover;
    });
}

float Canvas::textWidth(const std::string& s, float height) const {
    const Font& font = Font::get();
    const float scale = font.scaleFor(height);
    float w = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font.info, s[i], &advance, &bearing);
        w += advance * scale;
        // text() moves its pen by the same sums; change both together, or lines drift off centre.
        if (i + 1 < s.size()) w += stbtt_GetCodepointKernAdvance(&font.info, s[i], s[i + 1]) * scale;
    }
    return w;
}

void Canvas::text(const std::string& s, glm::vec2 centre, float height, Colour colour) {
    const Font& font = Font::get();
    const float scale = font.scaleFor(height);
    float x = centre.x - textWidth(s, height) / 2;
    // Rows grow downward, so the baseline lies below the centre: height 96 at y 128 puts it at 176
    // and the cap tops near 80.
    const float baseline = centre.y + height / 2;
    for (size_t i = 0; i < s.size(); ++i) {
        int w = 0, h = 0, ox = 0, oy = 0;
        // The fraction of the pen position goes to the rasteriser and the whole part into `left`,
        // so letter spacing is not rounded to whole pixels.
        const float shift = x - std::floor(x);
        unsigned char* glyph =
            stbtt_GetCodepointBitmapSubpixel(&font.info, scale, scale, shift, 0, s[i], &w, &h, &ox, &oy);
        const int left = static_cast<int>(std::floor(x)) + ox, top = static_cast<int>(std::round(baseline)) + oy;
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < w; ++gx) {
                const int px = left + gx, py = top + gy;
                if (px < 0 || py < 0 || px >= width_ || py >= height_) continue;
                const float cover = glyph[gy * w + gx] / 255.0f;
                at(px, py) += (colour - at(px, py)) * cover;
            }
        stbtt_FreeBitmap(glyph, nullptr);
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&font.info, s[i], &advance, &bearing);
        x += advance * scale;
        if (i + 1 < s.size()) x += stbtt_GetCodepointKernAdvance(&font.info, s[i], s[i + 1]) * scale;
    }
}

std::vector<uint8_t> Canvas::bytes() const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    // Colours may leave 0..1 while drawing, so the clamp precedes the narrowing cast: 1.2 becomes
    // 255 rather than wrapping.
    for (const Colour& c : pixels_)
        for (int k = 0; k < 3; ++k)
            out.push_back(static_cast<uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f)));
    return out;
}

float hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Twenty-four bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(h & 0xffffffu) / static_cast<float>(0x1000000);
}

float noise(glm::vec2 p, int cells, uint32_t seed) {
    const glm::vec2 q = p * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(q.x)), y0 = static_cast<int>(std::floor(q.y));
    const float fx = smooth(q.x - x0), fy = smooth(q.y - y0);
    // With 4 cells, the right neighbour of column 3 is column 0, which makes opposite edges match.
    auto at = [&](int dx, int dy) { return hash(wrap(x0 + dx, cells), wrap(y0 + dy, cells), seed); };
    const float top = at(0, 0) + (at(1, 0) - at(0, 0)) * fx;
    const float bottom = at(0, 1) + (at(1, 1) - at(0, 1)) * fx;
    return top + (bottom - top) * fy;
}

float fractal(glm::vec2 p, int cells, int octaves, uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int o = 0; o < octaves; ++o) {
        // Doubling a whole cell count keeps each octave periodic. Three octaves weigh 1, 0.5 and
        // 0.25, and dividing by 1.75 brings the sum back to 0..1; `octaves` must be at least 1.
        sum += noise(p, cells << o, seed + static_cast<uint32_t>(o) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

float circle(glm::vec2 p, glm::vec2 centre, float radius) { return glm::distance(p, centre) - radius; }

float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float corner) {
    // Adding `corner` shrinks the core box, and the last subtraction grows it back rounded. For
    // half {22, 48}, corner 8 and a point 30 pixels right of the centre, d = (16, -40), giving 16
    // - 8 = 8 outside.
    const glm::vec2 d = glm::abs(p - centre) - half + corner;
    return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f) - corner;
}

float polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const glm::vec2 e = v[j] - v[i], w = p - v[i];
        const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // Each edge crossed by a ray from `p` flips the sign; pairing `>=` with `<` counts a
        // shared corner once, and the two mirrored cases make the winding irrelevant.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
    const glm::vec2 pa = p - a, ba = b - a;
    // Clamping to the end points gives the round ends; `a` and `b` must differ, as their squared
    // distance is the divisor.
    const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}

}  // namespace texgen
