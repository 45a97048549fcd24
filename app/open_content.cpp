// Content opening shared by run, validate and play.
#include "app/open_content.h"

#include "app/level_scenes.h"
#include "engine/core/log.h"
#include "engine/scene/content.h"

namespace app {

bool openGameContent(const std::filesystem::path& root, bool checkPlans) {
    std::vector<engine::ContentProblem> problems;
    // `checkPlans` becomes the scene source's `always`. The list is printed only when opening
    // fails, each problem first and then one line naming the folder.
    if (engine::openContent(root, problems, levelScenesFromPlans(root, checkPlans))) return true;
    for (auto& p : problems) engine::Log::error(p.text());
    engine::Log::error("cannot open the content at " + root.string());
    return false;
}

}  // namespace app
