// The animator: state lengths, transitions on bool parameters, state time in scaled time, misuse.
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include "animation_fixture.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"

using namespace engine;

namespace {

// A fuel panel: opens on "open", closes on "close"; from any state it opens again when only "open" holds.
const char* kPanel = R"({
  "parameters": { "open": false, "close": false },
  "states": [
    { "name": "Idle", "length": 0.5 },
    { "name": "Opening", "length": 1.25 },
    { "name": "Closing", "length": 2 }
  ],
  "defaultState": "Idle",
  "transitions": [
    { "from": "*", "to": "Opening", "when": { "open": true, "close": false } },
    { "from": "Opening", "to": "Closing", "when": { "close": true } }
  ]
})";

// Puts the panel controller on a new object. The object's active flag is set before the Animator
// is added, so a test can have one that has never run. The tests then set parameters, step frames
// and read the current state, its length and its time.
struct AnimatorTest : testsupport::AnimationTest {
    Animator& panel(bool active = true) {
        Object& o = scene().createObject("FuelPanel");
        o.setActive(active);
        auto& a = o.addComponent<Animator>();
        a.controller = asset<AnimatorController>("anims/panel.json", kPanel);
        return a;
    }
};

}  // namespace

TEST_F(AnimatorTest, TransitionsFollowTheParametersAtTheNextStepAndTheLengthIsTheCurrentStates) {
    Animator& a = panel();
    // The default state can be read as soon as the controller is assigned, before a frame has run.
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(a.currentStateLength(), 0.5f);
    EXPECT_FALSE(a.GetBool("open"));

    struct Step {
        std::vector<std::pair<std::string, bool>> set;
        std::string state;  // after one frame
        float length;
    };
    // Parameters keep their values from row to row, so a row lists only what changes. After the
    // second row both are true, which is why the third stays in "Closing" and the fourth, clearing
    // "close", reopens the panel.
    const std::vector<Step> steps = {
        {{{"open", true}}, "Opening", 1.25f},
        {{{"close", true}}, "Closing", 2.0f},
        {{}, "Closing", 2.0f},                   // "open" still holds, but so does "close": the any-state rule waits
        {{{"close", false}}, "Opening", 1.25f},  // from any state
        {{}, "Opening", 1.25f},                  // already there: not entered again
        {{{"open", false}}, "Opening", 1.25f},   // no rule leads back to Idle
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        std::string before = a.currentStateName();
        for (auto& [name, value] : steps[i].set) a.SetBool(name, value);
        // Transitions are taken in the frame step, so a script that sets several parameters in a
        // row causes no move in between.
        EXPECT_EQ(a.currentStateName(), before) << "a parameter alone never moves the state";
        for (auto& [name, value] : steps[i].set) EXPECT_EQ(a.GetBool(name), value);
        frames(1, 0.25f);
        EXPECT_EQ(a.currentStateName(), steps[i].state);
        EXPECT_EQ(a.currentStateLength(), steps[i].length);
    }
    // "Opening" was entered in the fourth row and the frame of entry counts: three frames of 0.25
    // s make 0.75. Entering again through the any-state rule would have restarted the time.
    EXPECT_EQ(a.currentStateTime(), 0.75f) << "staying in a state keeps its time running";
    EXPECT_TRUE(Log::diagnostics().empty());
}

// Separates the two things a frame does: it tests transitions whatever the time scale is, and adds
// scaled time to the state.
TEST_F(AnimatorTest, StateTimeRunsInScaledTimeAndRestartsOnEveryTransition) {
    Animator& a = panel();
    frames(2, 0.25f);
    // Two frames use up the whole 0.5 s of "Idle", yet the state stays, because no transition
    // leaves it without a parameter.
    EXPECT_EQ(a.currentStateTime(), 0.5f);
    Time::setTimeScale(0);
    a.SetBool("open", true);
    frames(4, 0.25f);
    EXPECT_EQ(a.currentStateName(), "Opening") << "the machine moves while paused";
    EXPECT_EQ(a.currentStateTime(), 0.0f) << "but its time does not";
    Time::setTimeScale(2);
    frames(2, 0.25f);
    // Two frames of 0.25 s at scale 2 add 1 s to a state time that was 0 while paused.
    EXPECT_EQ(a.currentStateTime(), 1.0f);
}

