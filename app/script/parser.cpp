// The script parser: every line is read on its own and every bad line reported, before any frame runs.
// Names are checked against the reflection tables here (types, fields, operations, argument kinds), so a typo
// fails at once with its line instead of minutes into a run.
#include <cctype>
#include <functional>
#include <map>

#include "app/script/script.h"
#include "app/script/word_reader.h"

namespace app::script {

namespace {

// Turns script text into Commands with their names already resolved, and collects an error for
// each bad line instead of stopping at the first. parseScript splits and tokenizes the text;
// parseCommand takes off an optional time, looks the command word up in commandTable and passes
// the words after it to that entry's parser. The parsers take words from a WordReader in line
// order and leave the reason in its error when they return false. Literals are compared with the
// kind that the path or argument needs before a Command is accepted.
std::string operationList(const engine::TypeInfo& t) {
    std::string s;
    for (auto& o : t.operations) s += (s.empty() ? "" : ", ") + o.name;
    return s.empty() ? "none" : s;
}

// An int and a float both count as a number, so a script can write 1 where a float is read.
// Objects, components, structs and vectors have no literal form and match nothing; parseValueCheck
// turns them away earlier with a message of their own.
bool kindMatches(PathResult r, const engine::Value& v) {
    switch (r) {
        case PathResult::Bool:
            return std::holds_alternative<bool>(v);
        case PathResult::Number:
            return std::holds_alternative<int>(v) || std::holds_alternative<float>(v);
        case PathResult::Text:
            return std::holds_alternative<std::string>(v);
        default:
            return false;
    }
}

std::string_view resultName(PathResult r) {
    switch (r) {
        case PathResult::Bool:
            return "true or false";
        case PathResult::Number:
            return "a number";
        case PathResult::Text:
            return "a \"text\"";
        default:
            return "a value";
    }
}

// Ordering needs a number in the script, while == and != pass with any value. In a value check the
// path's kind was matched before this, so both sides are then numbers; for a pref only the
// script's side is known here.
bool checkComparison(Command& c, WordReader& r) {
    if (!isOrdering(c.op) || std::holds_alternative<int>(c.value) || std::holds_alternative<float>(c.value))
        return true;
    r.error = "'" + std::string(compareOpText(c.op)) + "' orders numbers; true/false and texts take == or !=";
    return false;
}

// Refusing a leading dot also rules out "." and "..", and a slash fails the character test. The
// cast is needed because isalnum is undefined for negative char values, which bytes outside ASCII
// can have.
bool screenshotName(const std::string& n, std::string& error) {
    bool ok = !n.empty() && n.front() != '.';
    for (char ch : n) ok = ok && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_' || ch == '.');
    if (!ok) error = "a screenshot name is a file name without folders (letters, digits, - _ .), found '" + n + "'";
    return ok;
}

bool parseCall(Command& c, WordReader& r) {
    std::string target;
    if (!r.address(c.address) || !r.word(target, "Type.Operation")) return false;
    // The first dot splits the word, so "A.B.C" asks type A for the operation "B.C". Without a dot
    // the whole word is looked up as a type, and the test below refuses it even if one is found.
    size_t dot = target.find('.');
    c.type = engine::TypeRegistry::instance().find(target.substr(0, dot));
    if (dot == std::string::npos || !c.type) {
        r.error = "expected Type.Operation with a component type, found '" + target + "'";
        return false;
    }
    std::string opName = target.substr(dot + 1);
    c.operation = c.type->findOperation(opName);
    if (!c.operation) {
        r.error = c.type->name + " has no operation '" + opName + "' (operations: " + operationList(*c.type) + ")";
        return false;
    }
    using engine::ArgKind;
    ArgKind kind = c.operation->arg;
    if (kind == ArgKind::None) {
        if (r.atEnd()) return true;
        r.error = target + " takes no argument, found " + describeToken(r.peek());
        return false;
    }
    std::string what = target + "'s " + std::string(engine::argKindName(kind)) + " argument";
    // A reference argument is kept in argAddress and c.value is not filled; argIsAddress tells the
    // two forms apart.
    if (kind == ArgKind::Object || kind == ArgKind::Component) {
        c.argIsAddress = true;
        return r.address(c.argAddress) && r.done();
    }
    if (!r.literal(c.value, what)) return false;
    bool ok = false;
    switch (kind) {
        case ArgKind::Bool:
            ok = std::holds_alternative<bool>(c.value);
            break;
        case ArgKind::Int:
            ok = std::holds_alternative<int>(c.value);
            break;
        case ArgKind::Float:
            // Widening lets a script write 2 for a float argument, stored as 2.0f. Nothing is
            // narrowed the other way, so 2.5 is refused for an int argument.
            if (auto* i = std::get_if<int>(&c.value)) c.value = static_cast<float>(*i);
            ok = std::holds_alternative<float>(c.value);
            break;
        case ArgKind::String:
            ok = std::holds_alternative<std::string>(c.value);
            break;
        default:
            break;
    }
    if (!ok) r.error = "expected " + what + ", found " + engine::toText(c.value);
    return ok && r.done();
}

/// `A PATH OP VALUE` of expect value and wait-value.
bool parseValueCheck(Command& c, WordReader& r) {
    std::string path;
    if (!r.address(c.address) || !r.word(path, "a field path (Type.field[.field...])")) return false;
    if (!compilePath(path, c.path, r.error)) return false;
    if (c.path.result == PathResult::Vector) return r.error = "'" + path + "' is a vector: add .x, .y or .z", false;
    if (c.path.result == PathResult::Struct) return r.error = "'" + path + "' holds fields: add .field", false;
    if (c.path.result == PathResult::Object || c.path.result == PathResult::Component)
        return r.error = "'" + path + "' is a reference: follow it to a field (or name, active, ...)", false;
    if (!r.compareOp(c.op) || !r.literal(c.value, std::string(resultName(c.path.result)))) return false;
    if (!kindMatches(c.path.result, c.value)) {
        r.error =
            "'" + path + "' reads as " + std::string(resultName(c.path.result)) + ", found " + engine::toText(c.value);
        return false;
    }
    // The end of the line is left to the callers, because wait-value may still have a timeout
    // after the value.
    return checkComparison(c, r);
}

/// `set A PATH VALUE`: the value must be of the kind the path reads as.
bool parseSet(Command& c, WordReader& r) {
    std::string path;
    if (!r.address(c.address) || !r.word(path, "a field path (Type.field, enabled, active or position.x|y|z)"))
        return false;
    // writablePath reads the last step, so it may run only once compilePath has succeeded; the ||
    // keeps that order. What it accepts reads as a bool, number or text, the kinds that
    // kindMatches can match.
    if (!compilePath(path, c.path, r.error) || !writablePath(c.path, r.error)) return false;
    if (!r.literal(c.value, std::string(resultName(c.path.result)))) return false;
    if (!kindMatches(c.path.result, c.value))
        return r.error = "'" + path + "' takes " + std::string(resultName(c.path.result)) + ", found " +
                         engine::toText(c.value),
               false;
    return r.done();
}

bool parseExpect(Command& c, WordReader& r) {
    std::string what;
    if (!r.word(what, "what to expect (log, nolog, pref, nopref, active, value, scene, timescale)")) return false;
    if (what == "log" || what == "nolog") {
        c.kind = what == "log" ? CommandKind::ExpectLog : CommandKind::ExpectNoLog;
        return r.quotedText(c.text, "a \"log line\"") && r.done();
    }
    if (what == "pref") {
        c.kind = CommandKind::ExpectPref;
        // The chain reads key, operator and value in the order of the line and stops at the first
        // failure. checkComparison has to come after both c.op and c.value are filled.
        return r.word(c.text, "a saved key") && r.compareOp(c.op) &&
               r.literal(c.value, "a value (number, true/false or \"text\")") && checkComparison(c, r) && r.done();
    }
    if (what == "nopref") {
        c.kind = CommandKind::ExpectNoPref;
        return r.word(c.text, "a saved key") && r.done();
    }
    if (what == "active") {
        c.kind = CommandKind::ExpectActive;
        if (!r.address(c.address) || !r.literal(c.value, "true or false")) return false;
        if (!std::holds_alternative<bool>(c.value))
            return r.error = "expected true or false, found " + engine::toText(c.value), false;
        return r.done();
    }
    if (what == "value") {
        c.kind = CommandKind::ExpectValue;
        return parseValueCheck(c, r) && r.done();
    }
    if (what == "scene") {
        c.kind = CommandKind::ExpectScene;
        return r.word(c.text, "a scene name") && r.done();
    }
    if (what == "timescale") {
        c.kind = CommandKind::ExpectTimescale;
        double x = 0;
        if (!r.compareOp(c.op) || !r.number(x, "a time scale", 0)) return false;
        c.value = static_cast<float>(x);
        return r.done();
    }
    r.error =
        "expected log, nolog, pref, nopref, active, value, scene or timescale after 'expect', found '" + what + "'";
    return false;
}

using CommandParser = std::function<bool(Command&, WordReader&)>;

// The table is built on the first call and shared by all lines, so its parsers keep nothing
// between calls and work only on the Command and WordReader they are given. A new command word
// also has to be added to the list written out in parseCommand's error message.
const std::map<std::string, std::pair<CommandKind, CommandParser>, std::less<>>& commandTable() {
    auto pointer = [](Command& c, WordReader& r) { return r.address(c.address) && r.done(); };
    static const std::map<std::string, std::pair<CommandKind, CommandParser>, std::less<>> table{
        {"click", {CommandKind::Click, pointer}},
        {"press", {CommandKind::Press, pointer}},
        {"release", {CommandKind::Release, pointer}},
        {"slide",
         {CommandKind::Slide,
          [](Command& c, WordReader& r) {
              double v = 0;
              if (!r.address(c.address) || !r.number(v, "a slider value")) return false;
              c.value = static_cast<float>(v);
              return r.done();
          }}},
        {"key", {CommandKind::Key, [](Command& c, WordReader& r) { return r.word(c.text, "a key name") && r.done(); }}},
        {"focus-lost", {CommandKind::FocusLost, [](Command&, WordReader& r) { return r.done(); }}},
        {"call", {CommandKind::Call, parseCall}},
        {"set", {CommandKind::Set, parseSet}},
        {"load",
         {CommandKind::Load, [](Command& c, WordReader& r) { return r.word(c.text, "a scene name") && r.done(); }}},
        {"timescale",
         {CommandKind::Timescale,
          [](Command& c, WordReader& r) {
              double x = 0;
              if (!r.number(x, "a time scale (0 or more)", 0)) return false;
              c.value = static_cast<float>(x);
              return r.done();
          }}},
        {"screenshot",
         {CommandKind::Screenshot,
          [](Command& c, WordReader& r) {
              return r.word(c.text, "a screenshot name") && screenshotName(c.text, r.error) && r.done();
          }}},
        {"quit", {CommandKind::Quit, [](Command&, WordReader& r) { return r.done(); }}},
        {"wait-log",
         {CommandKind::WaitLog,
          [](Command& c, WordReader& r) {
              if (!r.quotedText(c.text, "a \"log line\"")) return false;
              // The default goes in first and is replaced only if another word follows, so
              // wait-log "x" and wait-log "x" 5 are both complete, the second with a timeout of 5.
              c.timeout = kDefaultWaitSeconds;
              if (!r.atEnd() && !r.number(c.timeout, "a timeout in seconds", 0)) return false;
              return r.done();
          }}},
        {"wait-value",
         {CommandKind::WaitValue,
          [](Command& c, WordReader& r) {
              if (!parseValueCheck(c, r)) return false;
              c.timeout = kDefaultWaitSeconds;
              if (!r.atEnd() && !r.number(c.timeout, "a timeout in seconds", 0)) return false;
              return r.done();
          }}},
        {"expect", {CommandKind::ExpectLog, parseExpect}},  // parseExpect sets which check
    };
    return table;
}

// Needs at least one token, which parseScript ensures by skipping empty lines. In "at 2 click A"
// the time is tokens[1] and the command starts at index 2; without a time it starts at 0 and
// c.when keeps its default.
bool parseCommand(const std::vector<Token>& tokens, Command& c, std::string& error) {
    size_t first = 0;
    if (!tokens[0].quoted && (tokens[0].text == "at" || tokens[0].text == "after")) {
        c.when = tokens[0].text == "at" ? When::At : When::After;
        WordReader timing(tokens, 1);
        if (!timing.number(c.seconds, "a time in seconds after '" + tokens[0].text + "'", 0))
            return error = timing.error, false;
        // tokens[first] is read below with first at 2, so a line of just "at 2" has to be refused
        // here.
        if (tokens.size() < 3)
            return error = "expected a command after '" + tokens[0].text + " " + tokens[1].text + "'", false;
        first = 2;
    }
    // Rebuilds the command for messages, without its time and with single spaces: "at 2 click A"
    // becomes "click A". Quoted tokens go through quoteText so that they show as quoted again.
    for (size_t i = first; i < tokens.size(); ++i)
        c.source += (i > first ? " " : "") + (tokens[i].quoted ? quoteText(tokens[i].text) : tokens[i].text);
    const Token& name = tokens[first];
    auto it = commandTable().find(name.text);
    if (name.quoted || it == commandTable().end()) {
        error = "unknown command " + describeToken(name) +
                " (expected click, press, release, slide, key, call, set, load, timescale, screenshot, quit, wait-log, "
                "wait-value or expect)";
        return false;
    }
    // The kind is set before the parser runs because parseExpect replaces it; in the other order
    // every expect would end up as ExpectLog.
    c.kind = it->second.first;
    WordReader r(tokens, first + 1);
    if (!it->second.second(c, r)) return error = r.error, false;
    return true;
}

}  // namespace

// Commands from good lines are added even when other lines fail, so only an empty result means
// that the whole script was understood.
std::vector<ParseError> parseScript(std::string_view text, Script& out) {
    std::vector<ParseError> errors;
    out.commands.clear();
    int lineNo = 0;
    while (!text.empty()) {
        // A line ends at "\n", "\r\n" or a lone "\r" (files saved with old Mac line ends).
        size_t end = text.find_first_of("\r\n");
        std::string_view line = text.substr(0, end);
        // For "a\r\nb" end is 1 and next is 3, so the pair counts as one line end; "a\nb" gives 2.
        // Without a line end all the remaining text is used up, which ends the loop.
        size_t next = end == std::string_view::npos ? text.size() : end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        text.remove_prefix(next);
        // Counted before empty and bad lines are skipped, so the numbers agree with the script's
        // own lines.
        ++lineNo;
        std::vector<Token> tokens;
        std::string error;
        if (!tokenize(line, tokens, error)) {
            errors.push_back({lineNo, error});
            continue;
        }
        if (tokens.empty()) continue;
        Command c;
        c.line = lineNo;
        if (parseCommand(tokens, c, error))
            out.commands.push_back(std::move(c));
        else
            errors.push_back({lineNo, error});
    }
    return errors;
}

}  // namespace app::script
