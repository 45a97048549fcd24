// Command word reading.
#include "app/script/word_reader.h"

namespace app::script {

// The reverse of the tokenizer's unescaping: a"b is written as "a\"b", which reads back as the
// same text.
std::string quoteText(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string describeToken(const Token& t) { return t.quoted ? quoteText(t.text) : "'" + t.text + "'"; }

// need() runs before any access to the next word, because peek() and tokens_[pos_] do not check
// the range.
bool WordReader::word(std::string& out, std::string_view what) {
    if (!need(what)) return false;
    out = tokens_[pos_++].text;
    return true;
}

bool WordReader::quotedText(std::string& out, std::string_view what) {
    if (!need(what)) return false;
    if (!peek().quoted) return fail(what);
    out = tokens_[pos_++].text;
    return true;
}

bool WordReader::address(Address& out) {
    if (!need("an address (/Object/Path, ComponentType or Type.field)")) return false;
    // parseAddress gets error to fill in itself, so fail() is not called; the position moves only
    // on success.
    if (!parseAddress(peek().text, peek().quoted, out, error)) return false;
    ++pos_;
    return true;
}

bool WordReader::literal(engine::Value& out, std::string_view what) {
    if (!need(what)) return false;
    if (!parseLiteral(peek(), out)) return fail(what);
    ++pos_;
    return true;
}

bool WordReader::number(double& out, std::string_view what, double min) {
    engine::Value v;
    if (!need(what)) return false;
    // A quoted "5" is refused although its text would parse as a number.
    if (peek().quoted || !parseNumber(peek().text, v)) return fail(what);
    out = std::holds_alternative<int>(v) ? std::get<int>(v) : std::get<float>(v);
    // min itself is accepted. A value below it has already been written to out when this fails,
    // but the word is not consumed.
    if (out < min) return fail(what);
    ++pos_;
    return true;
}

bool WordReader::compareOp(CompareOp& out) {
    constexpr std::string_view what = "a comparison (== != < <= > >=)";
    if (!need(what)) return false;
    if (peek().quoted || !parseCompareOp(peek().text, out)) return fail(what);
    ++pos_;
    return true;
}

bool WordReader::done() {
    if (atEnd()) return true;
    error = "unexpected " + describeToken(peek()) + " after the command";
    return false;
}

// Quotes the next word through peek(), so a word must be left; the readers here call need() first.
// Returning false lets callers write return fail(what).
bool WordReader::fail(std::string_view what) {
    error = "expected " + std::string(what) + ", found " + describeToken(peek());
    return false;
}

// Covers the end of the line, where there is no word for fail() to show.
bool WordReader::need(std::string_view what) {
    if (!atEnd()) return true;
    error = "expected " + std::string(what) + " at the end of the line";
    return false;
}

}  // namespace app::script
