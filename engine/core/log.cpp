// Debug log and diagnostics.
#include "engine/core/log.h"

#include <cstdio>
#include <set>

#include "engine/runtime/runtime.h"

namespace engine {

namespace {
bool g_echo = true;
/// Keys of what was reported once already.
std::set<std::string, std::less<>>& reportedOnce() {
    static std::set<std::string, std::less<>> s;
    return s;
}

/// The recent lines of one kind. Once twice the history is held, the older half goes: memory stays flat and a
/// line costs amortised constant time.
struct History {
    std::vector<std::string> lines;
    uint64_t written = 0;

    void add(std::string_view line) {
        if (lines.size() >= 2 * Log::historyLines)
            lines.erase(lines.begin(), lines.begin() + static_cast<long>(Log::historyLines));
        lines.emplace_back(line);
        ++written;
    }
    void clear() {
        lines.clear();
        written = 0;
    }
};
History& infoLines() {
    static History h;
    return h;
}
History& diagLines() {
    static History h;
    return h;
}
}  // namespace

void Log::info(std::string_view line) {
    infoLines().add(line);
    if (g_echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

void Log::error(std::string_view line) {
    diagLines().add(line);
    if (g_echo) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::warning(std::string_view line) {
    diagLines().add(line);
    if (g_echo) std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(line.size()), line.data());
}

bool Log::firstTime(std::string_view key) {
    auto& seen = reportedOnce();
    if (seen.find(key) != seen.end()) return false;
    seen.emplace(key);
    return true;
}

void Log::errorOnce(std::string_view line) {
    if (firstTime(line)) error(line);
}

void Log::warningOnce(std::string_view line) {
    if (firstTime(line)) warning(line);
}

const std::vector<std::string>& Log::lines() { return infoLines().lines; }
uint64_t Log::lineCount() { return infoLines().written; }
const std::vector<std::string>& Log::diagnostics() { return diagLines().lines; }

void Log::clear() {
    infoLines().clear();
    diagLines().clear();
    reportedOnce().clear();
}

void Log::setEcho(bool echo) { g_echo = echo; }

void sceneError(std::string_view component, std::string_view field, std::string_view objectPath,
                std::string_view what) {
    // Once per place: a per-frame step with a missing reference would otherwise flood the log.
    std::string msg = "scene error: " + std::string(objectPath) + " " + std::string(component) + "." +
                      std::string(field) + ": " + std::string(what);
    Log::errorOnce(msg);
}

BUSLINE_JOIN_RUNTIME(Service::Log, nullptr, &Log::clear)

}  // namespace engine
