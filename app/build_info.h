// What this build of the game is: its version, for replays, --version and the window title.
#pragma once
#include <string_view>

namespace app {

/// The game's version, "MAJOR.MINOR.PATCH", set once in the top CMakeLists.txt.
std::string_view gameVersion();
/// The CMake build type the executable was built with ("Release", "Debug", ...).
std::string_view buildType();
/// The commit the executable was built from, "unknown ..." outside a git checkout.
std::string_view buildCommit();

}  // namespace app
