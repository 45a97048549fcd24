// The game's debug log (stdout, one line per call) and the engine's diagnostics (stderr). stdout and stderr get
// every line; memory keeps only a recent history, as a level logs every frame for as long as it is played.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
public:
    /// Lines of each kind kept in memory: at least this many of the most recent, at most twice as many.
    static constexpr size_t historyLines = 4096;

    /// Writes one line of the game's debug log.
    static void info(std::string_view line);
    /// Engine diagnostics: scene errors, warnings, misuse. Never on stdout.
    static void error(std::string_view line);
    static void warning(std::string_view line);

    /// The most recent debug-log lines, oldest first (scripts wait for and check them).
    static const std::vector<std::string>& lines();
    /// Debug-log lines written since the process started (or the last clear); `lines()` holds the last of them.
    static uint64_t lineCount();
    /// The most recent diagnostic lines, oldest first (tests check that a misuse was reported).
    static const std::vector<std::string>& diagnostics();
    /// Drops the recorded lines and which scene errors were given (tests start clean).
    static void clear();
    /// Whether lines also go to stdout/stderr (tests switch echo off to keep their output readable).
    static void setEcho(bool echo);
};

/// Reports that a designer reference is missing: names the component, field and object path, once per place.
void sceneError(std::string_view component, std::string_view field, std::string_view objectPath, std::string_view what);

}  // namespace engine
