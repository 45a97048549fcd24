// The level tool's JSON layout.
#include "tools/levelgen/json_text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {

// A value fits on one line when it is this short (counting at most this much of its indent).
constexpr size_t kLineWidth = 150;
constexpr size_t kIndentCounted = 24;

// Recurses instead of calling dump() on the whole value, because compact dump() puts no space
// after commas and colons. Keys still go through dump() to be quoted and escaped.
std::string oneLine(const Json& v) {
    if (v.is_object()) {
        std::string s = "{";
        bool first = true;
        for (auto& [key, member] : v.items()) {
            s += (first ? "" : ", ") + Json(key).dump() + ": " + oneLine(member);
            first = false;
        }
        return s + "}";
    }
    if (v.is_array()) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) s += (i ? ", " : "") + oneLine(v[i]);
        return s + "]";
    }
    return v.dump();
}

std::string layout(const Json& v, size_t indent) {
    std::string line = oneLine(v);
    bool nested = v.is_object() || v.is_array();
    // Scalars never break, however long. The cap keeps deep nesting from splitting short values:
    // at indent 40, 126 characters count as 126 + 24 = 150 and stay on one line, while 127 break.
    // The key before a member is not counted, so a finished line can exceed kLineWidth.
    if (!nested || v.empty() || line.size() + std::min(indent, kIndentCounted) <= kLineWidth) return line;
    const std::string pad(indent + 2, ' ');
    std::string s = v.is_object() ? "{\n" : "[\n";
    bool first = true;
    if (v.is_object()) {
        for (auto& [key, member] : v.items()) {
            s += (first ? "" : ",\n") + pad + Json(key).dump() + ": " + layout(member, indent + 2);
            first = false;
        }
    } else {
        for (const Json& item : v) {
            s += (first ? "" : ",\n") + pad + layout(item, indent + 2);
            first = false;
        }
    }
    // The closing bracket returns to the indent of the line that opened it.
    return s + "\n" + std::string(indent, ' ') + (v.is_object() ? "}" : "]");
}

}  // namespace

std::string jsonText(const Json& value) { return layout(value, 0) + "\n"; }

}  // namespace levelgen
