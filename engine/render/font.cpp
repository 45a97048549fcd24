// The glyph atlas: HarfBuzz shapes UTF-8 text into the font's glyphs (kerning, ligatures, marks, any script the
// font covers) and FreeType renders each glyph once per baked size into one coverage texture, packed in shelves.
#include "engine/render/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <tuple>

#include "engine/core/log.h"

namespace engine::render {

namespace {
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
// Baked sizes: text is drawn from the smallest one not below the wanted size, scaled down.
constexpr std::array<int, 9> kBakeSizes{10, 14, 18, 24, 32, 48, 64, 96, 128};
constexpr int kSolidRows = 4;  // a white block under the packed area for untextured shapes
constexpr int kPad = 1;        // empty texels around each glyph, so scaled glyphs do not bleed into neighbours

int bakeSizeFor(float size) {
    for (int s : kBakeSizes)
        if (s >= size) return s;
    return kBakeSizes.back();
}

/// One shaped glyph, pixels at the asked size.
struct Shaped {
    uint32_t glyph;
    uint32_t cluster;  // byte offset of the text it comes from
    float advance, dx, dy;
};
}  // namespace

struct FontAtlas::Impl {
    struct Face {
        bool tried = false, ok = false;
        FT_Face ft = nullptr;
        hb_font_t* hb = nullptr;
        int ascent = 0, descent = 0, lineGap = 0;  // font units
        int bakedPpem = 0;                         // FreeType's size now, 1/64 px
        float scale(float size) const { return size / static_cast<float>(ascent - descent); }
    };
    struct Glyph {
        int x = 0, y = 0, w = 0, h = 0;  // texels in the atlas
        int left = 0, top = 0;           // bitmap offset from the pen, baked pixels (top: up from the baseline)
    };

    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 0);
    uint64_t version = 1;
    FT_Library library = nullptr;
    Face faces[2];
    std::map<std::tuple<int, int, uint32_t>, Glyph> glyphs;  // (style, baked size, glyph index)
    int shelfX = 0, shelfY = 0, shelfHeight = 0;

    Impl() {
        clearPixels();
        if (FT_Init_FreeType(&library)) {
            library = nullptr;
            Log::error("text: FreeType could not start; no text is drawn");
        }
    }
    ~Impl() {
        for (Face& f : faces) {
            if (f.hb) hb_font_destroy(f.hb);
            if (f.ft) FT_Done_Face(f.ft);
        }
        if (library) FT_Done_FreeType(library);
    }

    /// An empty atlas but for the solid block.
    void clearPixels() {
        std::fill(pixels.begin(), pixels.end(), 0);
        for (int y = kSize - kSolidRows; y < kSize; ++y)
            std::memset(&pixels[static_cast<size_t>(y) * kSize], 255, kSolidRows);
        glyphs.clear();
        shelfX = shelfY = shelfHeight = 0;
        ++version;
    }

    Face* face(FontStyle style) {
        Face& f = faces[static_cast<int>(style)];
        if (f.tried) return f.ok ? &f : nullptr;
        f.tried = true;
        const char* path = kFontFiles[static_cast<int>(style)];
        if (!library || FT_New_Face(library, path, 0, &f.ft)) {
            f.ft = nullptr;
            Log::error(std::string("text: cannot read the font ") + path +
                       " (it comes with the fonts-dejavu-core package); text in this style is not drawn");
            return nullptr;
        }
        hb_blob_t* blob = hb_blob_create_from_file(path);
        hb_face_t* hbFace = hb_face_create(blob, 0);
        f.hb = hb_font_create(hbFace);
        hb_face_destroy(hbFace);
        hb_blob_destroy(blob);
        // Positions in font units; they are scaled to pixels per size, so layout does not depend on hinting.
        const int upem = static_cast<int>(f.ft->units_per_EM);
        hb_font_set_scale(f.hb, upem, upem);
        f.ascent = f.ft->ascender;
        f.descent = f.ft->descender;
        f.lineGap = f.ft->height - (f.ascent - f.descent);
        f.ok = f.ascent > f.descent;
        if (!f.ok)
            Log::error(std::string("text: the font ") + path +
                       " has no vertical metrics; text in this style is not drawn");
        return f.ok ? &f : nullptr;
    }

