// How the level tool writes JSON: keys in the order they were added, one line for anything short, otherwise
// one member per line, two spaces per level; so a level file reads one object to a line where it can.
#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace levelgen {

using Json = nlohmann::ordered_json;

/// The text of `value`, ending in a newline.
std::string jsonText(const Json& value);

}  // namespace levelgen
