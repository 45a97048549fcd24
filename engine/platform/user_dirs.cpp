#include "engine/platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

/// HOME, else the password database's home; empty when neither is known.
fs::path homeDir() {
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = getpwuid(getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    return home && *home ? fs::path(home) : fs::path();
}

/// An environment variable that names an absolute path (a relative value is to be ignored).
std::optional<fs::path> absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value && *value && fs::path(value).is_absolute()) return fs::path(value);
    return std::nullopt;
}

/// A value of user-dirs.dirs: "$HOME/Pictures" or "/abs/path", in double quotes.
std::optional<fs::path> userDirsValue(std::string value, const fs::path& home) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    if (value.starts_with("$HOME")) {
        if (home.empty()) return std::nullopt;
        std::string rest = value.substr(5);
        if (!rest.empty() && rest[0] != '/') return std::nullopt;  // "$HOMEX" is not the home folder
        return (home.string() + rest);
    }
    if (!fs::path(value).is_absolute()) return std::nullopt;
    return fs::path(value);
}

/// XDG_PICTURES_DIR as user-dirs.dirs sets it; the last line that sets it counts, as in a shell.
std::optional<fs::path> picturesFromUserDirsFile(const fs::path& home) {
    const auto config = absoluteFromEnvironment("XDG_CONFIG_HOME");
    if (!config && home.empty()) return std::nullopt;
    std::ifstream in((config ? *config : home / ".config") / "user-dirs.dirs");
    std::optional<fs::path> found;
    const std::string key = "XDG_PICTURES_DIR=";
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(key)) found = userDirsValue(line.substr(key.size()), home);
    }
    return found;
}

/// Creates a folder, warning (and going on) when it cannot be made.
fs::path made(fs::path dir, const char* what) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::warning(std::string(what) + ": cannot create the folder " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace

fs::path userDataDir() {
    fs::path base;
    if (auto xdg = absoluteFromEnvironment("XDG_DATA_HOME")) {
        base = *xdg;
    } else {
        fs::path home = homeDir();
        std::error_code cwd;
        base = (home.empty() ? fs::current_path(cwd) : home) / ".local" / "share";
    }
    return made(base / "busline", "user data");
}

std::optional<fs::path> userPicturesDir() {
    const fs::path home = homeDir();
    auto pictures = absoluteFromEnvironment("XDG_PICTURES_DIR");
    if (!pictures) pictures = picturesFromUserDirsFile(home);
    if (!pictures) return std::nullopt;
    const fs::path dir = pictures->lexically_normal();
    if (!home.empty() && (dir / "").lexically_normal() == (home / "").lexically_normal()) return std::nullopt;
    return dir;
}

fs::path userScreenshotDir() {
    if (auto pictures = userPicturesDir()) return made(*pictures / "busline", "screenshots");
    return made(userDataDir() / "screenshots", "screenshots");
}

}  // namespace engine
