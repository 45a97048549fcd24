// A small read-only JSON tree for the scene loader. Parsing goes through nlohmann-json in one translation unit
// (its headers are slow to compile); everything else of the loader reads this tree. Object members keep their
// file order and duplicates, so the loader can report a key given twice.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    int64_t integer = 0;
    double number = 0;  ///< also set for Int
    std::string text;
    std::vector<JsonValue> items;     ///< Array
    std::vector<JsonMember> members;  ///< Object, in file order

    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    /// A whole number that fits an int; false otherwise.
    bool toInt(int& out) const;
    /// Any number that fits a float; false otherwise (never an out-of-range conversion).
    bool toFloat(float& out) const;
    /// The first member of that name, or nullptr (also when this is not an object).
    const JsonValue* get(std::string_view key) const;
};

/// Whether an object's key is `name`. Keys are short and mostly differ in their first byte: that byte is looked at
/// before the rest are compared (a scene load asks this a few hundred thousand times).
inline bool keyIs(const std::string& key, std::string_view name) {
    return key.size() == name.size() && (key.empty() || (key[0] == name[0] && key.compare(name) == 0));
}

/// One key of an object and its value (a struct of its own: a pair of an incomplete type is not allowed).
struct JsonMember {
    std::string key;
    JsonValue value;
};

/// Where and why a text is not JSON.
struct JsonError {
    std::string message;
    int line = 0;    ///< 1-based
    int column = 0;  ///< 1-based, in bytes
};

/// Nesting deeper than this is refused: no scene needs it, and it keeps the loader's recursion bounded.
constexpr int kMaxJsonDepth = 128;

/// Parses a whole text; false with `error` filled when it is not valid JSON.
bool parseJson(std::string_view text, JsonValue& out, JsonError& error);

/// The quick path of parseJson: the same tree for well-formed content, straight from the text; false (and `out`
/// empty) for anything it leaves to the full reader, faults included.
bool readJsonQuickly(std::string_view text, JsonValue& out);
/// parseJson through the full reader alone (nlohmann-json's), which also words every fault.
bool parseJsonFully(std::string_view text, JsonValue& out, JsonError& error);

/// Short description of a value for messages: `text "abc"`, `number 1.5`, `a list of 3`, `an object`.
std::string describeJson(const JsonValue& v);

}  // namespace engine
