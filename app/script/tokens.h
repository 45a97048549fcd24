// Words of one script line: bare words and "quoted texts"; `#` outside quotes starts a comment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/value.h"

namespace app::script {

struct Token {
    std::string text;     ///< without the quotes, escapes resolved
    bool quoted = false;  ///< written as "..."
};

/// Splits a line; inside quotes \" and \\ stand for " and \. False with the reason on an unclosed quote.
bool tokenize(std::string_view line, std::vector<Token>& out, std::string& error);

/// A number: an int when written without a point or exponent, else a float. False when the text is not one.
bool parseNumber(std::string_view text, engine::Value& out);
/// A written value: a number, true or false, or a quoted text. False when the token is none of them.
bool parseLiteral(const Token& token, engine::Value& out);

}  // namespace app::script
