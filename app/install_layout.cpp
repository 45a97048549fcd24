#include "app/install_layout.h"

#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {
/// The installed file when there is one at `fromBin` (relative to the executable's folder), else `inSource`.
/// The relative paths come from the install layout (cmake/install.cmake), so a relocated prefix still works.
fs::path installedOr(const fs::path& fromBin, const fs::path& inSource) {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (exe.parent_path() / fromBin).lexically_normal();
        if (fs::exists(installed, ec)) return installed;
    }
    return inSource;
}
}  // namespace

fs::path defaultContentDir() { return installedOr(BUSLINE_INSTALLED_CONTENT, BUSLINE_CONTENT_DIR); }

fs::path windowIconFile() { return installedOr(BUSLINE_INSTALLED_ICON, BUSLINE_SOURCE_ICON); }

}  // namespace app
