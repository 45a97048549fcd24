// Carrying out one script command, and evaluating one check, against the running game.
#pragma once
#include <filesystem>
#include <string>

#include "app/script/log_watch.h"
#include "app/script/script.h"

namespace app::script {

/// The scene names of the build list, for messages ("Splash, Menu, ...").
std::string buildListNames();

/// Whether a command is a check (expect ...).
bool isCheck(CommandKind kind);

/// Carries out an action (click, key, call, load, ...); returns an empty text, or why it could not.
/// `where` ("file:line") prefixes notes that do not fail the run.
std::string perform(const Command& c, const std::string& where, const std::filesystem::path& screenshotDir);

/// Evaluates a check (or the condition of a wait-value); returns an empty text when it holds, else what was
/// found. Log checks look at the run's own lines, as `log` followed them.
std::string check(const Command& c, LogWatch& log);

}  // namespace app::script
