// The quick JSON reader against the full one: wherever the quick one gives a tree it must be the full reader's
// tree, value for value (kinds, numbers, texts, member order and repeated keys); what it leaves alone the full
// reader still reads or locates.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/scene/json_tree.h"

using namespace engine;

namespace {

// The first difference between two trees as "path: what", or "" when they are the same.
std::string difference(const JsonValue& a, const JsonValue& b, const std::string& at = "") {
    if (a.kind != b.kind) return at + ": kind " + describeJson(a) + " against " + describeJson(b);
    if (a.boolean != b.boolean || a.integer != b.integer || a.text != b.text) return at + ": " + describeJson(a);
    // Bit for bit: a value read another way (-0 for 0, the last digit of a double) is a different value.
    if (std::memcmp(&a.number, &b.number, sizeof a.number) != 0) return at + ": number " + describeJson(a);
    if (a.items.size() != b.items.size() || a.members.size() != b.members.size()) return at + ": sizes";
    for (size_t i = 0; i < a.items.size(); ++i)
        if (auto d = difference(a.items[i], b.items[i], at + "/" + std::to_string(i)); !d.empty()) return d;
    for (size_t i = 0; i < a.members.size(); ++i) {
        if (a.members[i].key != b.members[i].key) return at + ": key " + std::string(a.members[i].key);
        if (auto d = difference(a.members[i].value, b.members[i].value, at + "/" + std::string(a.members[i].key));
            !d.empty())
            return d;
    }
    return "";
}

TEST(JsonQuickRead, GivesTheFullReadersTreeOrLeavesTheTextToIt) {
    struct Case {
        const char* text;
        bool quick;  // the quick reader takes it on
    };
    const Case cases[] = {
        {R"({"a": 1, "a": 2, "b": [true, false, null], "c": {}, "d": []})", true},  // a repeated key stays twice
        {R"([0, -0, 1.5, -2.25e-3, 1E2, 3e+1, 0.1, 123456789012345678])", true},
        {R"([9223372036854775807, 9223372036854775808, 18446744073709551615, 18446744073709551616])", true},
        {R"([-9223372036854775808, -9223372036854775809, 1e-400, 4.9e-324])", true},  // underflow reads as 0
        {R"(["tab\tquote\" slash\/ back\\ \b\f\n\r", ""])", true},
        {" \r\n\t{ \"spaced\" : [ 1 , 2 ] } \n", true},
        {R"("\u00e9 and \ud83d\ude00")", false},                    // \u escapes: the full reader
        {"[\"caf\xc3\xa9 \xe2\x97\x80 \xf0\x9f\x98\x80\"]", true},  // UTF-8 text, as it stands
        {"\"\xc0\xaf\"", false},                                    // an overlong form
        {"\"\xed\xa0\x80\"", false},                                // a surrogate written out
        {"\"\xf4\x90\x80\x80\"", false},                            // past U+10FFFF
        {"\"\xe2\x97\"", false},                                    // a sequence cut short
        {"\xef\xbb\xbf{}", false},                                  // a byte-order mark
        {R"({"big": 1e309})", false},                               // too large: the full reader's fault
        {R"({"a": 1,, })", false},
        {R"({"a": 01})", false},
        {R"([1.])", false},
        {R"([.5, +1])", false},
        {R"({"a": tru})", false},
        {"{\"a\": \"line\nbreak\"}", false},
        {R"({"a": 1} x)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonDocument quick, full;
        JsonError quickError, fullError;
        bool fullOk = parseJsonFully(c.text, full, fullError);
        EXPECT_EQ(readJsonQuickly(c.text, quick), c.quick);
        if (c.quick) {
            EXPECT_EQ(difference(quick.root(), full.root()), "");
        }
        // parseJson gives what the full reader gives, tree or fault.
        JsonDocument both;
        EXPECT_EQ(parseJson(c.text, both, quickError), fullOk);
        EXPECT_EQ(difference(both.root(), full.root()), "");
        if (!fullOk) {
            EXPECT_EQ(quickError.message, fullError.message);
            EXPECT_EQ(quickError.line, fullError.line);
            EXPECT_EQ(quickError.column, fullError.column);
        }
    }
    // Nesting past the limit is the full reader's to word.
    std::string deep = std::string(kMaxJsonDepth + 1, '[') + std::string(kMaxJsonDepth + 1, ']');
    JsonDocument v;
    EXPECT_FALSE(readJsonQuickly(deep, v));
    std::string limit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
    EXPECT_TRUE(readJsonQuickly(limit, v));
}

TEST(JsonQuickRead, ReadsEveryContentFileAsTheFullReaderDoes) {
    int files = 0;
    for (auto& entry : std::filesystem::recursive_directory_iterator(BUSLINE_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        JsonDocument quick, full;
        JsonError error;
        ASSERT_TRUE(parseJsonFully(bytes.str(), full, error)) << error.message;
        ASSERT_TRUE(readJsonQuickly(bytes.str(), quick));  // well-formed content takes the quick path
        EXPECT_EQ(difference(quick.root(), full.root()), "");
        ++files;
    }
    EXPECT_GT(files, 20);
}

}  // namespace
