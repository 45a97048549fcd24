// The texture tool's drawing surface: an sRGB picture with tiling noise, antialiased shapes drawn from their
// distance functions, and text in DejaVu Sans Bold. Everything is deterministic: the same recipe gives the same
// bytes on every run.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace texgen {

using Colour = glm::vec3;  ///< sRGB, 0..1

/// Colour from 0..255 channels.
constexpr Colour rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

class Canvas {
public:
    Canvas(int width, int height, Colour fill = Colour(1.0f));
    int width() const { return width_; }
    int height() const { return height_; }
    Colour& at(int x, int y) { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const Colour& at(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

    /// Sets every pixel from its centre (x + 0.5, y + 0.5), in pixels from the top-left.
    void each(const std::function<Colour(glm::vec2 p, Colour old)>& f);
    /// Paints `colour` where a shape's signed distance (pixels, negative inside) says, with a one-pixel soft edge.
    void paint(const std::function<float(glm::vec2 p)>& distance, Colour colour, float opacity = 1.0f);
    /// Draws one line of text centred on `centre`, `height` pixels from baseline to cap top.
    void text(const std::string& ascii, glm::vec2 centre, float height, Colour colour);
    /// Width in pixels that text() would take.
    float textWidth(const std::string& ascii, float height) const;

    /// Eight-bit RGB rows, top row first.
    std::vector<uint8_t> bytes() const;

private:
    int width_, height_;
    std::vector<Colour> pixels_;
};

// ---- noise: every function repeats over the picture, so the textures tile without a seam ----

/// A number in 0..1 for a lattice point.
float hash(int x, int y, uint32_t seed);
/// Smooth value noise in 0..1 at `p` (0..1 across the picture) with `cells` lattice cells across, wrapping.
float noise(glm::vec2 p, int cells, uint32_t seed);
/// Octaves of noise from `cells` across, each twice as fine at half the weight; 0..1.
float fractal(glm::vec2 p, int cells, int octaves, uint32_t seed);

// ---- signed distances in pixels (negative inside) ----

float circle(glm::vec2 p, glm::vec2 centre, float radius);
float box(glm::vec2 p, glm::vec2 centre, glm::vec2 half, float corner = 0.0f);
/// A convex or concave polygon, corners in either order.
float polygon(glm::vec2 p, const std::vector<glm::vec2>& corners);
/// A thick line between two points with round ends.
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);
/// The rim between two distances: inside `outer` but not inside `inner`.
inline float without(float outer, float inner) { return outer > -inner ? outer : -inner; }

}  // namespace texgen
