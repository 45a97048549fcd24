// UI layout: canvas scaling, anchors, pivots and parent rectangles, and touches landing where the layout says.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "support/ui_scene.h"
#include "ui_probe.h"

using namespace engine;
using engine::ui::Rect;
using testui::Place;
using testui::UiScene;

namespace {

struct ScaleCase {
    glm::vec2 screen;
    float match;
    float scale;
    const char* mode = "MatchWidthOrHeight";
};

TEST(UiCanvas, ScalesFromTheReferenceResolutionByWidthHeightBlendOrToFit) {
    const ScaleCase cases[] = {
        {{2560, 720}, 0, 2},
        {{2560, 720}, 1, 1},
        {{2560, 720}, 0.5f, std::sqrt(2.0f)},
        {{640, 360}, 0, 0.5f},
        {{640, 360}, 1, 0.5f},
        {{1280, 720}, 0.3f, 1},
        // Expand: the smaller scale, whatever the match, so the whole 1280 x 720 fits (portrait: the width rules).
        {{2560, 1080}, 0, 1.5f, "Expand"},
        {{800, 1280}, 1, 0.625f, "Expand"},
        {{1920, 1080}, 0.5f, 1.5f, "Expand"},
    };
    for (const auto& c : cases) {
        ui::Canvas canvas;
        canvas.matchWidthOrHeight = c.match;
        canvas.screenMatchMode = c.mode;
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match << " " << c.mode;
    }
}

TEST(UiCanvas, AnExpandCanvasFollowsTheDensityAndThePlayersScaleButNeverOutgrowsTheScreen) {
    struct Case {
        glm::vec2 screen;
        float density;  // 0: unknown (headless)
        float user;
        float scale;
    };
    const Case cases[] = {
        {{1920, 1080}, 0, 1, 1.5f},        // unknown density: the reference fits, as before
        {{1920, 1080}, 0, 0.75f, 1.125f},  // and the player's scale shrinks it
        {{1920, 1080}, 0, 1.3f, 1.5f},     // but never beyond the fit
        {{1920, 1080}, 1, 1, 1},           // a desktop display at 96 dpi: the designed size, the corners move apart
        {{1920, 1080}, 1, 1.3f, 1.3f},
        {{2560, 1440}, 2, 1, 2},      // a dense laptop panel: twice the pixels for the same size
        {{800, 1280}, 3, 1, 0.625f},  // a phone: fitting the width wins over its density
        {{1280, 720}, 1, 9, 1},       // a scale outside 0.5..2 is held inside it
        {{1280, 720}, 1, 0.1f, 0.5f},
    };
    for (const auto& c : cases) {
        ui::Canvas::setDensityScale(c.density);
        ui::Canvas::setUserScale(c.user);
        ui::Canvas canvas;
        canvas.screenMatchMode = "Expand";
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " density " << c.density << " user " << c.user;
        canvas.screenMatchMode = "MatchWidthOrHeight";  // a stretched canvas stays as it was
        EXPECT_NEAR(canvas.scaleFactor(c.screen), c.screen.x / 1280, 1e-5f);
    }
    ui::Canvas::resetScales();
}

// Four placements that do not overlap: centred, near the lower-left corner, in the upper-right corner, and a
// bottom bar stretched across the width.
const Place kCentre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}};
const Place kLowerLeft{{0, 0}, {0, 0}, {0, 0}, {20, 130}, {200, 100}};
const Place kUpperRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}};
const Place kBottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80}};

struct ScreenCase {
    glm::vec2 screen;
    Rect centre, lowerLeft, upperRight, bottomBar;  // expected, px, origin top-left
};

const ScreenCase kScreens[] = {
    {{1280, 720}, {{590, 335}, {100, 50}}, {{20, 490}, {200, 100}}, {{1220, 10}, {50, 50}}, {{20, 640}, {1240, 80}}},
    // Scale 1.5: every rectangle grows with the screen.
    {{1920, 1080},
     {{885, 502.5f}, {150, 75}},
     {{30, 735}, {300, 150}},
     {{1830, 15}, {75, 75}},
     {{30, 960}, {1860, 120}}},
    // Taller screen, width matched: scale 1, the canvas gains height; corners follow their anchors.
    {{1280, 960}, {{590, 455}, {100, 50}}, {{20, 730}, {200, 100}}, {{1220, 10}, {50, 50}}, {{20, 880}, {1240, 80}}},
};

void expectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.min.x, want.min.x, 1e-3f) << what;
    EXPECT_NEAR(got.min.y, want.min.y, 1e-3f) << what;
    EXPECT_NEAR(got.size.x, want.size.x, 1e-3f) << what;
    EXPECT_NEAR(got.size.y, want.size.y, 1e-3f) << what;
}

TEST(UiLayout, AnchorsAndPivotsPlaceRectanglesAndTouchesHitThemAtEveryScreenSize) {
    for (const ScreenCase& sc : kScreens) {
        SCOPED_TRACE(testing::Message() << sc.screen.x << "x" << sc.screen.y);
        UiScene ui(sc.screen);
        auto& probe = ui.canvas->addComponent<UiProbe>();
        const std::pair<const char*, const Place*> places[] = {
            {"Centre", &kCentre}, {"LowerLeft", &kLowerLeft}, {"UpperRight", &kUpperRight}, {"BottomBar", &kBottomBar}};
        for (auto [name, place] : places)
            ui.add(name, *place).addComponent<ui::Button>().onClick = {probe.bind("Say", std::string(name))};
        ui.go();

        const std::pair<const char*, Rect> expected[] = {{"Centre", sc.centre},
                                                         {"LowerLeft", sc.lowerLeft},
                                                         {"UpperRight", sc.upperRight},
                                                         {"BottomBar", sc.bottomBar}};
        for (auto [name, rect] : expected) {
            expectRect(ui::screenRect(*ui.scene->find(std::string("/Canvas/") + name)), rect, name);
            UiProbe::calls.clear();
            UiScene::tap(rect.centre());
            EXPECT_EQ(UiProbe::calls, std::vector<std::string>{std::string("Say:") + name});
            // Just past the lower-right corner lies none of them.
            UiProbe::calls.clear();
            UiScene::tap(rect.max() + glm::vec2(1, 1));
            EXPECT_TRUE(UiProbe::calls.empty()) << name;
        }
    }
}

TEST(UiLayout, ChildrenLayOutInTheirParentAndFollowItsScaleAboutItsPivot) {
    UiScene ui;
    Object& panel = ui.add("Panel", {{1, 0}, {1, 0}, {1, 0}, {-100, 100}, {400, 200}});
    Object& inner = ui.add("Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, &panel);
    Object& plain = ui.scene->createObject("NoRect", &inner);  // no RectTransform: fills its parent
    ui.go();
    expectRect(ui::screenRect(panel), {{780, 420}, {400, 200}}, "panel");
    expectRect(ui::screenRect(inner), {{790, 430}, {380, 180}}, "inner");
    expectRect(ui::screenRect(plain), {{790, 430}, {380, 180}}, "object without RectTransform");
    // A pressed look: the panel shrinks to half about its lower-right pivot, taking the child along.
    panel.transform().localScale = {0.5f, 0.5f, 1};
    expectRect(ui::screenRect(inner), {{985, 525}, {190, 90}}, "inner of the scaled panel");
    EXPECT_EQ(ui::pixelsPerUnit(inner), glm::vec2(0.5f, 0.5f));
}

TEST(UiLayout, AnImageFillShowsItsFractionFromTheStartSide) {
    const std::pair<const char*, Rect> cases[] = {
        {"LeftToRight", {{590, 310}, {25, 100}}},
        {"RightToLeft", {{665, 310}, {25, 100}}},
        {"TopToBottom", {{590, 310}, {100, 25}}},
        {"BottomToTop", {{590, 385}, {100, 25}}},
    };
    for (auto [direction, want] : cases) {
        UiScene ui;
        auto& image = ui.add("Bar").addComponent<ui::Image>();
        image.fillDirection = direction;
        image.setFillAmount(0.25f);
        ui.go();
        expectRect(image.filledRect(), want, direction);
    }
}

TEST(UiLayout, ObjectsUnderNoCanvasHaveNoPlaceOnTheScreen) {
    UiScene ui;
    Object& loose = ui.scene->createObject("Loose");
    loose.addComponent<ui::RectTransform>();
    ui.go();
    EXPECT_TRUE(ui::screenRect(loose).empty());
    EXPECT_EQ(ui::canvasOf(loose), nullptr);
}

}  // namespace
