// The UI on the 2D layer: what each image, text and key cap puts where, in which order, at any screen size.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_check.h"
#include "engine/render/draw2d.h"
#include "engine/ui/button.h"
#include "engine/ui/icons.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/paint.h"
#include "engine/ui/text.h"
#include "support/ui_scene.h"

using namespace engine;
using testui::Place;
using testui::UiScene;

namespace {

// Starts inside out, so the first vertex merged through std::min and std::max sets all four sides.
// A box that took no vertex keeps x0 at 1e9 and x1 at -1e9, which is what empty() tests; one made
// from a single vertex has x0 == x1 and is not empty.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    bool empty() const { return x0 > x1; }
};

// Rounds to the nearest byte so that a float colour can be compared exactly with a vertex colour:
// 0.96 gives 244.8 and becomes 245, where a plain cast would cut it to 244.
glm::u8vec4 bytes(const glm::vec4& c) { return glm::u8vec4(glm::round(c * 255.0f)); }

/// Bounds of the opaque vertices of one colour, and the index of its first vertex (drawing order).
Box boundsOf(const render::DrawList2D& d, const glm::vec4& colour, size_t* first = nullptr) {
    Box b;
    const glm::u8vec4 want = bytes(colour);
    for (size_t i = 0; i < d.vertices().size(); ++i) {
        const auto& v = d.vertices()[i];
        // All four channels must match, so a vertex of the same hue with another alpha does not
        // widen the box.
        if (v.color != want) continue;
        // Must come before the merge below, because b.empty() is what tells that no vertex has
        // matched yet. Without a match *first keeps the caller's value.
        if (first && b.empty()) *first = i;
        b.x0 = std::min(b.x0, v.position.x), b.y0 = std::min(b.y0, v.position.y);
        b.x1 = std::max(b.x1, v.position.x), b.y1 = std::max(b.y1, v.position.y);
    }
    return b;
}

// Each side may be off by up to one pixel.
void expectBox(const Box& b, const Box& e) {
    EXPECT_NEAR(b.x0, e.x0, 1.0f);
    EXPECT_NEAR(b.y0, e.y0, 1.0f);
    EXPECT_NEAR(b.x1, e.x1, 1.0f);
    EXPECT_NEAR(b.y1, e.y1, 1.0f);
}

// The argument is not read: what gets painted is whichever scene is active, at the current input
// screen size. Each call builds a new list, so a test can change an object and paint again.
render::DrawList2D painted(const UiScene&) {
    render::DrawList2D d(Input::screenSize());
    ui::paint(*SceneManager::active(), d);
    return d;
}

// boundsOf looks for exact colours, so kCapFace has to stay equal to the face colour the key cap
// painter uses; otherwise the tests below would find no cap at all.
const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kCapFace{0.96f, 0.96f, 0.93f, 0.95f};

// 200 x 100 in the middle of a 1280 x 720 canvas: screen x 540..740, y 310..410.
const Place kMiddle{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}};

// The image spans 540..740 by 310..410, so a quarter is 50 px across or 25 px down: LeftToRight
// ends at x 590, RightToLeft starts at 690, and BottomToTop starts at y 385.
struct FillCase {
    const char* direction;
    Box expected;  // a quarter of the image
};

class ImageFillTest : public testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, TheFillGrowsFromItsDirection) {
    UiScene ui;
    auto& image = ui.add("Bar", kMiddle).addComponent<ui::Image>();
    image.color = kRed;
    image.fillDirection = GetParam().direction;
    image.setFillAmount(0.25f);
    ui.go();
    expectBox(boundsOf(painted(ui), kRed), GetParam().expected);
}

// The last argument names each instance after its direction. Google Test wants these names unique
// and made of letters, digits or underscores, so a second case for the same direction would need
// another naming.
INSTANTIATE_TEST_SUITE_P(Directions, ImageFillTest,
                         testing::Values(FillCase{"LeftToRight", {540, 310, 590, 410}},
                                         FillCase{"RightToLeft", {690, 310, 740, 410}},
                                         FillCase{"BottomToTop", {540, 385, 740, 410}},
                                         FillCase{"TopToBottom", {540, 310, 740, 335}}),
                         [](const auto& info) { return std::string(info.param.direction); });

