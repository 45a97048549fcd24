// Sliders: grabbing and dragging set the value inside the range, every change reaches onValueChanged with the
// value, grab and release run their bindings; directions, fill and handle; the script's exact slide; keys.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_script.h"
#include "ui_stage.h"

using namespace engine;
using Kind = engine::PointerEvent::Kind;
using Calls = std::vector<std::string>;
using testui::Place;
using testui::UiScene;

namespace {

// Bindings and keys are added to the slider by each test before it calls ui.go().
struct SliderTest : testing::Test, Stage {
    /// A slider 300 x 40 at the screen's centre (x 490..790, y 340..380), range 0..10, left to right.
    ui::Slider& throttle() {
        auto& s = ui.add("Throttle", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 40}})
                      .addComponent<ui::Slider>();
        s.setMaxValue(10);
        // The true asks for the event's own value in place of a fixed argument, so each record
        // shows what the slider reported, such as "Amount:2".
        s.onValueChanged = {probe.bind("Amount", {}, true)};
        return s;
    }
};

TEST_F(SliderTest, GrabAndDragSetTheValueInsideTheRangeAndEveryChangeIsNotified) {
    auto& s = throttle();
    s.onPointerDown = {probe.bind("Say", std::string("grab"))};
    // Here the argument is fixed: the slider itself. Its value is read when the call happens, so
    // the record shows the value at release.
    s.onPointerUp = {probe.bind("TakeSlider", ComponentRef(&s))};
    ui.go();
    // The value is the share of the 300 px width: (550 - 490) / 300 is 0.2, or 2 of 10, and x 640
    // gives 0.5, or 5. The change in y plays no part.
    UiScene::touch(Kind::Down, {550, 360});
    UiScene::touch(Kind::Move, {640, 370});
    UiScene::touch(Kind::Move, {2000, 100});  // far past the end: the value stops at the maximum
    UiScene::touch(Kind::Move, {2100, 100});  // no change, no call
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:grab", "Amount:2", "Amount:5", "Amount:10"}));
    UiScene::touch(Kind::Up, {2100, 100});
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls.back(), "TakeSlider:10");
    EXPECT_EQ(s.value(), 10);
}

TEST_F(SliderTest, ValuesSetByCodeStayInsideTheRange) {
    auto& s = throttle();
    ui.go();
    // 12 is held to 10 and reported as such. Lowering the maximum to 4 then pulls the value down
    // and reports that too, while setValueWithoutNotify changes it silently, so just two calls are
    // recorded.
    s.setValue(12);
    s.setValue(10);  // unchanged: no call
    s.setMaxValue(4);
    s.setValueWithoutNotify(1);
    EXPECT_EQ(UiProbe::calls, (Calls{"Amount:10", "Amount:4"}));
    EXPECT_EQ(s.value(), 1);
    s.wholeNumbers = true;
    s.setValue(2.4f);
    EXPECT_EQ(s.value(), 2);
    // NaN compares false with both ends of the range, so a plain range check would let it through.
    // It is refused by itself: the value stays 2 and a diagnostic names the slider.
    s.setValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(s.value(), 2);
    EXPECT_NE(Log::diagnostics().back().find("/Canvas/Throttle Slider: a value that is not a number was refused"),
              std::string::npos);
}

struct DirectionCase {
    const char* direction;
    float value;                 // of a press a quarter in from the left and a quarter down from the top
    glm::vec2 fillMin, fillMax;  // the fill's anchors then
    glm::vec2 handle;            // the handle's anchor then
};

