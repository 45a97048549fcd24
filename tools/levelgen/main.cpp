// busline_levelgen: writes the level scenes (city and desert) from the level plans, or lists the levels.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/levelgen/level_scene.h"

int main(int argc, char** argv) {
    const std::string usage =
        "usage: busline_levelgen CONTENT_DIR   (writes scenes/game_scene.json and scenes/desert_scene.json)\n"
        "       busline_levelgen --list        (one line per level)\n";
    if (argc != 2) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    const std::string arg = argv[1];
    if (arg == "--list") {
        std::fputs(levelgen::levelListing(levelgen::levelPlans()).c_str(), stdout);
        return 0;
    }
    if (!arg.empty() && arg[0] == '-') {
        std::fprintf(stderr, "busline_levelgen: unknown option %s\n%s", arg.c_str(), usage.c_str());
        return 2;
    }
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        const std::filesystem::path file = std::filesystem::path(arg) / look->sceneFile;
        std::string text;
        try {
            text = levelgen::levelSceneText(*look, levelgen::levelPlans());
        } catch (const std::exception& e) {  // a plan that places something off its road
            std::fprintf(stderr, "busline_levelgen: %s\n", e.what());
            return 1;
        }
        std::ofstream out(file, std::ios::binary);
        if (!(out << text) || !out.flush()) {
            std::fprintf(stderr, "busline_levelgen: cannot write %s\n", file.c_str());
            return 2;
        }
        std::printf("wrote %s\n", file.c_str());
    }
    return 0;
}