TEST_F(AnimatorTest, ParametersSetBeforeTheObjectIsActiveAreKeptAndActOnceItRuns) {
    Animator& a = panel(false);
    a.SetBool("open", true);
    EXPECT_TRUE(a.GetBool("open"));
    // Frames do not step an Animator on an inactive object, so "open" waits and takes effect in
    // the first frame after activation.
    frames(3, 0.25f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    a.object().setActive(true);
    frames(1, 0.25f);
    EXPECT_EQ(a.currentStateName(), "Opening");
}

TEST_F(AnimatorTest, UnknownParametersAndAMissingControllerAreSceneErrorsThatChangeNothing) {
    Animator& a = panel();
    a.SetBool("opne", true);
    // An unknown parameter reads as false even after it was set to true: the call does not create
    // it. Setting and reading are reported separately, each naming its call.
    EXPECT_FALSE(a.GetBool("opne"));
    frames(1, 0.25f);
    EXPECT_EQ(a.currentStateName(), "Idle");
    EXPECT_EQ(diagnosticsWith("/FuelPanel Animator.controller: anims/panel.json has no parameter \"opne\"; SetBool"),
              1u);
    EXPECT_EQ(diagnosticsWith("has no parameter \"opne\"; GetBool"), 1u);

    // Without a controller the getters fall back to false, an empty name and 0.
    auto& bare = scene().createObject("Bare").addComponent<Animator>();
    bare.SetBool("open", true);
    EXPECT_FALSE(bare.GetBool("open"));
    EXPECT_EQ(bare.currentStateName(), "");
    EXPECT_EQ(bare.currentStateLength(), 0.0f);
    frames(3, 0.25f);
    // One report covers the two calls and the three frames, so a missing controller does not fill
    // the log.
    EXPECT_EQ(diagnosticsWith("scene error: /Bare Animator.controller: the reference is empty"), 1u);
    SceneCheck check;
    bare.validate(check);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_EQ(check.problems()[0].field, "controller");
}

TEST_F(AnimatorTest, AStateWithAClipTakesItsLengthAndPosesTheObjectsWhileCurrent) {
    // The returned clip is not needed, but the file must exist before the controller is loaded,
    // because loading a controller also loads the clips of its states.
    asset<AnimationClip>("anims/door_open.json", R"({
      "length": 1,
      "tracks": [ { "path": "Left", "euler": [[0, 0, 0, 0], [1, 0, 90, 0]] } ]
    })");
    Object& doors = scene().createObject("Doors");
    Object& left = scene().createObject("Left", &doors);
    auto& a = doors.addComponent<Animator>();
    a.controller = asset<AnimatorController>("anims/doors.json", R"({
      "parameters": { "dooropen": false },
      "states": [ { "name": "Shut", "length": 0 }, { "name": "Open", "clip": "anims/door_open.json" } ],
      "transitions": [ { "from": "Shut", "to": "Open", "when": { "dooropen": true } } ]
    })");
    EXPECT_EQ(a.currentStateName(), "Shut");  // the first state when none is named
    a.SetBool("dooropen", true);
    frames(1, 0.25f);
    // The state gives no length of its own; 1 comes from the clip.
    EXPECT_EQ(a.currentStateLength(), 1.0f);
    // The clip is already advanced in the frame that enters the state: a quarter of 1 s gives a
    // quarter of 90 degrees.
    EXPECT_NEAR(left.transform().localEulerAngles().y, 22.5f, 1e-3f);
    frames(1, 0.25f);
    EXPECT_NEAR(left.transform().localEulerAngles().y, 45.0f, 1e-3f);
    // Ten frames in all make 2.5 s, well past the clip's 1 s.
    frames(8, 0.25f);
    EXPECT_NEAR(left.transform().localEulerAngles().y, 90.0f, 1e-3f) << "a clip that does not loop holds its end";

    SceneCheck check;
    a.validate(check);
    EXPECT_TRUE(check.problems().empty());
    left.setName("Gone");
    // The same check object is used again, so the single problem counted below relies on the first
    // pass having added none. Renaming the child is enough to break the clip's track, and validate
    // finds it through the state's clip.
    a.validate(check);
    ASSERT_EQ(check.problems().size(), 1u);
    EXPECT_NE(check.problems()[0].message.find("track \"Left\" names no object"), std::string::npos);
}
