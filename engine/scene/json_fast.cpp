// The quick reader of content JSON: well-formed text, the usual escapes but \u, numbers that fit a double. It
// reads straight into the tree; anything it does not take on (a fault, a \u escape, nesting past the limit) it
// leaves to the full reader, which gives the same tree or the located error.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/scene/json_scratch.h"
#include "engine/scene/json_tree.h"

namespace engine {

namespace {

class QuickReader {
public:
    QuickReader(std::string_view text, JsonDocument& doc)
        : p_(text.data()), end_(text.data() + text.size()), doc_(doc) {}

    bool read() {
        skipSpace();
        JsonValue root;
        if (!value(root, 0)) return false;
        skipSpace();
        if (p_ != end_) return false;
        doc_.setRoot(root);
        return true;
    }

private:
    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    bool value(JsonValue& v, int depth) {
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(v, depth + 1);
            case '[':
                return array(v, depth + 1);
            case '"':
                v.kind = JsonValue::Kind::String;
                return string(v.text);
            case 't':
                v.kind = JsonValue::Kind::Bool;
                v.boolean = true;
                return literal("true", 4);
            case 'f':
                v.kind = JsonValue::Kind::Bool;
                return literal("false", 5);
            case 'n':
                return literal("null", 4);
            default:
                return number(v);
        }
    }

    bool object(JsonValue& v, int depth) {
        if (depth > kMaxJsonDepth) return false;
        v.kind = JsonValue::Kind::Object;
        ++p_;
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
            return true;
        }
        const size_t first = scratch_.members.size();
        for (;;) {
            if (p_ == end_ || *p_ != '"') return false;
            JsonMember m;
            if (!string(m.key)) return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return false;
            ++p_;
            skipSpace();
            if (!value(m.value, depth)) return false;
            scratch_.members.push_back(m);
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == '}') {
                ++p_;
                v.members = JsonScratch::close(scratch_.members, doc_, first);
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            skipSpace();
        }
    }

    bool array(JsonValue& v, int depth) {
        if (depth > kMaxJsonDepth) return false;
        v.kind = JsonValue::Kind::Array;
        ++p_;
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
            return true;
        }
        const size_t first = scratch_.items.size();
        for (;;) {
            JsonValue item;
            if (!value(item, depth)) return false;
            scratch_.items.push_back(item);
            skipSpace();
            if (p_ == end_) return false;
            if (*p_ == ']') {
                ++p_;
                v.items = JsonScratch::close(scratch_.items, doc_, first);
                return true;
            }
            if (*p_ != ',') return false;
            ++p_;
            skipSpace();
        }
    }

    // A text without escapes is copied as it stands; one with them is spelled out in `unescaped_` first.
    bool string(std::string_view& out) {
        ++p_;  // the opening quote
        const char* run = p_;
        bool escaped = false;
        for (;;) {
            if (p_ == end_) return false;
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) return false;  // a control character: the full reader's fault
            if (c > 0x7f) {
                if (!utf8()) return false;
                continue;
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            if (!escaped) unescaped_.clear();
            escaped = true;
            unescaped_.append(run, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                    unescaped_ += '"';
                    break;
                case '\\':
                    unescaped_ += '\\';
                    break;
                case '/':
                    unescaped_ += '/';
                    break;
                case 'b':
                    unescaped_ += '\b';
                    break;
                case 'f':
                    unescaped_ += '\f';
                    break;
                case 'n':
                    unescaped_ += '\n';
                    break;
                case 'r':
                    unescaped_ += '\r';
                    break;
                case 't':
                    unescaped_ += '\t';
                    break;
                default:
                    return false;  // \u (surrogates, UTF-8) and faults: the full reader
            }
            run = ++p_;
        }
        if (escaped) {
            unescaped_.append(run, p_);
            out = doc_.keep(unescaped_);
        } else {
            out = doc_.keep(std::string_view(run, static_cast<size_t>(p_ - run)));
        }
        ++p_;  // the closing quote
        return true;
    }

    // One well-formed UTF-8 sequence at p_ (no overlong form, no surrogate, nothing past U+10FFFF), passed over
    // as it stands; false for anything else, which the full reader words.
    bool utf8() {
        auto at = [&](size_t i) { return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u; };
        auto tail = [](unsigned c) { return c >= 0x80 && c <= 0xbf; };
        const unsigned c = at(0);
        size_t n = 0;
        unsigned lo = 0x80, hi = 0xbf;  // the range of the second byte
        if (c >= 0xc2 && c <= 0xdf) {
            n = 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            n = 3;
            if (c == 0xe0) lo = 0xa0;
            if (c == 0xed) hi = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            n = 4;
            if (c == 0xf0) lo = 0x90;
            if (c == 0xf4) hi = 0x8f;
        } else {
            return false;
        }
        if (at(1) < lo || at(1) > hi) return false;
        for (size_t i = 2; i < n; ++i)
            if (!tail(at(i))) return false;
        p_ += n;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, converted as the full reader does: a whole number exactly when
    // it fits 64 bits, anything else as a double; one too large for a double is its fault.
    bool number(JsonValue& v) {
        const char* start = p_;
        bool negative = false;
        if (*p_ == '-') {
            negative = true;
            ++p_;
        }
        if (p_ == end_ || !digit(*p_)) return false;
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        bool whole = true;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return false;
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        // Read as the full reader reads it: exactly, and a double rounded to nearest.
        const char* last = p_;
        if (whole && negative) {
            long long i = 0;
            auto [stop, fault] = std::from_chars(start, last, i);
            if (fault == std::errc() && stop == last) {
                v.kind = JsonValue::Kind::Int;
                v.integer = i;
                v.number = static_cast<double>(i);
                return true;
            }
        } else if (whole) {
            unsigned long long u = 0;
            auto [stop, fault] = std::from_chars(start, last, u);
            if (fault == std::errc() && stop == last) {
                v.number = static_cast<double>(u);
                if (u <= static_cast<unsigned long long>(INT64_MAX)) {
                    v.kind = JsonValue::Kind::Int;
                    v.integer = static_cast<int64_t>(u);
                } else {
                    v.kind = JsonValue::Kind::Float;
                }
                return true;
            }
        }
        double d = 0;
        auto [stop, fault] = std::from_chars(start, last, d);
        if (fault == std::errc::result_out_of_range) {
            // Past a double's range: an underflow reads as strtod reads it (zero), too large is the full reader's
            // fault. strtod needs a terminated text; a number token is short.
            const size_t n = static_cast<size_t>(last - start);
            if (n >= 64) return false;
            char token[64];
            std::memcpy(token, start, n);
            token[n] = '\0';
            char* end = nullptr;
            d = std::strtod(token, &end);
            if (!std::isfinite(d) || end != token + n) return false;
        } else if (fault != std::errc() || stop != last) {
            return false;
        }
        v.kind = JsonValue::Kind::Float;
        v.number = d;
        return true;
    }

    const char* p_;
    const char* end_;
    JsonDocument& doc_;
    JsonScratch scratch_;
    std::string unescaped_;
};

}  // namespace

bool readJsonQuickly(std::string_view text, JsonDocument& out) {
    out.clear();
    if (QuickReader(text, out).read()) return true;
    out.clear();
    return false;
}

}  // namespace engine
