// Script line tokens and literals.
#include "app/script/tokens.h"

#include <charconv>
#include <cmath>

namespace app::script {

// One pass in which i stays on the next unread character. On failure, out keeps the tokens read
// before the bad one.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error) {
    out.clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only between words, since a bare word runs to the next blank: a#b is one
            // word, while a #b leaves just a.
            break;
        } else if (c == '"') {
            Token t{{}, true};
            ++i;
            while (true) {
                if (i >= line.size()) {
                    error = "unclosed quote: expected \" before the end of the line";
                    return false;
                }
                char q = line[i++];
                if (q == '"') break;
                // A backslash before any other character stays in the text, so \n inside quotes
                // remains two characters.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) q = line[i++];
                t.text += q;
            }
            // "a"b is refused here; without this check it would become two tokens.
            if (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                error = "expected a space after the closing quote of \"" + t.text + "\"";
                return false;
            }
            out.push_back(std::move(t));
        } else {
            size_t end = line.find_first_of(" \t\r", i);
            if (end == std::string_view::npos) end = line.size();
            out.push_back({std::string(line.substr(i, end - i)), false});
            i = end;
        }
    }
    return true;
}

bool parseNumber(std::string_view text, engine::Value& out) {
    if (text.empty()) return false;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // An integer too large for int falls through to the float parse, so 3000000000 becomes a
    // float.
    if (text.find_first_of(".eE") == std::string_view::npos) {
        int i = 0;
        auto r = std::from_chars(first, last, i);
        if (r.ec == std::errc() && r.ptr == last) return out = i, true;
    }
    float f = 0;
    auto r = std::from_chars(first, last, f);
    // The end check refuses trailing characters such as 5x, and isfinite refuses inf and nan,
    // which from_chars accepts.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(f)) return false;
    out = f;
    return true;
}

// Quoted text is taken first, so "true" and "5" in quotes stay texts.
bool parseLiteral(const Token& token, engine::Value& out) {
    if (token.quoted) return out = token.text, true;
    if (token.text == "true") return out = true, true;
    if (token.text == "false") return out = false, true;
    return parseNumber(token.text, out);
}

}  // namespace app::script
