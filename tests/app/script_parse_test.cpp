// The script parser: what a good script becomes, and every kind of bad line with its line number and reason.
#include <gtest/gtest.h>

#include "app/script/script.h"
#include "test_components.h"

using namespace app::script;

namespace {

// Pairs a script line with a fragment of the message it must produce. The fragment is searched for
// inside the message, so an entry may stop midway: "(operations: Bump, Add," still matches after
// an operation is registered behind Add, but not after one is put between the two.
struct BadLine {
    const char* line;
    const char* reported;
};

// GoogleTest prints a test's parameter through this operator; without it a failure would show the
// raw bytes of the two pointers. It has to stay in BadLine's own namespace to be found.
std::ostream& operator<<(std::ostream& os, const BadLine& b) { return os << b.line; }

class BadLineTest : public testing::TestWithParam<BadLine> {};

// The exact count of one error also proves that a bad line does not set off follow-up errors and
// that the good `quit` before it passes. The count is an ASSERT because errors[0] is read straight
// after it.
TEST_P(BadLineTest, IsRefusedWithItsLineAndWhatWasExpected) {
    // The bad line sits after a comment, a blank line and a good command, so its number is 4.
    std::string text = std::string("# start\n\nquit\n") + GetParam().line + "\n";
    Script s;
    auto errors = parseScript(text, s);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].line, 4);
    EXPECT_NE(errors[0].message.find(GetParam().reported), std::string::npos) << errors[0].message;
}

// The fragments also fix how a wrong token is quoted. A word that could not be read as the
// expected value appears in single quotes ('yes', 'maybe'), while a value that was read but has
// the wrong type appears as itself (2.5, 1, "3"). Entries naming Gauge or Dial depend on what
// test_components.cpp registers and in which order: "(fields: angle, needle)" includes the closing
// bracket, so a third Dial field breaks it.
const BadLine kBadLines[] = {
    {"clik /A", "unknown command 'clik'"},
    {"\"click\" /A", "unknown command \"click\""},
    {"at x quit", "expected a time in seconds after 'at', found 'x'"},
    {"after -1 quit", "expected a time in seconds after 'after', found '-1'"},
    {"at 3", "expected a command after 'at 3'"},
    {"quit now", "unexpected 'now' after the command"},
    {"click", "expected an address"},
    {"click Panel", "'Panel' is not a component type"},
    {"click \"Panel\"", "a quoted address must be an object path"},
    {"click Gauge.count", "'Gauge.count' does not reference an object or a component"},
    {"slide /Lamp", "expected a slider value at the end of the line"},
    {"slide /Lamp high", "expected a slider value, found 'high'"},
    {"timescale -1", "expected a time scale (0 or more), found '-1'"},
    {"screenshot ../menu", "a screenshot name is a file name without folders"},
    {"wait-log ping", "expected a \"log line\", found 'ping'"},
    {"wait-log \"ping", "unclosed quote"},
    {"wait-log \"ping\"5", "expected a space after the closing quote"},
    {"wait-log \"ping\" soon", "expected a timeout in seconds, found 'soon'"},
    {"call /Panel Gauge", "expected Type.Operation with a component type, found 'Gauge'"},
    {"call /Panel Dial.Bump", "expected Type.Operation with a component type, found 'Dial.Bump'"},
    {"call /Panel Gauge.Jump", "Gauge has no operation 'Jump' (operations: Bump, Add,"},
    {"call /Panel Gauge.Bump 3", "Gauge.Bump takes no argument, found '3'"},
    {"call /Panel Gauge.Add", "expected Gauge.Add's int argument at the end of the line"},
    {"call /Panel Gauge.Add 2.5", "expected Gauge.Add's int argument, found 2.5"},
    {"call /Panel Gauge.SetLit yes", "expected Gauge.SetLit's bool argument, found 'yes'"},
    {"call /Panel Gauge.Say hello", "expected Gauge.Say's text argument, found 'hello'"},
    {"call /Panel Gauge.Show 3", "expected an object path (/A/B), a component type or Type.field, found '3'"},
    {"wait-value /Panel Gauge.count > 1 soon", "expected a timeout in seconds, found 'soon'"},
    {"wait-value /Panel position > 1", "'position' is a vector: add .x, .y or .z"},
    {"set /Panel Gauge.count", "expected a number at the end of the line"},
    {"set /Panel Gauge.count \"3\"", "'Gauge.count' takes a number, found \"3\""},
    {"set /Panel Gauge.lit 1", "'Gauge.lit' takes true or false, found 1"},
    {"set /Panel Gauge.marks 1", "'Gauge.marks' cannot be set"},
    {"set /Panel Gauge.next 1", "'Gauge.next' cannot be set"},
    {"set /Panel Gauge.offset.x 1", "'Gauge.offset.x' cannot be set"},
    {"set /Panel name \"x\"", "'name' cannot be set"},
    {"set /Panel position 1", "'position' cannot be set"},
    {"set /Panel Gauge.volume 1", "Gauge has no field 'volume'"},
    {"expect", "expected what to expect (log, nolog, pref, nopref, active, value, scene, timescale)"},
    {"expect colour /Panel", "expected log, nolog, pref, nopref, active, value, scene or timescale after 'expect'"},
    {"expect log ping", "expected a \"log line\", found 'ping'"},
    {"expect pref coins", "expected a comparison (== != < <= > >=) at the end of the line"},
    {"expect pref coins = 5", "expected a comparison (== != < <= > >=), found '='"},
    {"expect pref coins == five", "expected a value (number, true/false or \"text\"), found 'five'"},
    {"expect pref name < \"Bus\"", "'<' orders numbers; true/false and texts take == or !="},
    {"expect active /Panel maybe", "expected true or false, found 'maybe'"},
    {"expect active /Panel 1", "expected true or false, found 1"},
    {"expect value /Panel Gauge.volume == 1", "Gauge has no field 'volume' (fields: count, level,"},
    {"expect value /Panel Dial.count == 1", "'Dial' is neither a component type nor one of name, tag,"},
    {"expect value /Panel Gauge..count == 1", "empty segment in 'Gauge..count'"},
    {"expect value /Panel Gauge.count.x == 1", "'count' is a value: nothing can follow it, found 'x'"},
    {"expect value /Panel position.w == 1", "'position' is a vector: expected x, y or z after it, found 'w'"},
    {"expect value /Panel position == 1", "'position' is a vector: add .x, .y or .z"},
    {"expect value /Panel Gauge.next == 1", "'Gauge.next' is a reference: follow it to a field"},
    {"expect value /Panel Gauge.dial == 1", "'Gauge.dial' holds fields: add .field"},
    {"expect value /Panel Gauge.dial.speed == 1", "'dial' (Dial) has no field 'speed' (fields: angle, needle)"},
    {"expect value /Panel Gauge.count == \"3\"", "'Gauge.count' reads as a number, found \"3\""},
    {"expect value /Panel Gauge.lit == 1", "'Gauge.lit' reads as true or false, found 1"},
    {"expect value /Panel Gauge.label >= \"a\"", "'>=' orders numbers"},
    {"expect timescale == fast", "expected a time scale, found 'fast'"},
};

