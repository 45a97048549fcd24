// Saved keys as command-line text.
#include "app/runner/prefs_text.h"

#include <charconv>
#include <cmath>

#include "engine/core/value.h"

namespace app {

namespace {
// A raw tab or newline would break the one-line, tab-separated form. The backslash is doubled so
// that a typed backslash and n stay distinct from a real newline.
std::string escaped(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

// True only when the entire text is the number: "12x" stops at the x and fails, as do an empty
// text and a value out of T's range.
template <class T>
bool whole(std::string_view s, T& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}
}  // namespace

bool parsePrefAssignment(std::string_view text, std::string& key, engine::PrefValue& value, std::string& error) {
    size_t eq = text.find('=');
    // The colon is looked for only after the first equals sign, so "a:b=text:x=y:z" gives the key
    // "a:b" and the text "x=y:z". Without an equals sign colon is npos too, and one test covers
    // both.
    size_t colon = eq == std::string_view::npos ? eq : text.find(':', eq);
    if (eq == 0 || colon == std::string_view::npos) {
        error = "expected KEY=int:V, KEY=float:V or KEY=text:V";
        return false;
    }
    key = std::string(text.substr(0, eq));
    std::string_view type = text.substr(eq + 1, colon - eq - 1);
    std::string_view v = text.substr(colon + 1);
    if (type == "text") {
        // Text is taken as it stands, without undoing escapes, and may be empty.
        value = std::string(v);
        return true;
    }
    if (type == "int") {
        int i = 0;
        if (whole(v, i)) return value = i, true;
        error = "'" + std::string(v) + "' is not an int";
        return false;
    }
    if (type == "float") {
        float f = 0;
        // from_chars also reads "inf" and "nan", which are refused here.
        if (whole(v, f) && std::isfinite(f)) return value = f, true;
        error = "'" + std::string(v) + "' is not a float";
        return false;
    }
    error = "unknown type '" + std::string(type) + "': expected int, float or text";
    return false;
}

// Key, type and value with tabs between and no newline at the end. Numbers need no escaping; the
// key and a text do.
std::string prefLine(const std::string& key, const engine::PrefValue& value) {
    std::string line = escaped(key) + "\t";
    if (auto* i = std::get_if<int>(&value)) return line + "int\t" + std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return line + "float\t" + engine::formatFloat(*f);
    return line + "text\t" + escaped(std::get<std::string>(value));
}

}  // namespace app
