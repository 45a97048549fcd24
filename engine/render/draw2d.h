// The immediate 2D layer, drawn over the 3D cameras: coloured rectangles (rounded, partly filled, turned) and
// text. Coordinates are screen pixels from the top-left corner, y down. Whoever draws in 2D (the UI toolkit, an
// on-screen label) registers a painter; every frame the renderer hands the painters a fresh list in their order.
#pragma once
#include <cstdint>
#include <functional>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string_view>
#include <vector>

#include "engine/render/font.h"

namespace engine::render {

struct Rect2D {
    float x = 0, y = 0, width = 0, height = 0;  ///< pixels; x, y is the top-left corner
};

/// How much of a rectangle is filled (a gauge): across from the left, up from the bottom, or clockwise from the top.
enum class FillMethod { Horizontal, Vertical, Radial };

struct RectStyle {
    float cornerRadius = 0;  ///< pixels; clamped to half the shorter side
    float fillAmount = 1;    ///< 0..1
    FillMethod fillMethod = FillMethod::Horizontal;
    bool fillFromEnd = false;  ///< from the right, from the top, or counter-clockwise
    float rotation = 0;        ///< degrees clockwise about the pivot
    glm::vec2 pivot{0.5f};     ///< 0..1 inside the rectangle, from its top-left
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

struct TextStyle {
    float size = 16;  ///< pixels from the lowest descender to the highest ascender
    glm::vec4 color{1.0f};
    FontStyle font = FontStyle::Regular;
    HAlign align = HAlign::Left;
    VAlign verticalAlign = VAlign::Top;
    bool wrap = false;  ///< break lines between words to fit the box's width
};

struct Vertex2D {
    glm::vec2 position;  ///< pixels
    glm::vec2 uv;        ///< glyph atlas
    glm::u8vec4 color;
};

class DrawList2D {
public:
    explicit DrawList2D(glm::vec2 screenSize) : screen_(screenSize) {}
    /// Size of the screen being drawn on, pixels.
    glm::vec2 screenSize() const { return screen_; }

    /// A filled rectangle; its edges are smoothed over one pixel.
    void rect(const Rect2D& r, const glm::vec4& color, const RectStyle& style = {});
    /// Any convex polygon, points in order around it.
    void polygon(const std::vector<glm::vec2>& points, const glm::vec4& color);
    /// Text placed in a box by the style's alignment (it may overflow the box).
    void text(std::string_view utf8, const Rect2D& box, const TextStyle& style);
    /// Width and height of text as text() would draw it in a box of wrapWidth (0: no wrapping), pixels.
    static glm::vec2 measureText(std::string_view utf8, const TextStyle& style, float wrapWidth = 0);

    const std::vector<Vertex2D>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    bool empty() const { return indices_.empty(); }

private:
    void fan(const std::vector<glm::vec2>& points, glm::vec2 centre, glm::u8vec4 color, bool closed);

    glm::vec2 screen_;
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
};

/// The painters of the 2D layer.
class Overlay {
public:
    using Painter = std::function<void(DrawList2D&)>;
    /// Adds a painter; lower orders paint first (under later ones). Returns its id for removal.
    static int addPainter(int order, Painter painter);
    static void removePainter(int id);
    /// Runs every painter into the list, in order (the renderer calls this once a frame).
    static void paint(DrawList2D& list);
};

}  // namespace engine::render
