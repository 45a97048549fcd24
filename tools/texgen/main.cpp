// busline_texgen: draws every texture of the game into a folder (content/textures), or lists them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "tools/texgen/pictures.h"
#include "tools/texgen/png_file.h"

int main(int argc, char** argv) {
    const std::string usage =
        "usage: busline_texgen OUTPUT_DIR   (writes every texture as a PNG file)\n"
        "       busline_texgen --list       (names the textures)\n";
    if (argc != 2) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    const std::string arg = argv[1];
    if (arg == "--list") {
        for (const auto& r : texgen::pictureRecipes()) std::printf("%-30s %s\n", r.file, r.what);
        return 0;
    }
    // Any other leading dash is refused, so a mistyped option never becomes the name of an output
    // folder.
    if (!arg.empty() && arg[0] == '-') {
        std::fprintf(stderr, "busline_texgen: unknown option %s\n%s", arg.c_str(), usage.c_str());
        return 2;
    }
    const std::filesystem::path dir = arg;
    std::error_code ec;
    // A folder that already exists leaves `ec` clear, so the tool can be run again over its
    // earlier output.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "busline_texgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 2;
    }
    // The first failure ends the run and leaves the pictures already written in place; a file that
    // cannot be written returns 2, an exception returns 1.
    for (const auto& r : texgen::pictureRecipes()) {
        try {
            // Drawing finishes before writePng() opens the file, so a missing font leaves no
            // half-made picture behind.
            const texgen::Canvas picture = r.draw();
            std::string error;
            if (!texgen::writePng(dir / r.file, picture, error)) {
                std::fprintf(stderr, "busline_texgen: %s\n", error.c_str());
                return 2;
            }
            std::printf("wrote %s (%d x %d)\n", (dir / r.file).c_str(), picture.width(), picture.height());
        } catch (const std::exception& e) {  // the font is missing
            std::fprintf(stderr, "busline_texgen: %s: %s\n", r.file, e.what());
            return 1;
        }
    }
    return 0;
}
