// Controller and clip files: what a good file gives, and a located error for each kind of mistake.
#include <gtest/gtest.h>

#include "animation_fixture.h"

using namespace engine;

namespace {
struct AnimationFilesTest : testsupport::AnimationTest {};

struct BadFile {
    const char* json;
    const char* expected;  // in the error, after "<file>: "
};
}  // namespace

TEST_F(AnimationFilesTest, AGoodControllerGivesItsParametersStatesDefaultAndTransitions) {
    auto c = asset<AnimatorController>("anims/guard.json", R"({
      "parameters": { "salute": false, "alert": true },
      "states": [ { "name": "Stand", "length": 0 }, { "name": "Salute", "length": 1.5 } ],
      "defaultState": "Salute",
      "transitions": [ { "from": "*", "to": "Stand", "when": { "salute": false, "alert": true } } ]
    })");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "anims/guard.json");
    ASSERT_EQ(c->parameters.size(), 2u);
    EXPECT_TRUE(c->parameters[c->findParameter("alert")].defaultValue);
    EXPECT_EQ(c->states.size(), 2u);
    EXPECT_EQ(c->defaultState, 1u);
    ASSERT_EQ(c->transitions.size(), 1u);
    EXPECT_EQ(c->transitions[0].from, -1);
    EXPECT_EQ(c->transitions[0].to, 0u);
    EXPECT_EQ(c->transitions[0].when.size(), 2u);
}

TEST_F(AnimationFilesTest, EachMistakeInAClipFileIsReportedWithItsPath) {
    const BadFile cases[] = {
        {R"({"length": 1,, "tracks": []})", "/: bad JSON: parse error at line 1, column 14"},
        {R"([1, 2])", "/: expected an object"},
        {R"({"tracks": []})", "/: missing \"length\""},
        {R"({"length": 0, "tracks": []})", "/length: expected a number of seconds above 0, found 0"},
        {R"({"length": 1e40, "tracks": []})", "/length: expected a number of seconds above 0, found 1e+40"},
        {R"({"length": 1, "tracks": [], "lenght": 2})",
         "/lenght: unknown key; expected one of name, length, loop, tracks"},
        {R"({"length": 1, "loop": "yes", "tracks": []})", "/loop: expected true or false, found \"yes\""},
        {R"({"length": 1})", "/: missing \"tracks\""},
        {R"({"length": 1, "tracks": [{"path": "/Arm", "scale": [[0, 1, 1, 1]]}]})",
         "/tracks/0/path: a track path goes down"},
        {R"({"length": 1, "tracks": [{"position": [[0, 1, 1, 1]]}]})", "/tracks/0: missing \"path\""},
        {R"({"length": 1, "tracks": [{"path": "Arm"}]})",
         "/tracks/0: a track needs \"position\", \"euler\", \"scale\" or \"active\""},
        {R"({"length": 1, "tracks": [{"path": "Arm", "position": [[0, 1, 2]]}]})",
         "/tracks/0/position/0: expected a key [time, x, y, z], found [0,1,2]"},
        {R"({"length": 1, "tracks": [{"path": "Arm", "euler": [[0, 0, 0, 0], [3, 0, 90, 0]]}]})",
         "/tracks/0/euler/1: key time 3 s is outside the clip (0 to 1 s)"},
        {R"({"length": 1, "tracks": [{"path": "Arm", "scale": [[0.5, 1, 1, 1], [0.25, 2, 2, 2]]}]})",
         "/tracks/0/scale/1: key time 0.25 s comes before the previous key's"},
        {R"({"length": 1, "tracks": [{"path": "Arm", "active": [[0, "on"]]}]})",
         "/tracks/0/active/0: expected a key [time, true|false]"},
        {R"({"length": 1, "tracks": [{"path": "Arm", "active": []}]})", "/tracks/0/active: expected a list of keys"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error = loadError<AnimationClip>("anims/bad.json", c.json);
        EXPECT_NE(error.find(std::string("anims/bad.json: ") + c.expected), std::string::npos) << error;
    }
}

TEST_F(AnimationFilesTest, EachMistakeInAControllerFileIsReportedWithItsPath) {
    const BadFile cases[] = {
        {R"({"parameters": {}})", "/: missing \"states\""},
        {R"({"states": []})", "/states: expected a non-empty list of states"},
        {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
         "/states/1/name: a second state named \"A\""},
        {R"({"states": [{"name": "*", "length": 1}]})", "/states/0/name: \"*\" stands for any state"},
        {R"({"states": [{"name": "A"}]})", "/states/0: a state needs a \"length\" in seconds or a \"clip\""},
        {R"({"states": [{"name": "A", "length": -1}]})", "/states/0/length: expected a number of seconds of 0 or more"},
        {R"({"states": [{"name": "A", "clip": "anims/none.json"}]})",
         "/states/0/clip: cannot load the clip: anims/none.json: /: cannot open"},
        {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "/defaultState: no state named \"B\""},
        {R"({"parameters": {"open": 1}, "states": [{"name": "A", "length": 1}]})",
         "/parameters/open: expected true or false, found 1"},
        {R"({"parameters": {"open": false}, "states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "A", "to": "B", "when": {"open": true}}]})",
         "/transitions/0/to: no state named \"B\""},
        {R"({"parameters": {"open": false}, "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
            "transitions": [{"from": "A", "to": "B", "when": {"opne": true}}]})",
         "/transitions/0/when/opne: no parameter named \"opne\""},
        {R"({"parameters": {"open": false}, "states": [{"name": "A", "length": 1}],
            "transitions": [{"from": "A", "to": "A", "when": {"open": true}}]})",
         "/transitions/0: a transition into its own state"},
        {R"({"parameters": {"open": false}, "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
            "transitions": [{"to": "B", "when": {"open": true}}]})",
         "/transitions/0: a transition needs \"from\""},
        {R"({"parameters": {"open": false}, "states": [{"name": "A", "length": 1}, {"name": "B", "length": 1}],
            "transitions": [{"from": "A", "to": "B", "when": {}}]})",
         "/transitions/0/when: expected conditions"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error = loadError<AnimatorController>("anims/bad.json", c.json);
        EXPECT_NE(error.find(std::string("anims/bad.json: ") + c.expected), std::string::npos) << error;
    }
}

TEST_F(AnimationFilesTest, EveryProblemOfAFileIsReportedInOnePass) {
    std::string error = loadError<AnimatorController>("anims/bad.json", R"({
      "parameters": { "open": "no" },
      "states": [ { "name": "A" }, { "name": "B", "length": 1, "speed": 2 } ],
      "defaultState": "C"
    })");
    for (const char* part : {"/parameters/open:", "/states/0:", "/states/1/speed:", "/defaultState:"})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in " << error;
}
