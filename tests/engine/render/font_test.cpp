// Text beyond ASCII: letters of other languages get their own glyphs (not the '?' of a missing one), and a
// letter written with a combining accent is shaped into the same accented glyph as the letter written whole.
#include "engine/render/font.h"

#include <gtest/gtest.h>

using namespace engine::render;

namespace {

std::vector<GlyphQuad> quads(std::string_view text) {
    std::vector<GlyphQuad> out;
    FontAtlas::instance().lineQuads(text, FontStyle::Regular, 24, {0, 0}, out);
    return out;
}

bool sameGlyph(const GlyphQuad& a, const GlyphQuad& b) { return a.uv0 == b.uv0 && a.uv1 == b.uv1; }

TEST(FontTest, NamesInAnyLanguageGetTheirOwnGlyphsAndAccentsAreShaped) {
    if (!FontAtlas::instance().available(FontStyle::Regular))
        GTEST_SKIP() << "DejaVu fonts are missing (fonts-dejavu-core)";
    const GlyphQuad question = quads("?").at(0);
    for (const char* letter : {"ß", "é", "Ж", "λ", "ğ"}) {
        SCOPED_TRACE(letter);
        const auto q = quads(letter);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_FALSE(sameGlyph(q[0], question));
    }
    const auto whole = quads("Café"), combined = quads("Cafe\xCC\x81");  // e + combining acute accent
    ASSERT_EQ(whole.size(), 4u);
    ASSERT_EQ(combined.size(), 4u);
    EXPECT_TRUE(sameGlyph(whole[3], combined[3]));
    // Bad bytes still read as '?'.
    const auto bad = quads("a\xFF");
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_TRUE(sameGlyph(bad[1], question));
    EXPECT_GT(FontAtlas::instance().measure("Grüße aus Köln", FontStyle::Regular, 24).x,
              FontAtlas::instance().measure("Gre aus Kln", FontStyle::Regular, 24).x);
}

}  // namespace
