/*
 * Assembles the version report as one string, a line per entry. The library versions come from two
 * sources: the engine's functions for SDL, OpenAL, Bullet and SQLite, and macros in the included
 * headers for nlohmann-json, glm and CLI11, which are fixed when this file is compiled. The last
 * line has no newline, so the caller ends it.
 */
#include "app/version_text.h"

#include <CLI/Version.hpp>
#include <glm/detail/setup.hpp>
#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "app/install_layout.h"
#include "engine/platform/library_versions.h"

namespace app {

namespace {
// Joins the numeric macros: 1, 2, 3 gives 1.2.3.
std::string dotted(int major, int minor, int patch) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}
}  // namespace

std::string versionText() {
    std::string t = "busline " + std::string(gameVersion()) + "\n";
    t += "build: " + std::string(buildType()) + ", commit " + std::string(buildCommit()) + "\n";
    t += "content: " + defaultContentDir().string() + " (unless --content names another)\n";
    t += "SDL " + engine::sdlVersion() + "\n";
    t += "OpenAL " + engine::openalVersion() + "\n";
    t += "Bullet " + engine::bulletVersion() + "\n";
    t += "SQLite " + engine::sqliteVersion() + "\n";
    t += "nlohmann-json " +
         dotted(NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR, NLOHMANN_JSON_VERSION_PATCH) + "\n";
    t += "glm " + dotted(GLM_VERSION_MAJOR, GLM_VERSION_MINOR, GLM_VERSION_PATCH) + "\n";
    // CLI11_VERSION is itself a string literal, so the preprocessor's result is three adjacent
    // literals joined at compile time.
    t += "CLI11 " CLI11_VERSION "\n";
    // The GL driver is known only once a context is made: the game prints it when its window opens.
    t += "OpenGL: the driver's version is printed when the window opens";
    return t;
}

}  // namespace app
