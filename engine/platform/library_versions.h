// The versions of the libraries the game runs on, for `busline --version` and bug reports. Each is defined
// beside the only code that includes that library's headers.
#pragma once
#include <string>

namespace engine {

/// "2.26.5 (built with 2.26.5)": SDL as loaded, and the headers built against (engine/render/gl).
std::string sdlVersion();
/// "1.1 ALSOFT 1.22.2", read from a silent loopback context (engine/audio/openal).
std::string openalVersion();
/// "3.24" (engine/physics).
std::string bulletVersion();
/// "3.40.1" as loaded (engine/prefs).
std::string sqliteVersion();

}  // namespace engine
