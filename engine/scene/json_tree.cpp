// JSON text -> JsonValue, through nlohmann-json's event parser (the only file that includes it).
#include "engine/scene/json_tree.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/value.h"
#include "engine/scene/json_scratch.h"

namespace engine {

namespace {

// Builds the tree from parse events. The containers being read are a stack, the innermost last; each knows where
// its own value goes once it closes (the root, a member of its parent or an item held for it).
class TreeBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit TreeBuilder(JsonDocument& doc) : doc_(doc) {}

    std::string tooDeep;  // set when nesting passes kMaxJsonDepth
    size_t errorPosition = 0;
    std::string errorMessage;
    JsonValue root;

    bool null() override { return put(JsonValue{}); }
    bool boolean(bool b) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Bool;
        v.boolean = b;
        return put(v);
    }
    bool number_integer(number_integer_t i) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Int;
        v.integer = i;
        v.number = static_cast<double>(i);
        return put(v);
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
        return put(v);
    }
    bool number_float(number_float_t f, const string_t&) override {
        JsonValue v;
        v.kind = JsonValue::Kind::Float;
        v.number = f;
        return put(v);
    }
    bool string(string_t& s) override {
        JsonValue v;
        v.kind = JsonValue::Kind::String;
        v.text = doc_.keep(s);
        return put(v);
    }
    bool binary(binary_t&) override { return false; }  // never produced by the text parser
    bool start_object(std::size_t) override { return open(JsonValue::Kind::Object); }
    bool key(string_t& k) override {
        scratch_.members.push_back({doc_.keep(k), JsonValue{}});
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
    enum class Slot { Root, Member, Item };
    struct Open {
        JsonValue::Kind kind;
        size_t first;  // its first member or item in the scratch
        Slot slot;     // where its value goes
        size_t index;  // of that member or item
    };

    // Where the next value goes: the root, the last member of an object (its key came first) or a new item.
    void place(Slot& slot, size_t& index) {
        if (open_.empty()) {
            slot = Slot::Root;
        } else if (open_.back().kind == JsonValue::Kind::Object) {
            slot = Slot::Member;
            index = scratch_.members.size() - 1;
        } else {
            slot = Slot::Item;
            index = scratch_.items.size();
            scratch_.items.emplace_back();
        }
    }
    void write(Slot slot, size_t index, const JsonValue& v) {
        if (slot == Slot::Root)
            root = v;
        else if (slot == Slot::Member)
            scratch_.members[index].value = v;
        else
            scratch_.items[index] = v;
    }
    bool put(const JsonValue& v) {
        Slot slot;
        size_t index = 0;
        place(slot, index);
        write(slot, index, v);
        return true;
    }
    bool open(JsonValue::Kind k) {
        if (static_cast<int>(open_.size()) >= kMaxJsonDepth) {
            tooDeep = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        Open o{k, 0, Slot::Root, 0};
        place(o.slot, o.index);
        o.first = k == JsonValue::Kind::Object ? scratch_.members.size() : scratch_.items.size();
        open_.push_back(o);
        return true;
    }
    bool close() {
        const Open o = open_.back();
        open_.pop_back();
        JsonValue v;
        v.kind = o.kind;
        if (o.kind == JsonValue::Kind::Object)
            v.members = JsonScratch::close(scratch_.members, doc_, o.first);
        else
            v.items = JsonScratch::close(scratch_.items, doc_, o.first);
        write(o.slot, o.index, v);
        return true;
    }

    JsonDocument& doc_;
    JsonScratch scratch_;
    std::vector<Open> open_;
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

bool parseJson(std::string_view text, JsonDocument& out, JsonError& error) {
    return readJsonQuickly(text, out) || parseJsonFully(text, out, error);
}

bool parseJsonFully(std::string_view text, JsonDocument& out, JsonError& error) {
    out.clear();
    TreeBuilder builder(out);
    bool ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    if (ok) {
        out.setRoot(builder.root);
        return true;
    }
    if (!builder.tooDeep.empty()) {
        error.message = builder.tooDeep;
        error.line = error.column = 0;
    } else {
        error.message = plainMessage(builder.errorMessage);
        lineColumn(text, builder.errorPosition, error.line, error.column);
    }
    out.clear();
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
