// Saved keys on the command line: --set-pref assignments and --dump-prefs lines.
#include "app/runner/prefs_text.h"

#include <gtest/gtest.h>

namespace {

// One row of the table. In a refused row key and value are only fillers that are not compared, and
// reported holds a piece of the expected error text.
struct Assignment {
    const char* text;
    bool ok;
    const char* key;
    engine::PrefValue value;
    const char* reported;
};

TEST(PrefsText, ReadsAssignmentsOfEachTypeAndRefusesBadOnes) {
    const Assignment cases[] = {
        {"levelno=int:3", true, "levelno", 3, ""},
        {"cash=int:-20", true, "cash", -20, ""},
        {"tilt=float:0.5", true, "tilt", 0.5f, ""},
        {"vehicle=text:Bus 2", true, "vehicle", std::string("Bus 2"), ""},
        {"empty=text:", true, "empty", std::string(), ""},
        {"odd=text:a=b:c", true, "odd", std::string("a=b:c"), ""},
        {"levelno=int:3.5", false, "", 0, "'3.5' is not an int"},
        {"levelno=int:", false, "", 0, "'' is not an int"},
        {"tilt=float:fast", false, "", 0, "'fast' is not a float"},
        {"tilt=float:inf", false, "", 0, "'inf' is not a float"},
        {"flag=bool:true", false, "", 0, "unknown type 'bool': expected int, float or text"},
        {"levelno", false, "", 0, "expected KEY=int:V, KEY=float:V or KEY=text:V"},
        {"=int:3", false, "", 0, "expected KEY=int:V"},
        {"levelno=3", false, "", 0, "expected KEY=int:V"},
    };
    for (const Assignment& c : cases) {
        SCOPED_TRACE(c.text);
        std::string key, error;
        engine::PrefValue value;
        // The outcome is asserted because the checks below depend on it: the first row that goes
        // the other way ends the test, and the trace above names its text.
        ASSERT_EQ(app::parsePrefAssignment(c.text, key, value, error), c.ok) << error;
        if (c.ok) {
            EXPECT_EQ(key, c.key);
            EXPECT_EQ(value, c.value);
        } else {
            EXPECT_NE(error.find(c.reported), std::string::npos) << error;
        }
    }
}

// Tabs separate key, type and value, and a newline ends a record for a line reader, so both must
// be escaped inside text. The backslash is doubled too, or a real backslash followed by t would
// look like an escaped tab.
TEST(PrefsText, DumpLinesKeepEveryKeyOnOneLine) {
    EXPECT_EQ(app::prefLine("levelno", 3), "levelno\tint\t3");
    // The float is written in its short form, not widened to something like 0.100000001.
    EXPECT_EQ(app::prefLine("tilt", 0.1f), "tilt\tfloat\t0.1");
    EXPECT_EQ(app::prefLine("note", std::string("a\tb\nc\\d")), "note\ttext\ta\\tb\\nc\\\\d");
}

}  // namespace