TEST(UiPaint, LayoutScalesWithTheScreenAndHiddenThingsDrawNothing) {
    UiScene ui({2560, 1440});  // twice the reference resolution
    auto& shown = ui.add("Shown", kMiddle);
    shown.addComponent<ui::Image>().color = kRed;
    auto& hidden = ui.add("Hidden", kMiddle);
    hidden.addComponent<ui::Image>().color = kBlue;
    hidden.setActive(false);
    auto& clear = ui.add("Clear", kMiddle).addComponent<ui::Image>();
    clear.color = {0, 1, 0, 0};  // a touch area only
    ui.go();
    const auto d = painted(ui);
    // kMiddle's 540..740 by 310..410, with each coordinate doubled.
    expectBox(boundsOf(d, kRed), {1080, 620, 1480, 820});
    EXPECT_TRUE(boundsOf(d, kBlue).empty());
    // The search colour has alpha 0 as well, so even invisible vertices submitted for this image
    // would be found. The image must add none.
    EXPECT_TRUE(boundsOf(d, clear.color).empty());
}

TEST(UiPaint, TextIsDrawnInItsRectangleAtItsScaledSize) {
    // The checks below measure glyph bounds, so without the font the test is skipped rather than
    // failed.
    if (!render::FontAtlas::instance().available(render::FontStyle::Regular)) GTEST_SKIP() << "no DejaVu font";
    const glm::vec4 ink{0.1f, 0.2f, 0.3f, 1};
    for (float scale : {1.0f, 2.0f}) {
        // Width and height grow together, so the canvas scale equals this factor whether it is
        // matched by width or by height.
        UiScene ui({1280 * scale, 720 * scale});
        auto& text = ui.add("Label", kMiddle).addComponent<ui::Text>();
        text.text = "Level 3";
        text.fontSize = 20;
        text.color = ink;
        text.alignment = "LowerRight";
        ui.go();
        const Box b = boundsOf(painted(ui), ink);
        ASSERT_FALSE(b.empty());
        // Lower right: the glyphs end at the rectangle's right and bottom edges, at about the font's height.
        EXPECT_NEAR(b.x1, 740 * scale, 3 * scale);
        // At scale 2 the text must end no lower than y 821, start below y 772 (820 - 48) and start
        // right of x 1080. That leaves room for one line of the 40 px font, not for text spread
        // over the rectangle.
        EXPECT_LE(b.y1, 410 * scale + 1);
        EXPECT_GT(b.y0, 410 * scale - 24 * scale);
        EXPECT_GT(b.x0, 540 * scale);
    }
}

TEST(UiPaint, AKeyCapShowsOverItsControlAndUnderWhatIsDrawnLater) {
    UiScene ui;
    auto& brake = ui.add("Brake", kMiddle);
    brake.addComponent<ui::Button>();
    brake.addComponent<ui::KeyBinding>().key = "space";
    // A child of the button, so it is drawn after the button itself. The cap has to wait for the
    // children too, or the icon would cover it.
    auto& icon = ui.add("Icon", {}, &brake);
    icon.addComponent<ui::Image>().color = kRed;
    auto& dialog = ui.add("Dialog", kMiddle);
    dialog.addComponent<ui::Image>().color = kBlue;
    ui.go();
    size_t iconAt = 0, capAt = 0, dialogAt = 0;
    // All three lookups use this one list, since vertex indices can be compared as drawing order
    // only within the same list.
    const auto d = painted(ui);
    boundsOf(d, kRed, &iconAt);
    const Box cap = boundsOf(d, kCapFace, &capAt);
    boundsOf(d, kBlue, &dialogAt);
    ASSERT_FALSE(cap.empty());
    EXPECT_LT(iconAt, capAt);
    EXPECT_LT(capAt, dialogAt);
    // On the upper-right corner of the button (740, 310).
    EXPECT_LT(cap.x0, 740);
    EXPECT_GT(cap.x1, 740);
    // Together the four checks put the corner strictly inside the cap, which therefore reaches out
    // of the button on both sides.
    EXPECT_LT(cap.y0, 310);
    EXPECT_GT(cap.y1, 310);
}

TEST(UiPaint, ControlsThatTakeNoInputShowNoKey) {
    UiScene ui;
    auto& horn = ui.add("Horn", kMiddle);
    horn.addComponent<ui::Button>().interactable = false;
    horn.addComponent<ui::KeyBinding>().key = "h";
    ui.go();
    EXPECT_TRUE(boundsOf(painted(ui), kCapFace).empty());
    // Changed after go() and painted again without a frame in between: the painter reads the flag
    // at each paint.
    horn.getComponent<ui::Button>()->interactable = true;
    EXPECT_FALSE(boundsOf(painted(ui), kCapFace).empty());
}

