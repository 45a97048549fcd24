// Content validation.
#include "app/validate.h"

#include <cstdio>

#include "app/open_content.h"
#include "engine/core/log.h"
#include "engine/scene/content.h"
#include "engine/scene/scene_manager.h"

namespace app {

int validate(const std::filesystem::path& content) {
    // Code 2 returns before the summary line, so that line appears only after a validation that
    // ran.
    if (!openGameContent(content, true)) return 2;
    std::vector<engine::ContentProblem> problems = engine::validateContent();
    for (auto& p : problems) engine::Log::error(p.text());
    // This counts the whole build list, including scenes with problems. The summary is printed
    // even when there are none.
    size_t scenes = engine::SceneManager::buildList().size();
    std::fprintf(stderr, "validate: %zu scene%s, %zu problem%s\n", scenes, scenes == 1 ? "" : "s", problems.size(),
                 problems.size() == 1 ? "" : "s");
    return problems.empty() ? 0 : 1;
}

}  // namespace app