    std::vector<Shaped> shape(Face& f, std::string_view text, float size) const {
        std::vector<Shaped> out;
        if (text.empty()) return out;
        hb_buffer_t* buf = hb_buffer_create();
        hb_buffer_set_replacement_codepoint(buf, '?');  // bad UTF-8 reads as '?', as nextCodepoint does
        hb_buffer_add_utf8(buf, text.data(), static_cast<int>(text.size()), 0, static_cast<int>(text.size()));
        hb_buffer_guess_segment_properties(buf);
        hb_shape(f.hb, buf, nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        const float k = f.scale(size);
        out.reserve(n);
        for (unsigned i = 0; i < n; ++i)
            out.push_back({info[i].codepoint, info[i].cluster, static_cast<float>(pos[i].x_advance) * k,
                           static_cast<float>(pos[i].x_offset) * k, static_cast<float>(pos[i].y_offset) * k});
        hb_buffer_destroy(buf);
        return out;
    }

    /// The glyph's place in the atlas at a baked size, rendered on first use; nullptr when it cannot be.
    const Glyph* glyph(FontStyle style, Face& f, int baked, uint32_t index) {
        const auto key = std::make_tuple(static_cast<int>(style), baked, index);
        if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
        // Baked sizes, like draw sizes, span the lowest descender to the highest ascender.
        const int ppem64 = static_cast<int>(static_cast<float>(baked) * static_cast<float>(f.ft->units_per_EM) /
                                            static_cast<float>(f.ascent - f.descent) * 64.0f);
        if (f.bakedPpem != ppem64) {
            if (FT_Set_Char_Size(f.ft, 0, ppem64, 72, 72)) return nullptr;
            f.bakedPpem = ppem64;
        }
        if (FT_Load_Glyph(f.ft, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING)) return nullptr;
        const FT_Bitmap& bm = f.ft->glyph->bitmap;
        Glyph g;
        g.w = static_cast<int>(bm.width);
        g.h = static_cast<int>(bm.rows);
        g.left = f.ft->glyph->bitmap_left;
        g.top = f.ft->glyph->bitmap_top;
        if (g.w > 0 && g.h > 0 && !place(g)) {
            // Full: start over with only what is asked for now (texts laid out earlier this frame may look wrong once).
            Log::warning("text: the glyph atlas is full; baking again from empty");
            clearPixels();
            if (!place(g)) return nullptr;
        }
        for (int y = 0; y < g.h; ++y)
            std::memcpy(&pixels[static_cast<size_t>(g.y + y) * kSize + static_cast<size_t>(g.x)],
                        bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch, static_cast<size_t>(g.w));
        ++version;
        return &glyphs.emplace(key, g).first->second;
    }

    /// Finds room for the glyph on the current shelf or a new one below it.
    bool place(Glyph& g) {
        const int w = g.w + 2 * kPad, h = g.h + 2 * kPad;
        if (w > kSize) return false;
        if (shelfX + w > kSize) {
            shelfY += shelfHeight;
            shelfX = shelfHeight = 0;
        }
        if (shelfY + h > kSize - kSolidRows) return false;
        g.x = shelfX + kPad;
        g.y = shelfY + kPad;
        shelfX += w;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

FontAtlas& FontAtlas::instance() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}
FontAtlas::~FontAtlas() = default;

const std::vector<uint8_t>& FontAtlas::pixels() const { return impl_->pixels; }
uint64_t FontAtlas::version() const { return impl_->version; }

glm::vec2 FontAtlas::solidUv() const {
    return glm::vec2(kSolidRows * 0.5f, kSize - kSolidRows * 0.5f) / static_cast<float>(kSize);
}

bool FontAtlas::available(FontStyle style) { return impl_->face(style) != nullptr; }

float FontAtlas::lineHeight(FontStyle style, float size) {
    Impl::Face* f = impl_->face(style);
    return f ? static_cast<float>(f->ascent - f->descent + f->lineGap) * f->scale(size) : 0.0f;
}

float FontAtlas::ascent(FontStyle style, float size) {
    Impl::Face* f = impl_->face(style);
    return f ? static_cast<float>(f->ascent) * f->scale(size) : 0.0f;
}

std::vector<TextLine> FontAtlas::layoutLines(std::string_view s, FontStyle style, float size, float wrapWidth) {
    std::vector<TextLine> lines;
    Impl::Face* f = impl_->face(style);
    if (!f || s.empty()) return lines;
    for (size_t begin = 0; begin <= s.size();) {
        const size_t newline = std::min(s.find('\n', begin), s.size());
        // One paragraph, shaped whole; it breaks at its spaces when it grows wider than the wrap width.
        const std::vector<Shaped> shaped = impl_->shape(*f, s.substr(begin, newline - begin), size);
        TextLine line{begin, begin, 0};
        float width = 0, widthAtSpace = 0, afterSpace = 0;
        size_t lastSpace = std::string_view::npos;
        for (const Shaped& g : shaped) {
            const size_t at = begin + g.cluster;
            if (s[at] == ' ') {
                lastSpace = at;
                widthAtSpace = width;
                afterSpace = -g.advance;  // the space itself ends the line, so it does not count on the next
            } else if (wrapWidth > 0 && width + g.advance > wrapWidth && lastSpace != std::string_view::npos) {
                lines.push_back({line.begin, lastSpace, widthAtSpace});
                line = {lastSpace + 1, lastSpace + 1, 0};
                width = width - widthAtSpace + afterSpace;
                lastSpace = std::string_view::npos;
            }
            width += g.advance;
        }
        line.end = newline;
        line.width = width;
        lines.push_back(line);
        begin = newline + 1;
    }
    return lines;
}

glm::vec2 FontAtlas::measure(std::string_view s, FontStyle style, float size, float wrapWidth) {
    const auto lines = layoutLines(s, style, size, wrapWidth);
    float w = 0;
    for (const TextLine& l : lines) w = std::max(w, l.width);
    return {w, static_cast<float>(lines.size()) * lineHeight(style, size)};
}

void FontAtlas::lineQuads(std::string_view s, FontStyle style, float size, glm::vec2 pen, std::vector<GlyphQuad>& out) {
    Impl::Face* f = impl_->face(style);
    if (!f) return;
    const int baked = bakeSizeFor(size);
    const float k = size / static_cast<float>(baked);
    const float texel = 1.0f / static_cast<float>(kSize);
    float x = 0;
    for (const Shaped& g : impl_->shape(*f, s, size)) {
        if (const Impl::Glyph* gl = impl_->glyph(style, *f, baked, g.glyph); gl && gl->w > 0 && gl->h > 0) {
            const glm::vec2 p0 =
                pen + glm::vec2(x + g.dx + static_cast<float>(gl->left) * k, -g.dy - static_cast<float>(gl->top) * k);
            const glm::vec2 p1 = p0 + glm::vec2(static_cast<float>(gl->w), static_cast<float>(gl->h)) * k;
            const glm::vec2 uv0 = glm::vec2(static_cast<float>(gl->x), static_cast<float>(gl->y)) * texel;
            const glm::vec2 uv1 = uv0 + glm::vec2(static_cast<float>(gl->w), static_cast<float>(gl->h)) * texel;
            out.push_back({p0, p1, uv0, uv1});
        }
        x += g.advance;
    }
}

uint32_t nextCodepoint(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t c = byte(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || s.size() - i <= static_cast<size_t>(extra)) {  // bad lead byte or cut short
        ++i;
        return '?';
    }
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return '?';
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += 1 + extra;
    return cp;
}

}  // namespace engine::render
