// The input script of headless runs: one command per line, parsed before any frame runs.
//
//   [at T | after T] COMMAND      T in real seconds since the run began / since the previous command;
//                                 without either, the command runs one frame after the previous one
//   click A | press A | release A | slide A VALUE | key NAME | call A Type.Operation [ARG]
//   set A PATH VALUE | load NAME | timescale X | screenshot NAME | quit | wait-log "TEXT" [TIMEOUT]
//   wait-value A PATH OP VALUE [TIMEOUT]
//   expect log "TEXT" | expect nolog "TEXT" | expect pref KEY OP VALUE | expect nopref KEY
//   expect active A true|false | expect value A PATH OP VALUE | expect scene NAME | expect timescale OP X
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "app/script/address.h"
#include "app/script/compare.h"
#include "app/script/field_path.h"

namespace app::script {

enum class When { NextFrame, At, After };

enum class CommandKind {
    Click,
    Press,
    Release,
    Slide,
    Key,
    FocusLost,
    Call,
    Set,
    Load,
    Timescale,
    Screenshot,
    Quit,
    WaitLog,
    WaitValue,
    ExpectLog,
    ExpectNoLog,
    ExpectPref,
    ExpectNoPref,
    ExpectActive,
    ExpectValue,
    ExpectScene,
    ExpectTimescale,
};

struct Command {
    int line = 0;
    std::string source;  ///< the command as written (without its timing prefix), for messages
    When when = When::NextFrame;
    double seconds = 0;  ///< At / After

    CommandKind kind = CommandKind::Quit;
    Address address;   ///< the object acted on or checked
    std::string text;  ///< key name, log text, saved key, scene name, screenshot name
    FieldPath path;    ///< expect value, wait-value, set
    CompareOp op = CompareOp::Eq;
    engine::Value value;  ///< compared value; set value; slide value, timescale X (float); expect active (bool)
    double timeout = 0;   ///< wait-log, wait-value: real seconds

    // call: the operation and its argument (a literal, or an address for object and component arguments)
    const engine::TypeInfo* type = nullptr;
    const engine::OperationInfo* operation = nullptr;
    bool argIsAddress = false;
    Address argAddress;
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::string name;  ///< file name for messages ("-" reads as "stdin")
    std::vector<Command> commands;
};

/// Seconds a wait-log or wait-value waits when the script gives no timeout.
constexpr double kDefaultWaitSeconds = 10.0;

/// Parses a whole script; every line's problem is collected (none means the script is good).
std::vector<ParseError> parseScript(std::string_view text, Script& out);

/// Reads and parses the script in `file` ("-": standard input); reports every problem as "file:line: what" on
/// the error log and returns false on any.
bool readScriptFile(const std::string& file, Script& out);

}  // namespace app::script
