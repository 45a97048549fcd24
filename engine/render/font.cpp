// The glyph atlas: stb_truetype bakes DejaVu glyphs into one coverage texture, a fixed set of sizes at a time.
#include "engine/render/font.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include "engine/core/log.h"

namespace engine::render {

namespace {
constexpr const char* kFontFiles[2] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                       "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr int kFirstChar = 32, kCharCount = 95;  // printable ASCII; anything else draws as '?'
// Baked sizes: text is drawn from the smallest one not below the wanted size, scaled down.
constexpr std::array<int, 9> kBakeSizes{10, 14, 18, 24, 32, 48, 64, 96, 128};
constexpr int kSolidRows = 4;  // a white block under the packed area for untextured shapes

uint32_t drawable(uint32_t cp) { return cp >= kFirstChar && cp < kFirstChar + kCharCount ? cp : '?'; }
}  // namespace

struct FontAtlas::Impl {
    struct Face {
        bool tried = false, ok = false;
        std::vector<unsigned char> data;
        stbtt_fontinfo info{};
        int ascent = 0, descent = 0, lineGap = 0;
    };
    struct Baked {
        FontStyle style;
        int size;
        std::array<stbtt_packedchar, kCharCount> chars;
    };
    std::vector<uint8_t> pixels = std::vector<uint8_t>(static_cast<size_t>(kSize) * kSize, 0);
    uint64_t version = 1;
    stbtt_pack_context pack{};
    bool packing = false;
    Face faces[2];
    std::vector<Baked> baked;

    Impl() { clearPixels(); }

    /// An empty atlas but for the solid block.
    void clearPixels() {
        std::fill(pixels.begin(), pixels.end(), 0);
        for (int y = kSize - kSolidRows; y < kSize; ++y)
            std::memset(&pixels[static_cast<size_t>(y) * kSize], 255, kSolidRows);
    }

    void startPacking() {
        if (packing) stbtt_PackEnd(&pack);
        clearPixels();
        stbtt_PackBegin(&pack, pixels.data(), kSize, kSize - kSolidRows, kSize, 1, nullptr);
        packing = true;
        baked.clear();
        ++version;
    }

    Face* face(FontStyle style) {
        Face& f = faces[static_cast<int>(style)];
        if (f.tried) return f.ok ? &f : nullptr;
        f.tried = true;
        const char* path = kFontFiles[static_cast<int>(style)];
        std::ifstream in(path, std::ios::binary);
        f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (f.data.empty() || !stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
            Log::error(std::string("text: cannot read the font ") + path +
                       " (it comes with the fonts-dejavu-core package); text in this style is not drawn");
            return nullptr;
        }
        stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
        f.ok = true;
        return &f;
    }

    const Baked* bake(FontStyle style, float size) {
        Face* f = face(style);
        if (!f) return nullptr;
        int want = kBakeSizes.back();
        for (int s : kBakeSizes)
            if (s >= size) {
                want = s;
                break;
            }
        for (const Baked& b : baked)
            if (b.style == style && b.size == want) return &b;
        if (!packing) startPacking();
        Baked b{style, want, {}};
        if (!stbtt_PackFontRange(&pack, f->data.data(), 0, static_cast<float>(want), kFirstChar, kCharCount, b.chars.data())) {
            // Full: start over with only what is asked for now (texts laid out earlier this frame may look wrong once).
            Log::warning("text: the glyph atlas is full; baking again from empty");
            startPacking();
            if (!stbtt_PackFontRange(&pack, f->data.data(), 0, static_cast<float>(want), kFirstChar, kCharCount,
                                     b.chars.data()))
                return nullptr;
        }
        ++version;
        baked.push_back(b);
        return &baked.back();
    }

    float scale(Face& f, float size) const { return stbtt_ScaleForPixelHeight(&f.info, size); }
    float advance(Face& f, uint32_t cp, float size) const {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&f.info, static_cast<int>(drawable(cp)), &adv, &lsb);
        return adv * scale(f, size);
    }
};

FontAtlas& FontAtlas::instance() {
    static FontAtlas atlas;
    return atlas;
}

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()) {}

FontAtlas::~FontAtlas() {
    if (impl_->packing) stbtt_PackEnd(&impl_->pack);
}

const std::vector<uint8_t>& FontAtlas::pixels() const { return impl_->pixels; }
uint64_t FontAtlas::version() const { return impl_->version; }

glm::vec2 FontAtlas::solidUv() const {
    return glm::vec2(kSolidRows * 0.5f, kSize - kSolidRows * 0.5f) / static_cast<float>(kSize);
}

bool FontAtlas::available(FontStyle style) { return impl_->face(style) != nullptr; }

float FontAtlas::lineHeight(FontStyle style, float size) {
    Impl::Face* f = impl_->face(style);
    return f ? (f->ascent - f->descent + f->lineGap) * impl_->scale(*f, size) : 0.0f;
}

float FontAtlas::ascent(FontStyle style, float size) {
    Impl::Face* f = impl_->face(style);
    return f ? f->ascent * impl_->scale(*f, size) : 0.0f;
}

std::vector<TextLine> FontAtlas::layoutLines(std::string_view s, FontStyle style, float size, float wrapWidth) {
    std::vector<TextLine> lines;
    Impl::Face* f = impl_->face(style);
    if (!f || s.empty()) return lines;
    TextLine line;
    float width = 0;
    size_t lastSpace = std::string_view::npos;  // a break point in the current line
    float widthAtSpace = 0;
    for (size_t i = 0; i <= s.size();) {
        if (i == s.size() || s[i] == '\n') {
            line.end = i;
            line.width = width;
            lines.push_back(line);
            line = {i + 1, i + 1, 0};
            width = 0;
            lastSpace = std::string_view::npos;
            ++i;
            continue;
        }
        const size_t at = i;
        const uint32_t cp = nextCodepoint(s, i);
        const float w = impl_->advance(*f, cp, size);
        if (cp == ' ') {
            lastSpace = at;
            widthAtSpace = width;
        } else if (wrapWidth > 0 && width + w > wrapWidth && lastSpace != std::string_view::npos) {
            // Break at the last space: the next line starts after it, with what followed it so far.
            lines.push_back({line.begin, lastSpace, widthAtSpace});
            line = {lastSpace + 1, lastSpace + 1, 0};
            width = 0;
            for (size_t j = lastSpace + 1; j < at;) width += impl_->advance(*f, nextCodepoint(s, j), size);
            lastSpace = std::string_view::npos;
        }
        width += w;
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
    const Impl::Baked* b = impl_->bake(style, size);
    if (!b) return;
    const float k = size / static_cast<float>(b->size);
    float x = 0, y = 0;  // in baked pixels from the pen
    for (size_t i = 0; i < s.size();) {
        const uint32_t cp = drawable(nextCodepoint(s, i));
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(b->chars.data(), kSize, kSize, static_cast<int>(cp) - kFirstChar, &x, &y, &q, 0);
        if (cp == ' ') continue;
        out.push_back({pen + glm::vec2(q.x0, q.y0) * k, pen + glm::vec2(q.x1, q.y1) * k, {q.s0, q.t0}, {q.s1, q.t1}});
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
