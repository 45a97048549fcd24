// The level scene file of one look: the scene's services, the buses, the HUD and one content per level plan,
// each with its road, the road's surface, scenery, stations and zones.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tools/levelgen/level_plan.h"

namespace levelgen {

/// The scene file's text. Throws std::runtime_error with the first fault of a plan under the placement rules,
/// located in its plan file ("levels/city/02.json: /places/3: Level2: Pond at 260 m lies beyond its road").
/// With `freeDrive`, the scene also holds the mode's free-drive roads, shown only in free drive; with `stamp`
/// (planStamp of the plan folder), the file begins with the note that it was written from them.
std::string levelSceneText(const Look& look, const std::vector<LevelPlan>& plans, const LevelPlan* freeDrive = nullptr,
                           const std::string& stamp = "");

/// The first fault of `plan`, level `number` of its mode (0: its free drive), under the placement rules; nullopt
/// when it has none.
std::optional<PlanFault> levelFault(const Look& look, const LevelPlan& plan, int number);

/// One line per level: number, title, road length, time limit and what it holds.
std::string levelListing(const std::vector<LevelPlan>& plans);

}  // namespace levelgen
