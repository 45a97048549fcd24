// Script touches (`click`, `press`, `release`, `slide`): they travel as pointer events through hit testing, and
// a control that cannot be touched is refused with the reason, while a finger on it does nothing either.
#include "engine/ui/ui_script.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "ui_stage.h"

using namespace engine;
using Calls = std::vector<std::string>;
using testui::UiScene;

namespace {

// The buttons stand 200 units left and right of the centre, so each touch can land on only one of
// them.
TEST(UiScript, ClickPressAndReleaseReachTheButtonThroughHitTesting) {
    Stage s;
    auto& horn = s.button("Horn", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}});
    horn.onPointerDown = {s.probe.bind("Say", std::string("horn on"))};
    horn.onPointerUp = {s.probe.bind("Say", std::string("horn off"))};
    s.button("Door", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}});
    s.ui.go();
    Object& hornObject = horn.object();
    Object& door = *s.ui.scene->find("/Canvas/Door");

    // An empty string means the touch was accepted. The bindings are checked after a frame, in the
    // order down, up, click.
    EXPECT_EQ(ui::click(hornObject), "");
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:horn on", "Say:horn off", "Say:Horn"}));

    // Held across frames, with another control clicked meanwhile.
    UiProbe::calls.clear();
    EXPECT_EQ(ui::press(hornObject), "");
    UiScene::frame();
    EXPECT_EQ(ui::click(door), "");
    UiScene::frame();
    // The door's own press and release must not end the hold on the horn: "horn off" is still
    // missing here.
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:horn on", "Say:Door"}));
    EXPECT_EQ(ui::release(hornObject), "");
    UiScene::frame();
    // Letting go while still on the button also completes the click, hence "Say:Horn" at the end.
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:horn on", "Say:Door", "Say:horn off", "Say:Horn"}));
}

// build changes a working button into one that cannot be touched. It runs before the scene goes
// live, and reason is searched for as a part of the returned text.
struct RefusalCase {
    const char* name;
    std::function<void(Stage&, Object& target)> build;
    std::string reason;  // part of the refusal
};

TEST(UiScript, AControlThatCannotBeTouchedIsRefusedAndAFingerOnItDoesNothing) {
    const RefusalCase cases[] = {
        {"disabled", [](Stage&, Object& o) { o.getComponent<ui::Button>()->setEnabled(false); },
         "/Canvas/Target Button is disabled"},
        {"inactive", [](Stage&, Object& o) { o.setActive(false); }, "/Canvas/Target is not shown (inactive)"},
        {"inactive parent",
         [](Stage& s, Object& o) {
             // The target itself stays active; only its new parent is switched off. The move also
             // puts Panel into the reported path.
             o.setParent(&s.ui.add("Panel"));
             o.parent()->setActive(false);
         },
         "/Canvas/Panel/Target is not shown (inactive)"},
        {"not interactable", [](Stage&, Object& o) { o.getComponent<ui::Button>()->interactable = false; },
         "/Canvas/Target Button is not interactable"},
        {"covered",
         [](Stage& s, Object&) {
             // Stretched over the whole canvas and added after the target, so it lies in front and
             // takes the touch.
             s.ui.add("Dialog", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).addComponent<ui::Image>();
         },
         "/Canvas/Target is covered at the touch point by /Canvas/Dialog"},
        {"off the screen",
         [](Stage&, Object& o) {
             // 2000 units is more than the 1280 the canvas is wide.
             o.getComponent<ui::RectTransform>()->anchoredPosition = {2000, 0};
         },
         "/Canvas/Target has no area on the screen"},
        {"under no canvas", [](Stage&, Object& o) { o.setParent(nullptr); }, "/Target is under no Canvas"},
        {"canvas disabled", [](Stage& s, Object&) { s.ui.canvas->getComponent<ui::Canvas>()->setEnabled(false); },
         "/Canvas/Target is under the disabled Canvas /Canvas"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new stage for each case, so the changes made by build do not carry over.
        Stage s;
        auto& b = s.button("Target");
        // Bound to the press, not only the click, so a touch that merely begins on the target
        // would be recorded.
        b.onPointerDown = {s.probe.bind("Hit")};
        c.build(s, b.object());
        s.ui.go();
        // Both ways of starting a touch must give the same refusal.
        for (auto* touch : {&ui::click, &ui::press}) {
            std::string why = touch(b.object());
            EXPECT_NE(why.find(c.reason), std::string::npos) << why;
        }
        // Runs before the finger's tap so that anything a refused call had queued would be
        // delivered and show up in the calls.
        UiScene::frame();
        UiScene::tap(kScreenCentre);
        EXPECT_EQ(UiProbe::calls, Calls{});
    }
}

TEST(UiScript, MisusesSayWhatToDo) {
    Stage s;
    Object& plain = s.ui.add("Plain");
    Object& button = s.button("Button").object();
    s.ui.go();
    EXPECT_EQ(ui::click(plain), "/Canvas/Plain has no button, slider or joystick to touch");
    // The order of these calls matters: release is refused while nothing is held, and the second
    // press because the first still is. No frame runs between them, so the held state is known at
    // once. The last release leaves no touch held when the stage goes away.
    EXPECT_EQ(ui::release(button), "/Canvas/Button is not pressed; press it first");
    EXPECT_EQ(ui::slide(button, 1), "/Canvas/Button has no Slider to slide");
    EXPECT_EQ(ui::press(button), "");
    EXPECT_EQ(ui::press(button), "/Canvas/Button is already pressed; release it first");
    EXPECT_EQ(ui::release(button), "");
}

}  // namespace
