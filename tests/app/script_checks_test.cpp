// Every kind of check, holding and failing, with what a failure reports.
#include "script_fixture.h"

using app::script::Executor;

namespace apptest {
namespace {

// One script line and its expected outcome. The reported text is only read for a line that should
// fail, so rows that hold leave it empty.
struct CheckCase {
    const char* line;
    bool holds;
    const char* reported;  ///< part of the failure message
};

// GoogleTest prints a parameter through this operator, so a failing row shows its script line
// instead of raw bytes. It must stay in the namespace of CheckCase to be found.
std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.line; }

// Joins the script fixture, which provides run and failure, with the table's rows as parameters.
// Each row gets a fixture of its own, so no check sees what another one did.
class CheckTest : public ScriptTest, public testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, HoldsOrFailsWithWhatItFound) {
    const CheckCase& c = GetParam();
    auto state = run(c.line);
    if (c.holds) {
        EXPECT_EQ(state, Executor::State::Finished) << failure;
    } else {
        EXPECT_EQ(state, Executor::State::Failed);
        // A failure must quote the script line as written as well as say what was found, so that
        // the message can be understood without opening the script.
        EXPECT_NE(failure.find(std::string("test.script:1: ") + c.line), std::string::npos) << failure;
        EXPECT_NE(failure.find(c.reported), std::string::npos) << failure;
    }
}

// The expected values belong to the scene "checks" and its saved keys, so a change to that fixture
// has to be matched here. Numbers compare across types, so a count of 3 is > 2.5, but a number and
// a text do not compare: coins == "5" fails although coins is 5. Whatever is missing, be it an
// object, a component, a reference or a key, fails the check with its own message. For
// /Panel/Hidden/Leaf, active is its own flag and true, while activeInHierarchy and expect active
// also count its parents and give false.
const CheckCase kChecks[] = {
    // reflected fields of every kind, numbers compared as numbers
    {"expect value /Panel Gauge.count == 3", true, ""},
    {"expect value /Panel Gauge.count != 3", false, "found 3"},
    {"expect value /Panel Gauge.count > 2.5", true, ""},
    {"expect value /Panel Gauge.level == 0.25", true, ""},
    {"expect value /Panel Gauge.level < 0.2", false, "found 0.25"},
    {"expect value /Panel Gauge.lit == true", true, ""},
    {"expect value /Panel Gauge.lit != true", false, "found true"},
    {"expect value /Panel Gauge.label == \"main\"", true, ""},
    {"expect value /Panel Gauge.label == \"Main\"", false, "found \"main\""},
    {"expect value /Panel Gauge.offset.y == 2", true, ""},
    {"expect value /Panel Gauge.marks == 2", true, ""},
    {"expect value /Panel Gauge.enabled == true", true, ""},
    // following references: to a component, to an object, then a component of that object
    {"expect value /Panel Gauge.next.count == 7", true, ""},
    {"expect value /Panel Gauge.next.activeInHierarchy == true", true, ""},
    {"expect value /Panel Gauge.panel.name == \"Sub\"", true, ""},
    {"expect value /Panel Gauge.panel.Gauge.label == \"sub\"", true, ""},
    {"expect value /Panel/Sub Gauge.next.count == 1", false, "Gauge.next on /Panel/Sub is empty"},
    {"expect value /Panel/Sub Idle.enabled == true", false, "/Panel/Sub has no Idle"},
    {"expect value /Panel Gauge.dial.angle == 90", true, ""},
    {"expect value /Panel Gauge.dial.needle.name == \"Sub\"", true, ""},
    // object properties
    {"expect value /Panel childCount == 2", true, ""},
    {"expect value /Panel position.x == 5", true, ""},
    {"expect value /Panel/Sub position.x == 5", true, ""},
    {"expect value /Panel/Hidden/Leaf active == true", true, ""},
    {"expect value /Panel/Hidden/Leaf activeInHierarchy == true", false, "found false"},
    {"expect value /Panel tag == \"Untagged\"", true, ""},
    // addresses: by type (active first, else inactive), through a reference, and ones that name nothing
    {"expect value Gauge Gauge.label == \"main\"", true, ""},
    {"expect value Idle name == \"Sleeper\"", true, ""},
    {"expect value Gauge.next name == \"Sub\"", true, ""},
    {"expect value Gauge.panel.Gauge.next name == \"x\"", false, "Gauge.next on /Panel/Sub is empty"},
    {"expect value /Nope name == \"x\"", false, "/Nope names no object in scene \"checks\""},
    {"expect value AudioSource name == \"x\"", false, "scene \"checks\" has no AudioSource"},
    // shown or hidden: own flag and every parent's
    {"expect active /Panel/Sub true", true, ""},
    {"expect active /Panel/Hidden/Leaf false", true, ""},
    {"expect active /Panel/Hidden/Leaf true", false, "a parent is inactive"},
    {"expect active /Sleeper true", false, "found false"},
    {"expect active Gauge false", false, "found true"},
    // the log so far: start steps ran in the first frame
    {"expect log \"gauge main started\"", true, ""},
    {"expect log \"gauge hidden started\"", false, "no line of the log so far equals it"},
    {"expect nolog \"gauge hidden started\"", true, ""},
    {"expect nolog \"gauge sub started\"", false, "line 2 of the log equals it"},
    // saved keys
    {"expect pref coins == 5", true, ""},
    {"expect pref coins > 5", false, "found 5"},
    {"expect pref coins == \"5\"", false, "found int 5, which does not compare with \"5\""},
    {"expect pref volume <= 0.5", true, ""},
    {"expect pref name == \"Bus\"", true, ""},
    {"expect pref \"name\" != \"Bus\"", false, "found \"Bus\""},
    {"expect pref missing == 1", false, "no saved key \"missing\""},
    {"expect nopref missing", true, ""},
    {"expect nopref coins", false, "found int 5"},
    // scene and time scale
    {"expect scene checks", true, ""},
    {"expect scene Menu", false, "found \"checks\""},
    {"expect timescale == 1", true, ""},
    {"expect timescale < 1", false, "found 1"},
};

// Makes one test of each row, numbered by its position in the table, so a row inserted in the
// middle shifts the test names of those after it. New rows at the end of their group still run
// without any change here.
INSTANTIATE_TEST_SUITE_P(Checks, CheckTest, testing::ValuesIn(kChecks));

}  // namespace
}  // namespace apptest