TEST(UiSliderDirection, PressesReadTheValueAlongTheDirectionAndFillAndHandleShowIt) {
    // Screen y runs down but anchor y runs up, so a press a quarter down from the top is at anchor
    // height 0.75. BottomToTop therefore reads 0.75 and fills 0..0.75; TopToBottom reads 0.25 and
    // fills 0.75..1. The handle sits at the press in every case.
    const DirectionCase cases[] = {
        {"LeftToRight", 0.25f, {0, 0}, {0.25f, 1}, {0.25f, 0.5f}},
        {"RightToLeft", 0.75f, {0.25f, 0}, {1, 1}, {0.25f, 0.5f}},
        {"BottomToTop", 0.75f, {0, 0}, {1, 0.75f}, {0.5f, 0.75f}},
        {"TopToBottom", 0.25f, {0, 0.75f}, {1, 1}, {0.5f, 0.75f}},
    };
    const Place stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    for (const DirectionCase& c : cases) {
        SCOPED_TRACE(c.direction);
        Stage st;
        Object& o =
            st.ui.add("Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}});  // 540..740, 260..460
        auto& s = o.addComponent<ui::Slider>();
        s.direction = c.direction;
        // Fill and handle are children of the slider, so their anchors are fractions of its
        // rectangle and can be compared with the value directly.
        s.fillRect = &st.ui.add("Fill", stretch, &o);
        s.handleRect = &st.ui.add("Handle", {}, &o);
        st.ui.go();
        // x 590 is 50 px into 540..740 and y 310 is 50 px into 260..460, a quarter of each.
        UiScene::tap({590, 310});
        EXPECT_FLOAT_EQ(s.value(), c.value);
        auto* fill = s.fillRect->getComponent<ui::RectTransform>();
        auto* handle = s.handleRect->getComponent<ui::RectTransform>();
        EXPECT_EQ(fill->anchorMin, c.fillMin);
        EXPECT_EQ(fill->anchorMax, c.fillMax);
        // Both anchors are the same point, so the handle moves with the value without being
        // stretched by it.
        EXPECT_EQ(handle->anchorMin, c.handle);
        EXPECT_EQ(handle->anchorMax, c.handle);
    }
}

struct SlideCase {
    float min, max;
    bool whole;
    const char* direction;
    float target;
    float result;
};

TEST(UiSliderScript, SlideGrabsMovesAndLetsGoEndingOnTheValueExactly) {
    const SlideCase cases[] = {
        {0, 1, false, "LeftToRight", 0.3f, 0.3f},      {0, 10, false, "LeftToRight", 7.3f, 7.3f},
        {-1, 1, false, "LeftToRight", -0.35f, -0.35f}, {0, 100, true, "LeftToRight", 42, 42},
        {0, 1, false, "LeftToRight", 1.5f, 1},         {-2, 5, false, "RightToLeft", -1.1f, -1.1f},
        {0, 3, false, "BottomToTop", 2.9f, 2.9f},      {0, 1, false, "TopToBottom", 0.01f, 0.01f},
    };
    // The second screen gives a canvas scale of about 1.5 that is not a round number. With the odd
    // offset and size below, the slider's edges fall between pixels, so a value merely read back
    // from a touch position could miss the target slightly.
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1917, 1079)})
        for (const SlideCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.direction << " " << c.min << ".." << c.max << " to " << c.target
                                            << " on " << screen.x << "x" << screen.y);
            Stage st;
            Input::setScreenSize(screen);
            auto& s = st.ui.add("Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {13, 7}, {333, 333}})
                          .addComponent<ui::Slider>();
            s.setMinValue(c.min);
            s.setMaxValue(c.max);
            s.wholeNumbers = c.whole;
            s.direction = c.direction;
            s.onPointerDown = {st.probe.bind("Say", std::string("grab"))};
            s.onValueChanged = {st.probe.bind("Amount", {}, true)};
            s.onPointerUp = {st.probe.bind("Say", std::string("let go"))};
            st.ui.go();
            ASSERT_EQ(ui::slide(s.object(), c.target), "");
            UiScene::frame();
            // Compared without tolerance. A target outside the range ends on its limit: 1.5 in
            // 0..1 gives 1.
            EXPECT_EQ(s.value(), c.result);
            // Exactly one change may be reported between grab and release; a value picked up where
            // the slider was grabbed must not appear.
            EXPECT_EQ(UiProbe::calls, (Calls{"Say:grab", "Amount:" + formatFloat(c.result), "Say:let go"}));
        }
}

TEST_F(SliderTest, KeysGrabTheSliderStepItAtEachPressMoveItWhileHeldAndLetGo) {
    auto& s = throttle();
    s.onPointerDown = {probe.bind("Say", std::string("grab"))};
    s.onPointerUp = {probe.bind("Say", std::string("let go"))};
    auto& up = s.object().addComponent<ui::KeyBinding>();
    up.key = "up";
    // Units per second while the key is held, unlike step below, which is added once at each
    // press.
    up.rate = 6;
    auto& right = s.object().addComponent<ui::KeyBinding>();
    right.key = "right";
    right.step = 2.5f;
    ui.go();

    // Pressed and released before any frame has run: the short tap must still grab, step once and
    // let go.
    Input::pressKey("right");
    Input::releaseKey("right");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:grab", "Amount:2.5", "Say:let go"}));

    Input::pressKey("up");
    for (int i = 0; i < 31; ++i) UiScene::frame();  // the press frame, then 30 frames held: half a second
    // Starts from the 2.5 left by the tap: 30 held frames at 6 per second add 3. The press frame
    // adds nothing here, as this key was given no step.
    EXPECT_NEAR(s.value(), 5.5f, 1e-4f);
    s.setValue(0);  // a station stop zeroes the throttle under the held key: it climbs again from 0
    UiScene::frame();
    // One frame is a sixtieth of a second, so 6 per second adds 0.1. The hold goes on from the
    // slider's current value, not from the 5.5 it had reached.
    EXPECT_NEAR(s.value(), 0.1f, 1e-5f);
    Input::releaseKey("up");
    UiScene::frame();
    // Setting the value from code did not end the grab; only releasing the key does.
    EXPECT_EQ(UiProbe::calls.back(), "Say:let go");
}

}  // namespace
