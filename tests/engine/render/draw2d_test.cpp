// The 2D layer without GL: which pixels a filled, rounded or turned rectangle covers, text measuring, wrapping
// and alignment, UTF-8 reading and the painters' order.
#include "engine/render/draw2d.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine::render;

namespace {
/// Bounds of the fully opaque vertices (the smoothing ring's outer edge is transparent).
struct Box {
    // Starts inside out so that the first vertex sets all four sides. If no opaque vertex is found
    // the box stays that way and fails the comparison with any real rectangle.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box opaqueBounds(const DrawList2D& d) {
    Box b;
    for (const Vertex2D& v : d.vertices())
        if (v.color.a == 255) {
            b.x0 = std::min(b.x0, v.position.x);
            b.y0 = std::min(b.y0, v.position.y);
            b.x1 = std::max(b.x1, v.position.x);
            b.y1 = std::max(b.y1, v.position.y);
        }
    return b;
}

// Tests that need glyphs skip themselves when this is false, so a machine without the fonts does
// not report failures.
bool fontsPresent() { return FontAtlas::instance().available(FontStyle::Regular); }
}  // namespace

struct FillCase {
    const char* name;
    RectStyle style;
    Box expected;  // of a 100 x 50 rectangle at (10, 20); half a pixel in from the edges by the smoothing
};

class FillTest : public testing::TestWithParam<FillCase> {};

// The tolerance of 0.6 leaves room for the half pixel that smoothing takes off each edge, and
// little more.
TEST_P(FillTest, CoversTheFilledPartOnly) {
    DrawList2D d({1280, 720});
    d.rect({10, 20, 100, 50}, {1, 0, 0, 1}, GetParam().style);
    ASSERT_FALSE(d.empty());
    const Box b = opaqueBounds(d), e = GetParam().expected;
    EXPECT_NEAR(b.x0, e.x0, 0.6f);
    EXPECT_NEAR(b.y0, e.y0, 0.6f);
    EXPECT_NEAR(b.x1, e.x1, 0.6f);
    EXPECT_NEAR(b.y1, e.y1, 0.6f);
}

// y grows downwards, so filling 0.4 of 50 from the bottom covers 50 to 70. Radial fills start at
// the top of the centre (60, 45) and run clockwise, so a quarter covers the upper right;
// fillFromEnd runs them the other way. Turning by 90 degrees happens about the centre: 100 x 50
// becomes 50 x 100, from 35 to 85 across and -5 to 95 down.
INSTANTIATE_TEST_SUITE_P(
    Fills, FillTest,
    testing::Values(FillCase{"Full", {}, {10, 20, 110, 70}},
                    FillCase{"FromLeft", {.fillAmount = 0.25f}, {10, 20, 35, 70}},
                    FillCase{"FromRight", {.fillAmount = 0.25f, .fillFromEnd = true}, {85, 20, 110, 70}},
                    FillCase{"FromBottom", {.fillAmount = 0.4f, .fillMethod = FillMethod::Vertical}, {10, 50, 110, 70}},
                    FillCase{"FromTop",
                             {.fillAmount = 0.4f, .fillMethod = FillMethod::Vertical, .fillFromEnd = true},
                             {10, 20, 110, 40}},
                    FillCase{
                        "RadialQuarter", {.fillAmount = 0.25f, .fillMethod = FillMethod::Radial}, {60, 20, 110, 45}},
                    FillCase{"RadialHalf", {.fillAmount = 0.5f, .fillMethod = FillMethod::Radial}, {60, 20, 110, 70}},
                    FillCase{"RadialHalfBackwards",
                             {.fillAmount = 0.5f, .fillMethod = FillMethod::Radial, .fillFromEnd = true},
                             {10, 20, 60, 70}},
                    FillCase{"TurnedQuarter", {.rotation = 90}, {35, -5, 85, 95}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Draw2DTest, RoundedCornersStayInsideTheirArcs) {
    DrawList2D d({1280, 720});
    d.rect({0, 0, 100, 100}, {1, 1, 1, 1}, {.cornerRadius = 20});
    for (const Vertex2D& v : d.vertices()) {
        if (v.color.a != 255) continue;
        // Near the top-left corner every point is within 20 px of the arc's centre (20, 20).
        if (v.position.x < 20 && v.position.y < 20) {
            // No tolerance is needed, because smoothing pulls the opaque edge inside the arc.
            EXPECT_LE(glm::distance(v.position, glm::vec2(20, 20)), 20.0f);
        }
    }
}

// All five calls go into one list, so a single check at the end covers them: no width, no fill,
// full transparency, a polygon of two points and an empty text.
TEST(Draw2DTest, NothingToDrawAddsNothing) {
    DrawList2D d({1280, 720});
    d.rect({0, 0, 0, 10}, {1, 1, 1, 1});
    d.rect({0, 0, 10, 10}, {1, 1, 1, 1}, {.fillAmount = 0});
    d.rect({0, 0, 10, 10}, {1, 1, 1, 0});
    d.polygon({{0, 0}, {1, 1}}, {1, 1, 1, 1});
    d.text("", {0, 0, 100, 20}, {});
    EXPECT_TRUE(d.empty());
}

TEST(Draw2DTest, TextMeasuresGrowWithSizeAndLengthAndWrapWithinTheWidth) {
    if (!fontsPresent()) GTEST_SKIP() << "DejaVu fonts are missing (fonts-dejavu-core)";
    const TextStyle small{.size = 16}, big{.size = 32};
    const glm::vec2 a = DrawList2D::measureText("Bus stop", small);
    EXPECT_GT(a.x, 30);
    // Doubling the size doubles the width, give or take half a pixel for rounding.
    EXPECT_NEAR(DrawList2D::measureText("Bus stop", big).x, 2 * a.x, 0.5f);
    EXPECT_GT(DrawList2D::measureText("Bus stop ahead", small).x, a.x);
    EXPECT_GT(DrawList2D::measureText("Bus", {.size = 16, .font = FontStyle::Bold}).x,
              DrawList2D::measureText("Bus", small).x);
    // A line break in the text counts even though wrapping is off, and each line adds the same
    // height.
    const glm::vec2 twoLines = DrawList2D::measureText("Bus\nstop", small);
    EXPECT_NEAR(twoLines.y, 2 * a.y, 1e-3f);

    const std::string sentence = "Drive the bus to the next station and open the door";
    const TextStyle wrapping{.size = 16, .wrap = true};
    // The sentence is far wider than 120, so it has to break into at least three lines, none of
    // them wider than the limit.
    const glm::vec2 wrapped = DrawList2D::measureText(sentence, wrapping, 120);
    EXPECT_LE(wrapped.x, 120);
    EXPECT_GE(wrapped.y, 3 * a.y);
    EXPECT_NEAR(DrawList2D::measureText(sentence, small, 120).y, a.y, 1e-3f) << "no wrapping unless asked";
}

struct AlignCase {
    HAlign h;
    VAlign v;
    // The centre of the glyphs is used, not their edge, so text aligned left does not give 0.
    float cx, cy;  // expected centre of the glyphs as a fraction of the box
};

class AlignTest : public testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, PlacesTheGlyphsInTheBox) {
    if (!fontsPresent()) GTEST_SKIP() << "DejaVu fonts are missing (fonts-dejavu-core)";
    DrawList2D d({1280, 720});
    const Rect2D box{100, 100, 400, 200};
    d.text("HUD", box, {.size = 24, .align = GetParam().h, .verticalAlign = GetParam().v});
    // Four vertices for each glyph; none are shared between neighbours.
    ASSERT_EQ(d.vertices().size(), 12u) << "three glyphs";
    Box b;
    for (const Vertex2D& v : d.vertices()) {
        b.x0 = std::min(b.x0, v.position.x), b.x1 = std::max(b.x1, v.position.x);
        b.y0 = std::min(b.y0, v.position.y), b.y1 = std::max(b.y1, v.position.y);
    }
    // Turns the centre into a fraction of the box: a centre at x = 300 gives (300 - 100) / 400 =
    // 0.5. The tolerance of 0.06 is 24 pixels across and 12 down.
    EXPECT_NEAR(((b.x0 + b.x1) / 2 - box.x) / box.width, GetParam().cx, 0.06f);
    EXPECT_NEAR(((b.y0 + b.y1) / 2 - box.y) / box.height, GetParam().cy, 0.06f);
    EXPECT_GE(b.x0, box.x - 1);
    EXPECT_LE(b.x1, box.x + box.width + 1);
}

// Left expects 0.06 because half the width of the word is about 24 of the 400 pixels.
INSTANTIATE_TEST_SUITE_P(Alignments, AlignTest,
                         testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0.06f, 0.07f},
                                         AlignCase{HAlign::Center, VAlign::Middle, 0.5f, 0.5f},
                                         AlignCase{HAlign::Right, VAlign::Bottom, 0.94f, 0.92f}));