// The tests are named by their index in the array, so a row inserted in the middle renames those
// after it. A filter that picks a case by number then runs another one.
INSTANTIATE_TEST_SUITE_P(Parser, BadLineTest, testing::ValuesIn(kBadLines));

TEST(ScriptParse, EveryBadLineOfAFileIsReportedInOnePass) {
    Script s;
    auto errors = parseScript("clik /A\nquit\n\nexpect scene\ntimescale 1 # fine\nexpect pref k <= \"v\"\n", s);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].line, 1);
    EXPECT_EQ(errors[1].line, 4);
    EXPECT_EQ(errors[2].line, 6);
    EXPECT_EQ(s.commands.size(), 2u);
}

// These lines are parsed without a scene. Addresses and operations are therefore checked against
// the registered types alone, and whether /Panel exists is left to the run.
TEST(ScriptParse, ReadsTimingQuotesCommentsAndArguments) {
    Script s;
    auto errors = parseScript(
        "at 1.5 click \"/Panel/Horn Button\"  # the horn\n"
        "after 0 wait-log \"say \\\"hi\\\" # not a comment\"\n"
        "wait-log \"ping\" 2\n"
        "call /Panel Gauge.SetLevel 1\n"
        "call /Panel Gauge.Link Gauge.next\n"
        "key Space\n",
        s);
    // The streamed message is evaluated only when the assertion fails, that is when errors has a
    // first element to read.
    ASSERT_TRUE(errors.empty()) << errors[0].message;
    ASSERT_EQ(s.commands.size(), 6u);
    const Command& horn = s.commands[0];
    EXPECT_EQ(horn.when, When::At);
    EXPECT_DOUBLE_EQ(horn.seconds, 1.5);
    EXPECT_EQ(horn.kind, CommandKind::Click);
    EXPECT_EQ(horn.address.kind, Address::Kind::Path);
    EXPECT_EQ(horn.address.text, "/Panel/Horn Button");
    // The source text leaves out the timing prefix and the trailing comment. Run failures quote a
    // command in this form after the script name and line.
    EXPECT_EQ(horn.source, "click \"/Panel/Horn Button\"");
    EXPECT_EQ(s.commands[1].when, When::After);
    // Inside quotes, \" becomes a plain quote and # is ordinary text; the # after the horn's
    // closing quote did start a comment.
    EXPECT_EQ(s.commands[1].text, "say \"hi\" # not a comment");
    EXPECT_DOUBLE_EQ(s.commands[1].timeout, kDefaultWaitSeconds);
    // A command without `at` or `after` gets this timing, which makes it wait for the next frame.
    EXPECT_EQ(s.commands[2].when, When::NextFrame);
    EXPECT_DOUBLE_EQ(s.commands[2].timeout, 2.0);
    // A float argument written as a whole number is passed as a float.
    EXPECT_EQ(s.commands[3].value, engine::Value(1.0f));
    EXPECT_TRUE(s.commands[4].argIsAddress);
    // The form Type.field makes an address a reference to follow, where a leading slash made the
    // horn's address a path.
    EXPECT_EQ(s.commands[4].argAddress.kind, Address::Kind::Reference);
    // The key name is kept as written, capital included; the parser does not lower its case.
    EXPECT_EQ(s.commands[5].text, "Space");
}

}  // namespace
