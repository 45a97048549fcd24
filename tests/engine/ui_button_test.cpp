// Buttons: press, release and click bindings with fixed and event arguments; what takes a touch when widgets
// overlap.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_stage.h"

using namespace engine;
using Kind = engine::PointerEvent::Kind;
using Calls = std::vector<std::string>;
using testui::Place;
using testui::UiScene;

namespace {

const glm::vec2 kCentre = kScreenCentre;

// googletest builds a new fixture for each test, so every test gets its own Stage with its own
// widgets and probe.
struct ButtonTest : testing::Test, Stage {};

TEST_F(ButtonTest, PressReleaseAndClickRunTheirBindingsInOrderWithFixedAndEventArguments) {
    Object& other = ui.add("Other", {{0, 0}, {0, 0}});
    auto& brake = button("Brake");
    // With an empty value and `true`, the second binding passes on what the event supplies instead
    // of a fixed argument.
    brake.onPointerDown = {probe.bind("Flag", true), probe.bind("Take", {}, true)};
    brake.onPointerUp = {probe.bind("Amount", 2.5f), probe.bind("Take", ObjectRef(&other))};
    brake.onClick = {probe.bind("Say", std::string("go")), probe.bind("Hit")};
    ui.go();

    UiScene::touch(Kind::Down, kCentre);
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Flag:true", "Take:Brake"}));  // "$value": the pressed button
    // Released away from the press point but still on the button: a click asks for the same
    // button, not the same position.
    UiScene::touch(Kind::Up, kCentre + glm::vec2(30, -30));
    UiScene::frame();
    // The list was not cleared, so it shows the whole sequence: the release bindings run before
    // those of the click.
    EXPECT_EQ(UiProbe::calls, (Calls{"Flag:true", "Take:Brake", "Amount:2.5", "Take:Other", "Say:go", "Hit"}));
}

TEST_F(ButtonTest, AClickNeedsPressAndReleaseOnTheSameButtonAndEachFingerKeepsItsOwnPress) {
    auto& left = button("Left", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-200, 0}});
    left.onPointerDown = {probe.bind("Say", std::string("left down"))};
    left.onPointerUp = {probe.bind("Say", std::string("left up"))};
    button("Right", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 0}});
    ui.go();
    // The buttons sit 200 to either side of the centre at x 640, giving 440 and 840. The third
    // point is 240 away from their row and hits neither.
    const glm::vec2 onLeft{440, 360}, onRight{840, 360}, nowhere{640, 600};

    // Slid off: the press ends without a click.
    UiScene::touch(Kind::Down, onLeft);
    // All three events are queued before one frame, so they must be handled in order and not
    // reduced to the last one.
    UiScene::touch(Kind::Move, nowhere);
    UiScene::touch(Kind::Up, nowhere);
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:left down", "Say:left up"}));

    // Pressed on one button, released on the other: neither clicks.
    UiProbe::calls.clear();
    UiScene::touch(Kind::Down, onLeft);
    UiScene::touch(Kind::Up, onRight);
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:left down", "Say:left up"}));

    // Two fingers: each release belongs to its own press.
    UiProbe::calls.clear();
    // The last argument tells the fingers apart. Finger 2 lifts first, and the left button must
    // log nothing until finger 1 lifts too.
    UiScene::touch(Kind::Down, onLeft, 1);
    UiScene::touch(Kind::Down, onRight, 2);
    UiScene::touch(Kind::Up, onRight, 2);
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:left down", "Say:Right"}));
    UiScene::touch(Kind::Up, onLeft, 1);
    UiScene::frame();
    EXPECT_EQ(UiProbe::calls, (Calls{"Say:left down", "Say:Right", "Say:left up", "Say:Left"}));
}

