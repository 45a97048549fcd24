// The game's debug log (stdout, one line per call) and the engine's diagnostics (stderr).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    /// Writes one line of the game's debug log.
    static void info(std::string_view line);
    /// Engine diagnostics: scene errors, warnings, misuse. Never on stdout.
    static void error(std::string_view line);
    static void warning(std::string_view line);
    /// An error or a warning given once per run (until clear()), however often the same line comes.
    static void errorOnce(std::string_view line);
    static void warningOnce(std::string_view line);
    /// True the first time `key` comes since the start or the last clear(): the engine's one memory of what was
    /// reported already, for reports that a per-frame step would otherwise repeat every frame.
    static bool firstTime(std::string_view key);

    /// Every debug-log line of this process so far (scripts wait for and check them).
    static const std::vector<std::string>& lines();
    /// Every diagnostic line so far (tests check that a misuse was reported).
    static const std::vector<std::string>& diagnostics();
    /// Drops the recorded lines and what was reported once (tests start clean).
    static void clear();
    /// Whether lines also go to stdout/stderr (tests switch echo off to keep their output readable).
    static void setEcho(bool echo);

private:
    static std::vector<std::string>& infoLines();
    static std::vector<std::string>& diagLines();
};

/// Reports that a designer reference is missing: names the component, field and object path, once per place.
void sceneError(std::string_view component, std::string_view field, std::string_view objectPath, std::string_view what);

}  // namespace engine
