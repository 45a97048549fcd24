// busline_levelgen: writes the level scenes (city and desert) from the level plan files of a content folder, or
// lists their levels.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/levelgen/level_scene.h"
#include "tools/levelgen/plan_file.h"

// Handles the city look and then the desert look, either printing each one's level listing or
// turning its plans into scene text and writing that under the content folder. Problems go to
// stderr and make the exit status 1, yet the other look still gets its turn. Bad arguments or a
// failed write end the run at once with 2.
int main(int argc, char** argv) {
    const std::string usage =
        "usage: busline_levelgen CONTENT_DIR          (writes scenes/game_scene.json and scenes/desert_scene.json\n"
        "                                              from levels/city/ and levels/desert/)\n"
        "       busline_levelgen --list CONTENT_DIR   (one line per level)\n";
    const bool list = argc == 3 && std::string(argv[1]) == "--list";
    // A lone argument starting with a dash is refused, so "--list" without a folder prints the
    // usage instead of being taken as a path.
    if (!(argc == 2 || list) || (argc == 2 && argv[1][0] == '-')) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    }
    const std::filesystem::path content = argv[argc - 1];
    int status = 0;
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        std::vector<engine::ContentProblem> problems;
        if (list) {
            const std::vector<levelgen::LevelPlan> plans =
                levelgen::readPlanFolder(content, look->planFolder, problems);
            std::printf("%s\n%s", look->planFolder.c_str(), levelgen::levelListing(plans).c_str());
        }
        const std::optional<std::string> text =
            list ? std::nullopt : levelgen::levelSceneFromPlans(content, *look, problems);
        for (const engine::ContentProblem& p : problems)
            std::fprintf(stderr, "busline_levelgen: %s\n", p.text().c_str());
        // This check must stay ahead of the write: it keeps the old scene file from being
        // truncated when a plan has a fault.
        if (!problems.empty()) {
            status = 1;
            continue;
        }
        if (list) continue;
        const std::filesystem::path file = content / look->sceneFile;
        std::ofstream out(file, std::ios::binary);
        if (!(out << *text) || !out.flush()) {
            std::fprintf(stderr, "busline_levelgen: cannot write %s\n", file.c_str());
            return 2;
        }
        std::printf("wrote %s\n", file.c_str());
    }
    return status;
}