TEST(UiPaint, ObjectPaintersDrawInTheUiOrder) {
    UiScene ui;
    // Has no Image, so the only red on the layer comes from the painter registered below.
    ui.add("Map", kMiddle);
    ui.add("Dialog", kMiddle).addComponent<ui::Image>().color = kBlue;
    ui.go();
    // The painter is called with each object in turn and has to pick its own by name.
    const int id = ui::addObjectPainter([](const Object& o, render::DrawList2D& d) {
        if (o.name() == "Map") d.rect({0, 0, 10, 10}, kRed);
    });
    size_t mapAt = 0, dialogAt = 0;
    const auto d = painted(ui);
    // Removed before the first ASSERT, which leaves the test at once when it fails and would
    // otherwise keep the painter registered for the tests that follow.
    ui::removeObjectPainter(id);
    ASSERT_FALSE(boundsOf(d, kRed, &mapAt).empty());
    boundsOf(d, kBlue, &dialogAt);
    EXPECT_LT(mapAt, dialogAt);
    EXPECT_TRUE(boundsOf(painted(ui), kRed).empty());
}

TEST(UiPaint, KeyCapLabels) {
    // Space, F9, H and Pageup are the key's name with its first letter raised; escape is shortened
    // instead, and the two arrow keys listed have an empty label.
    const std::pair<const char*, const char*> cases[] = {{"space", "Space"},  {"escape", "Esc"}, {"f9", "F9"},
                                                         {"h", "H"},          {"up", ""},        {"left", ""},
                                                         {"pageup", "Pageup"}};
    for (auto& [key, label] : cases) EXPECT_EQ(ui::keyCapLabel(key), label) << key;
}

TEST(UiPaint, AnImageNamingAnUnknownShapeIsASceneProblem) {
    UiScene ui;
    auto& image = ui.add("Icon", kMiddle).addComponent<ui::Image>();
    for (const char* sprite : {"", "circle", "rounded", "triangle_left", "diamond"}) {
        image.sprite = sprite;
        // A fresh check for each sprite, so a problem is counted against the name that caused it.
        SceneCheck check;
        image.validate(check);
        EXPECT_TRUE(check.problems().empty()) << sprite;
    }
    image.sprite = "star";
    SceneCheck check;
    image.validate(check);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_EQ(check.problems()[0].field, "sprite");
    // Only the start of the list of shapes is compared, so the names after circle can change
    // without touching this test.
    EXPECT_NE(check.problems()[0].message.find("\"star\"; expected empty (a rectangle) or one of rounded, circle"),
              std::string::npos);
}

TEST(UiPaint, EveryIconDrawsInsideTheSquareOfItsRectangleInItsColour) {
    // The names in the message list and the drawn icons are the same set.
    std::string names = ui::iconNames();
    size_t count = 0;
    // Splits at ", ". For the last name find() returns npos, which std::min turns into the length,
    // and at then passes the end: "ab, cd" gives end 2 and at 4, then end 6 and at 8, which stops
    // the loop.
    for (size_t at = 0; at < names.size();) {
        const size_t end = std::min(names.find(", ", at), names.size());
        const std::string name = names.substr(at, end - at);
        at = end + 2;
        ++count;
        SCOPED_TRACE(name);
        EXPECT_TRUE(ui::knownIcon(name));
        render::DrawList2D list({1280, 720});
        // A wide rectangle: the icon keeps its shape in the 60 x 60 square in the middle.
        ASSERT_TRUE(ui::drawIcon(list, name, {100, 200, 200, 60}, {1, 0.5f, 0, 1}));
        ASSERT_FALSE(list.empty());
        // One vertex in the icon's colour is enough, as an icon may use other colours or alphas
        // too. The 0.5 green arrives as byte 128.
        bool coloured = false;
        for (const auto& v : list.vertices()) {
            EXPECT_GE(v.position.x, 170 - 1.5f);
            EXPECT_LE(v.position.x, 230 + 1.5f);
            EXPECT_GE(v.position.y, 200 - 1.5f);
            EXPECT_LE(v.position.y, 260 + 1.5f);
            coloured = coloured || (v.color.r == 255 && v.color.g == 128 && v.color.b == 0);
        }
        EXPECT_TRUE(coloured);
    }
    // Pins the size of the set, so adding or removing an icon means changing this number.
    EXPECT_EQ(count, 14u);
    render::DrawList2D list({1280, 720});
    EXPECT_FALSE(ui::drawIcon(list, "icon_star", {0, 0, 10, 10}, {1, 1, 1, 1}));
}

}  // namespace
