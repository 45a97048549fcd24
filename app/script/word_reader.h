// Reading the words of one script command in order, each as what the command expects there (an address, a
// number, a comparison, ...), with a message that says what was expected and what was found.
#pragma once
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/address.h"
#include "app/script/compare.h"
#include "app/script/tokens.h"

namespace app::script {

/// A text as the script writes it: in quotes, with \" and \\.
std::string quoteText(const std::string& s);
/// A token for messages: 'word' or "quoted text".
std::string describeToken(const Token& t);

/// Each reader takes the next word; on a wrong or missing word it sets `error` and returns false.
class WordReader {
public:
    WordReader(const std::vector<Token>& tokens, size_t first) : tokens_(tokens), pos_(first) {}
    std::string error;

    bool atEnd() const { return pos_ >= tokens_.size(); }
    const Token& peek() const { return tokens_[pos_]; }

    /// Any word, bare or quoted.
    bool word(std::string& out, std::string_view what);
    bool quotedText(std::string& out, std::string_view what);
    bool address(Address& out);
    /// A number, true/false or a quoted text.
    bool literal(engine::Value& out, std::string_view what);
    bool number(double& out, std::string_view what, double min = -std::numeric_limits<double>::infinity());
    bool compareOp(CompareOp& out);
    /// Nothing may follow.
    bool done();
    /// Reports the next word as not being `what`.
    bool fail(std::string_view what);

private:
    bool need(std::string_view what);
    const std::vector<Token>& tokens_;
    size_t pos_;
};

}  // namespace app::script
