// Controller and clip files: what a good file gives, and a located error for each kind of mistake.
#include <gtest/gtest.h>

#include "animation_fixture.h"

using namespace engine;

namespace {
// Adds nothing to the shared fixture; it gives these tests a suite name of their own. Good files
// go through asset(), which expects a load, and broken ones through loadProblems(), which hands
// back the problems and expects a null asset exactly when there are some.
struct AnimationFilesTest : testsupport::AnimationTest {};

// The JSON is a std::string rather than a literal pointer because one row builds its text at run
// time, 200000 brackets long.
struct BadFile {
    std::string json;
    const char* expected;  // the one problem's text after "anims/bad.json: ": its JSON path and (part of) its message
};

/// Each file gives exactly one problem, located in the file.
template <class T>
void expectOneProblemEach(testsupport::AnimationTest& t, const std::vector<BadFile>& cases) {
    for (const BadFile& c : cases) {
        // Cut to 200 characters so that a failure in the deep nesting row does not print all its
        // brackets.
        SCOPED_TRACE(c.json.substr(0, 200));
        // The rows share one path. That works because loadProblems rewrites the file and clears
        // the asset cache before it loads.
        auto problems = t.loadProblems<T>("anims/bad.json", c.json);
        // Has to stop here on a wrong count, since the lines below read problems[0]. It returns
        // from this helper, so the rows after a failing one are not run. The message shows the
        // first and the last problem, which are the same one when the count is right.
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? ""
                                                            : problems[0].text() + " ... " + problems.back().text());
        // The file name and the expected text are searched as one string, so the JSON path must
        // follow the file name directly; the end of the message may be left out of the row.
        EXPECT_NE(problems[0].text().find(std::string("anims/bad.json: ") + c.expected), std::string::npos)
            << problems[0].text();
    }
}
}  // namespace

// Covers how names in the file become indexes in the loaded controller: a state is referred to by
// its place in the states list, and "*" gets a value that no place can have.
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
    // Looked up by name, so the test does not depend on the order in which parameters are stored.
    // The value true tells a default that was read from one that was merely left false.
    EXPECT_TRUE(c->parameters[c->findParameter("alert")].defaultValue);
    EXPECT_EQ(c->states.size(), 2u);
    // "Salute" is the second state, hence 1. Naming the first state here would not show that the
    // key was read, as a controller without it also starts in its first state.
    EXPECT_EQ(c->defaultState, 1u);
    ASSERT_EQ(c->transitions.size(), 1u);
    // -1 stands for "*", any state; "Stand" below is the first state, 0.
    EXPECT_EQ(c->transitions[0].from, -1);
    EXPECT_EQ(c->transitions[0].to, 0u);
    EXPECT_EQ(c->transitions[0].when.size(), 2u);
}

// Covers three layers of checking: text that does not parse, keys that are missing, unknown or
// doubled, and values that parse but make no sense in a clip, such as a key at 3 s in a clip of 1
// s.
TEST_F(AnimationFilesTest, EachMistakeInAClipFileIsReportedWithItsPath) {
    // The two huge lengths fail at different points. 1e309 is beyond a double, so parsing stops at
    // its last digit, column 16. 1e40 fits a double but not a float, whose largest value is about
    // 3.4e38, and is refused as a length. In the key order row both times, 0.5 and 0.25, lie
    // inside the clip, so only their order is wrong.
    expectOneProblemEach<AnimationClip>(
        *this,
        {
            {R"({"length": 1,, "tracks": []})", "/: bad JSON at line 1, column 14"},
            {R"({"length": 1e309, "tracks": []})", "/: bad JSON at line 1, column 16: number overflow parsing '1e309'"},
            {std::string(100000, '[') + std::string(100000, ']'), "/: bad JSON: nesting deeper than 128 levels"},
            {R"({"length": 1, "length": 2, "tracks": []})", "/length: key \"length\" is given twice"},
            {R"([1, 2])", "/: expected an object"},
            {R"({"tracks": []})", "/: missing \"length\""},
            {R"({"length": 0, "tracks": []})", "/length: expected a number of seconds above 0, found number 0"},
            {R"({"length": 1e40, "tracks": []})", "/length: expected a number of seconds above 0, found number 1e+40"},
            {R"({"length": 1, "tracks": [], "lenght": 2})",
             "/lenght: unknown key; expected one of name, length, loop, tracks"},
            {R"({"length": 1, "loop": "yes", "tracks": []})", "/loop: expected true or false, found text \"yes\""},
            {R"({"length": 1})", "/: missing \"tracks\""},
            {R"({"length": 1, "tracks": [{"path": "/Arm", "scale": [[0, 1, 1, 1]]}]})",
             "/tracks/0/path: a track path goes down"},
            {R"({"length": 1, "tracks": [{"position": [[0, 1, 1, 1]]}]})", "/tracks/0: missing \"path\""},
            {R"({"length": 1, "tracks": [{"path": "Arm"}]})",
             "/tracks/0: a track needs \"position\", \"euler\", \"scale\" or \"active\""},
            {R"({"length": 1, "tracks": [{"path": "Arm", "position": [[0, 1, 2]]}]})",
             "/tracks/0/position/0: expected a key [time, x, y, z], found a list of 3"},
            {R"({"length": 1, "tracks": [{"path": "Arm", "euler": [[0, 0, 0, 0], [3, 0, 90, 0]]}]})",
             "/tracks/0/euler/1: key time 3 s is outside the clip (0 to 1 s)"},
            {R"({"length": 1, "tracks": [{"path": "Arm", "scale": [[0.5, 1, 1, 1], [0.25, 2, 2, 2]]}]})",
             "/tracks/0/scale/1: key time 0.25 s comes before the previous key's"},
            {R"({"length": 1, "tracks": [{"path": "Arm", "active": [[0, "on"]]}]})",
             "/tracks/0/active/0: expected a key [time, true|false]"},
            {R"({"length": 1, "tracks": [{"path": "Arm", "active": []}]})",
             "/tracks/0/active: expected a list of keys"},
        });
}

