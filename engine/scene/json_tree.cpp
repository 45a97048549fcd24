// JSON text -> JsonValue, through nlohmann-json's event parser (the only file that includes it).
#include "engine/scene/json_tree.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/value.h"

namespace engine {

namespace {

// Builds the tree from parse events; a stack of open containers, the innermost last.
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(JsonValue& root) : root_(root) {}

    std::string tooDeep;  // set when nesting passes kMaxJsonDepth
    size_t errorPosition = 0;
    std::string errorMessage;

    bool null() override { return put(JsonValue{}); }
    bool boolean(bool b) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = b;
        return put(std::move(v));
    }
    bool number_integer(number_integer_t i) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Int;
        v.integer = i;
        v.number = static_cast<double>(i);
        return put(std::move(v));
    }
    bool number_unsigned(number_unsigned_t u) override {
        JsonValue v;
        v.number = static_cast<double>(u);
        if (u <= static_cast<number_unsigned_t>(INT64_MAX)) {
            v.kind = JsonValue::Kind::Int;
            v.integer = static_cast<int64_t>(u);
        } else {
            v.kind = JsonValue::Kind::Float;  // beyond every integer field; reads as a (too large) number
        }
        return put(std::move(v));
    }
    bool number_float(number_float_t f, const string_t&) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Float;
        v.number = f;
        return put(std::move(v));
    }
    bool string(string_t& s) override {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.text = std::move(s);
        return put(std::move(v));
    }
    bool binary(binary_t&) override { return false; }  // never produced by the text parser
    bool start_object(std::size_t) override { return open(JsonValue::Kind::Object); }
    bool key(string_t& k) override {
        open_.back()->members.push_back({std::move(k), JsonValue{}});
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(JsonValue::Kind::Array); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        errorPosition = position;
        errorMessage = e.what();
        return false;
    }

private:
    // Where the next value goes: the root, the last member of an object (its key came first) or a new item.
    JsonValue* slot() {
        if (open_.empty()) return &root_;
        JsonValue* top = open_.back();
        if (top->kind == JsonValue::Kind::Object) return &top->members.back().value;
        top->items.emplace_back();
        return &top->items.back();
    }
    bool put(JsonValue v) {
        *slot() = std::move(v);
        return true;
    }
    bool open(JsonValue::Kind k) {
        if (static_cast<int>(open_.size()) >= kMaxJsonDepth) {
            tooDeep = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        JsonValue* v = slot();
        v->kind = k;
        open_.push_back(v);  // stays valid: only the innermost container grows
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    JsonValue& root_;
    std::vector<JsonValue*> open_;
};

// nlohmann's messages read "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error ..."
// (or "[json.exception.out_of_range.406] number overflow ..."); we give line and column ourselves and keep only
// what is wrong.
std::string plainMessage(std::string what) {
    if (what.starts_with("[json.exception.")) {
        size_t close = what.find("] ");
        if (close != std::string::npos) what.erase(0, close + 2);
    }
    if (what.starts_with("parse error")) {
        size_t at = what.find(": ");
        if (at != std::string::npos) what.erase(0, at + 2);
    }
    return what;
}

void lineColumn(std::string_view text, size_t position, int& line, int& column) {
    line = 1;
    column = 1;
    // nlohmann counts the position one past the character it stopped at.
    size_t end = position > 0 ? std::min(position - 1, text.size()) : 0;
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

}  // namespace

const JsonValue* JsonValue::get(std::string_view key) const {
    for (auto& [k, v] : members)
        if (keyIs(k, key)) return &v;
    return nullptr;
}

bool JsonValue::toInt(int& out) const {
    if (kind != Kind::Int || integer < INT_MIN || integer > INT_MAX) return false;
    out = static_cast<int>(integer);
    return true;
}

bool JsonValue::toFloat(float& out) const {
    if (!isNumber() || !std::isfinite(number) || std::fabs(number) > FLT_MAX) return false;
    out = static_cast<float>(number);
    return true;
}

bool parseJson(std::string_view text, JsonValue& out, JsonError& error) {
    return readJsonQuickly(text, out) || parseJsonFully(text, out, error);
}

bool parseJsonFully(std::string_view text, JsonValue& out, JsonError& error) {
    out = JsonValue{};
    TreeBuilder builder(out);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (ok) return true;
    if (!builder.tooDeep.empty()) {
        error.message = builder.tooDeep;
        error.line = error.column = 0;
    } else {
        error.message = plainMessage(builder.errorMessage);
        lineColumn(text, builder.errorPosition, error.line, error.column);
    }
    out = JsonValue{};
    return false;
}

std::string describeJson(const JsonValue& v) {
    switch (v.kind) {
        case JsonValue::Kind::Null:
            return "null";
        case JsonValue::Kind::Bool:
            return v.boolean ? "true" : "false";
        case JsonValue::Kind::Int:
            return "number " + std::to_string(v.integer);
        case JsonValue::Kind::Float:
            return "number " + (std::isfinite(v.number) && std::fabs(v.number) < 1e30
                                    ? formatFloat(static_cast<float>(v.number))
                                    : nlohmann::json(v.number).dump());
        case JsonValue::Kind::String:
            return "text " + nlohmann::json(v.text).dump();
        case JsonValue::Kind::Array:
            return v.items.empty() ? "an empty list" : "a list of " + std::to_string(v.items.size());
        case JsonValue::Kind::Object:
            return "an object";
    }
    return "?";
}

}  // namespace engine
