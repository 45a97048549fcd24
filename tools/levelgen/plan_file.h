// Level plans as designers write them: one JSON file per level in a mode's plan folder (content/levels/city/
// 01.json, ...), read into LevelPlans with every fault located (the file, the JSON pointer, what was found and
// what was expected). content/levels/level-plan.schema.json describes the same format for editors.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/content_problem.h"
#include "tools/levelgen/level_plan.h"

namespace levelgen {

/// The free-drive plan's file in a mode's plan folder.
inline constexpr const char* kFreeDrivePlan = "free_drive.json";

/// The plan in `bytes`, read from `file` (relative to the content folder); nullopt with its problems when the
/// text is no plan. A free-drive plan needs no "minutes".
std::optional<LevelPlan> readPlan(std::string_view bytes, const std::string& file,
                                  std::vector<engine::ContentProblem>& problems, bool freeDrive = false);

/// The free-drive plan of the folder `folder` (relative to `content`), nullopt when it has none or it is broken
/// (with its problems then).
std::optional<LevelPlan> readFreeDrivePlan(const std::filesystem::path& content, const std::string& folder,
                                           std::vector<engine::ContentProblem>& problems);

/// The level plans of the folder `folder` (relative to `content`): the files named by their level's number
/// ("01.json", "2.json", ...), level 1 first. A gap in the numbers, a number given twice and a folder without
/// plans are problems; other files of the folder are not levels and are left alone.
std::vector<LevelPlan> readPlanFolder(const std::filesystem::path& content, const std::string& folder,
                                      std::vector<engine::ContentProblem>& problems);

/// Every fault of `plans` under the placement rules, each located in its plan file: one per level, as a level
/// stops at its first fault. The tool and `busline validate` both check plans through here.
std::vector<engine::ContentProblem> planProblems(const Look& look, const std::vector<LevelPlan>& plans);

/// The hash of every file of the folder `folder` (relative to `content`), their names and bytes, as 16 hex
/// digits: a level scene written from the folder carries it, so a reader sees whether the plans changed since.
std::string planStamp(const std::filesystem::path& content, const std::string& folder);

/// The level scene of `look` written from its plan folder in `content` (its levels and, when there is one, its
/// free drive); nullopt with every problem of the plan files (unreadable, not a plan, refused by a placement
/// rule) when there is any.
std::optional<std::string> levelSceneFromPlans(const std::filesystem::path& content, const Look& look,
                                               std::vector<engine::ContentProblem>& problems);

}  // namespace levelgen
