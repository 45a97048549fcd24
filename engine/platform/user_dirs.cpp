#include "engine/platform/user_dirs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {

fs::path userDataDir() {
    fs::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {  // a relative value is to be ignored
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        std::error_code cwd;
        base = (home && *home ? fs::path(home) : fs::current_path(cwd)) / ".local" / "share";
    }
    fs::path dir = base / "busline";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::warning("user data: cannot create the folder " + dir.string() + ": " + ec.message());
    return dir;
}

}  // namespace engine
