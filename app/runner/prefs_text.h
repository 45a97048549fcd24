// Saved keys as text on the command line: --set-pref KEY=int:V|float:V|text:V and the --dump-prefs lines.
#pragma once
#include <string>
#include <string_view>

#include "engine/prefs/prefs.h"

namespace app {

/// Reads "KEY=int:3", "KEY=float:0.5" or "KEY=text:Bus 2"; false with the reason when it is none of them.
bool parsePrefAssignment(std::string_view text, std::string& key, engine::PrefValue& value, std::string& error);

/// One line of --dump-prefs, without the newline: KEY<TAB>int|float|text<TAB>VALUE. Tabs, newlines and
/// backslashes inside keys and texts are written as \t, \n and \\ so that every key stays on one line.
std::string prefLine(const std::string& key, const engine::PrefValue& value);

}  // namespace app
