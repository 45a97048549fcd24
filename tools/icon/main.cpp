// busline_icon: draws the game's icon at every size the desktop's icon theme gets, into a folder (dist/icons).
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/icon/icon_art.h"
#include "tools/icon/png_file.h"

// Writes one PNG per entry of icon::kSizes and stops at the first failed write, leaving the icons
// already written in place. Exit code 2 means a bad argument or folder, 1 a failed write.
int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '-') {
        std::fputs("usage: busline_icon OUTPUT_DIR   (writes busline-<size>.png for each size)\n", stderr);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is no error here, so a second run overwrites its icons.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "busline_icon: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 2;
    }
    for (int size : icon::kSizes) {
        std::string error;
        if (!icon::writePng(dir / icon::fileName(size), icon::draw(size), error)) {
            std::fprintf(stderr, "busline_icon: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("busline_icon: %zu icons in %s\n", std::size(icon::kSizes), dir.c_str());
    return 0;
}