// A state's length may be 0, unlike a clip's, so the row for a bad length uses -1. The name "*" is
// refused for a state because transitions use it for any state.
TEST_F(AnimationFilesTest, EachMistakeInAControllerFileIsReportedWithItsPath) {
    // A good clip that the NUL row depends on: cut at the NUL, its path would name this existing
    // file and load. The error shows that the whole path is looked at.
    content.write("anims/arm.json", R"({"length": 2, "loop": true, "tracks": []})");
    // A missing key is located at the object that lacks it, such as /states/0, and a bad value at
    // the value itself. The transition rows declare valid parameters and states around the
    // mistake, so that nothing else is reported.
    expectOneProblemEach<AnimatorController>(
        *this,
        {
            {R"({"parameters": {}})", "/: missing \"states\""},
            {R"({"states": [{"name": "A", "length": 1e309}]})", "/: bad JSON at line 1, column 41: number overflow"},
            {R"({"parameters": {"open": false, "open": true}, "states": [{"name": "A", "length": 1}]})",
             "/parameters/open: key \"open\" is given twice"},
            {R"({"states": []})", "/states: expected a non-empty list of states"},
            {R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
             "/states/1/name: a second state named \"A\""},
            {R"({"states": [{"name": "*", "length": 1}]})", "/states/0/name: \"*\" stands for any state"},
            {R"({"states": [{"name": "A"}]})", "/states/0: a state needs a \"length\" in seconds or a \"clip\""},
            {R"({"states": [{"name": "A", "length": -1}]})",
             "/states/0/length: expected a number of seconds of 0 or more"},
            {R"({"states": [{"name": "A", "clip": "anims/none.json"}]})",
             "/states/0/clip: cannot read AnimationClip \"anims/none.json\": there is no such file"},
            {R"({"states": [{"name": "A", "clip": "anims"}]})",
             "/states/0/clip: cannot read AnimationClip \"anims\": it is a folder, not a file"},
            {R"({"states": [{"name": "A", "clip": "./"}]})",
             "/states/0/clip: cannot read AnimationClip \"./\": it is a folder, not a file"},
            {R"({"states": [{"name": "A", "clip": "anims/arm.json\u0000.txt"}]})",
             "/states/0/clip: cannot read AnimationClip \"anims/arm.json\\u0000.txt\": a content path cannot hold a "
             "NUL byte"},
            {R"({"states": [{"name": "A", "length": 1}], "defaultState": "B"})", "/defaultState: no state named \"B\""},
            {R"({"parameters": {"open": 1}, "states": [{"name": "A", "length": 1}]})",
             "/parameters/open: expected true or false, found number 1"},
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
        });
}

// Loading goes on after a fault, so an author sees the four mistakes at once: a text for a bool, a
// state without length or clip, an unknown key and a default that names no state.
TEST_F(AnimationFilesTest, EveryFaultOfAFileIsItsOwnLocatedProblem) {
    auto problems = loadProblems<AnimatorController>("anims/bad.json", R"({
      "parameters": { "open": "no" },
      "states": [ { "name": "A" }, { "name": "B", "length": 1, "speed": 2 } ],
      "defaultState": "C"
    })");
    std::vector<std::string> places;
    for (auto& p : problems) places.push_back(p.file + " " + p.jsonPath);
    // Comparing whole lists fixes the number and the order of the problems; the message texts are
    // left open.
    EXPECT_EQ(places, (std::vector<std::string>{"anims/bad.json /parameters/open", "anims/bad.json /states/0",
                                                "anims/bad.json /states/1/speed", "anims/bad.json /defaultState"}));
}

// A clip that exists but is broken is reported under its own file name, whereas a clip that cannot
// be read is reported at the state's clip key.
TEST_F(AnimationFilesTest, AStateClipsFaultsAreLocatedInTheClipFile) {
    // Two faults: a negative length and a track that animates nothing.
    content.write("anims/arm.json", R"({"length": -1, "tracks": [{"path": "Arm"}]})");
    auto problems =
        loadProblems<AnimatorController>("anims/bad.json", R"({"states": [{"name": "A", "clip": "anims/arm.json"}]})");
    std::vector<std::string> places;
    for (auto& p : problems) places.push_back(p.file + " " + p.jsonPath);
    // Two entries and no third: the controller adds no problem of its own for a clip that failed.
    EXPECT_EQ(places, (std::vector<std::string>{"anims/arm.json /length", "anims/arm.json /tracks/0"}));
}