TEST(UiPress, AButtonHiddenOrDisabledUnderAFingerLetsGoAtTheNextInputStepWithoutAClick) {
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        // A new Stage for each pass. The checks below compare the whole list without clearing it,
        // so they rely on a new Stage starting with no recorded calls.
        Stage s;
        auto& brake = s.button("Brake");
        brake.onPointerDown = {s.probe.bind("Say", std::string("down"))};
        brake.onPointerUp = {s.probe.bind("Say", std::string("up"))};
        s.ui.go();
        UiScene::touch(Kind::Down, kCentre);
        UiScene::frame();
        // A station stop hides the controls under the finger.
        if (hide)
            brake.object().setActive(false);
        else
            brake.setEnabled(false);
        UiScene::frame();
        EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up"}));
        // The button is made touchable again before the finger lifts. Otherwise the missing click
        // would prove nothing, as a hidden or disabled button could not take the release anyway.
        if (hide)
            brake.object().setActive(true);
        else
            brake.setEnabled(true);
        UiScene::touch(Kind::Up, kCentre);  // the finger lifts later: that press is over already
        UiScene::frame();
        EXPECT_EQ(UiProbe::calls, (Calls{"Say:down", "Say:up"}));
    }
}

struct CoverCase {
    const char* name;
    // A `std::function` because some cases capture `full`, which a plain function pointer could
    // not hold.
    std::function<void(Stage&)> build;  // adds widgets over or around the button "Under" at the centre
    Calls calls;                        // what a tap at the centre runs
};

TEST(UiHitTest, TheTopmostTouchTargetTakesTheTouch) {
    // Anchored from corner to corner with no offset or extra size, so it covers its whole parent.
    const Place full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    const CoverCase cases[] = {
        {"later in scene order draws on top", [](Stage& s) { s.button("Over"); }, {"Say:Over"}},
        {"a higher canvas sort order wins though earlier in the scene",
         [](Stage& s) {
             // The first canvas is raised to 5 and the later one gets 0, so sort order and
             // creation order disagree and the test shows which one decides.
             s.ui.canvas->getComponent<ui::Canvas>()->sortOrder = 5;
             s.button("Late", {}, &s.ui.addCanvas("Back", 0));
         },
         {"Say:Under"}},
        {"a plain image on top shields the button",
         [&](Stage& s) { s.ui.add("Dimmer", full).addComponent<ui::Image>(); },
         {}},
        {"an image that takes no touches lets them through",
         [](Stage& s) { s.ui.add("Glow").addComponent<ui::Image>().raycastTarget = false; },
         {"Say:Under"}},
        {"the button's own child image hands the touch to the button",
         [](Stage& s) { s.ui.add("Icon", {}, s.ui.scene->find("/Canvas/Under")).addComponent<ui::Image>(); },
         {"Say:Under"}},
        {"a non-interactable button on top covers and does nothing",
         [](Stage& s) { s.button("Locked").interactable = false; },
         {}},
        {"a disabled button on top is not there", [](Stage& s) { s.button("Off").setEnabled(false); }, {"Say:Under"}},
        {"a hidden button on top is not there",
         [](Stage& s) { s.button("Gone").object().setActive(false); },
         {"Say:Under"}},
        {"a disabled canvas hides its buttons",
         [](Stage& s) {
             // Climbs from the button to its parent in order to disable the canvas and leave the
             // button itself enabled. With 9 the canvas would be in front, so the tap would give
             // "Say:Hidden" if a disabled canvas still counted.
             s.button("Hidden", {}, &s.ui.addCanvas("Off", 9))
                 .object()
                 .parent()
                 ->getComponent<ui::Canvas>()
                 ->setEnabled(false);
         },
         {"Say:Under"}},
    };
    for (const CoverCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts afresh, so covers do not pile up. "Under" is added before the cover,
        // which puts the cover later in scene order.
        Stage s;
        s.button("Under");
        c.build(s);
        s.ui.go();
        UiProbe::calls.clear();
        UiScene::tap(kCentre);
        // An empty list means the cover swallowed the tap: neither it nor the button below ran a
        // binding.
        EXPECT_EQ(UiProbe::calls, c.calls);
    }
}

}  // namespace
