// Debug log and diagnostics.
#include "engine/core/log.h"

#include <cstdio>
#include <set>

namespace engine {

namespace {
bool g_echo = true;
/// Keys of what was reported once already.
std::set<std::string, std::less<>>& reportedOnce() {
    static std::set<std::string, std::less<>> s;
    return s;
}
}  // namespace

std::vector<std::string>& Log::infoLines() {
    static std::vector<std::string> v;
    return v;
}
std::vector<std::string>& Log::diagLines() {
    static std::vector<std::string> v;
    return v;
}

void Log::info(std::string_view line) {
    infoLines().emplace_back(line);
    if (g_echo) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
    }
}

void Log::error(std::string_view line) {
    diagLines().emplace_back(line);
    if (g_echo) std::fprintf(stderr, "error: %.*s\n", static_cast<int>(line.size()), line.data());
}

void Log::warning(std::string_view line) {
    diagLines().emplace_back(line);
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

const std::vector<std::string>& Log::lines() { return infoLines(); }
const std::vector<std::string>& Log::diagnostics() { return diagLines(); }

void Log::clear() {
    infoLines().clear();
    diagLines().clear();
    reportedOnce().clear();
}

void Log::setEcho(bool echo) { g_echo = echo; }

void sceneError(std::string_view component, std::string_view field, std::string_view objectPath, std::string_view what) {
    // Once per place: a per-frame step with a missing reference would otherwise flood the log.
    std::string msg = "scene error: " + std::string(objectPath) + " " + std::string(component) + "." + std::string(field) +
                      ": " + std::string(what);
    Log::errorOnce(msg);
}

}  // namespace engine