TEST(Utf8Test, ReadsCodePointsAndTurnsBadBytesIntoQuestionMarks) {
    struct Case {
        std::string text;
        std::vector<uint32_t> expected;
    };
    // A bad byte costs one question mark and reading resumes at the very next byte. That is why
    // the cut-off sequence gives two marks and the bracket after a stray lead byte survives.
    const std::vector<Case> cases{
        {"Ab", {'A', 'b'}},
        {"\xC3\xA9", {0xE9}},              // é
        {"\xE2\x82\xAC!", {0x20AC, '!'}},  // €!
        {"\xF0\x9F\x9A\x8C", {0x1F68C}},   // a bus
        {"\xE2\x82", {'?', '?'}},          // cut short
        {"\xC3(", {'?', '('}},             // not a continuation byte
        {"\xFF", {'?'}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> got;
        // The loop has no step of its own: nextCodepoint moves i forward, and must do so on bad
        // bytes too or the loop would never end.
        for (size_t i = 0; i < c.text.size();) got.push_back(nextCodepoint(c.text, i));
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

// Order -1 runs first although it was added second; the two painters with order 5 keep the order
// in which they were added, giving 2, 1, 3.
TEST(OverlayTest, PaintersRunByOrderThenByAddingAndCanBeRemoved) {
    std::vector<int> calls;
    const int a = Overlay::addPainter(5, [&](DrawList2D&) { calls.push_back(1); });
    const int b = Overlay::addPainter(-1, [&](DrawList2D&) { calls.push_back(2); });
    const int c = Overlay::addPainter(5, [&](DrawList2D&) { calls.push_back(3); });
    DrawList2D d({100, 100});
    Overlay::paint(d);
    EXPECT_EQ(calls, (std::vector<int>{2, 1, 3}));
    Overlay::removePainter(a);
    calls.clear();
    Overlay::paint(d);
    EXPECT_EQ(calls, (std::vector<int>{2, 3}));
    // The painters hold a reference to the local list of calls and are registered globally, so
    // leaving one behind would let a later paint write to a list that no longer exists.
    Overlay::removePainter(b);
    Overlay::removePainter(c);
}
