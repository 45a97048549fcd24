// Text for the 2D layer: UTF-8 in DejaVu Sans (regular and bold, from the system's fonts-dejavu-core), shaped by
// HarfBuzz and rendered by FreeType on demand into one glyph atlas, with line layout and measuring. Sizes are
// pixel heights from the lowest descender to the highest ascender; glyphs are baked at a few fixed sizes and
// scaled, so any size costs no new baking. Characters the font lacks draw as its empty box.
#pragma once
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

enum class FontStyle { Regular, Bold };

/// One line of laid-out text: a byte range of the input and its width in pixels.
struct TextLine {
    size_t begin = 0, end = 0;
    float width = 0;
};

/// A glyph ready to draw: screen corners and atlas coordinates (0..1).
struct GlyphQuad {
    glm::vec2 p0, p1, uv0, uv1;
};

class FontAtlas {
public:
    /// The one atlas of the process.
    static FontAtlas& instance();

    /// Side of the square atlas in texels; the pixels are one byte of coverage each.
    int size() const { return kSize; }
    const std::vector<uint8_t>& pixels() const;
    /// Grows whenever pixels change, so the GPU copy knows to upload again.
    uint64_t version() const;
    /// Atlas coordinates of a fully covered texel: shapes use it so that text and shapes share one draw.
    glm::vec2 solidUv() const;

    /// Whether the style's font file could be read (an error is logged once when not).
    bool available(FontStyle style);
    /// Distance between baselines, pixels.
    float lineHeight(FontStyle style, float size);
    /// Baseline below the top of a line, pixels.
    float ascent(FontStyle style, float size);
    /// Lines of the text: split at newlines and, when wrapWidth > 0, between words to stay within it.
    std::vector<TextLine> layoutLines(std::string_view utf8, FontStyle style, float size, float wrapWidth);
    /// Width of the widest line and height of all lines, pixels.
    glm::vec2 measure(std::string_view utf8, FontStyle style, float size, float wrapWidth = 0);
    /// Glyph quads of one line whose baseline starts at `pen` (pixels, y down).
    void lineQuads(std::string_view utf8Line, FontStyle style, float size, glm::vec2 pen, std::vector<GlyphQuad>& out);

    static constexpr int kSize = 2048;

    FontAtlas();
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Decodes one code point from UTF-8 at `i` and moves past it; bad bytes read as '?'.
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace engine::render
