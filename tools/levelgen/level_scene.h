// The level scene file of one look: the scene's services, the buses, the HUD and one content per level plan,
// each with its road, the road's surface, scenery, stations and zones.
#pragma once
#include <string>
#include <vector>

#include "tools/levelgen/level_plan.h"

namespace levelgen {

/// The scene file's text. Throws std::runtime_error naming the level and the place when a plan puts something
/// beyond the end of its road or has no pick-up before its drop-off.
std::string levelSceneText(const Look& look, const std::vector<LevelPlan>& plans);

/// One line per level: number, title, road length, time limit and what it holds.
std::string levelListing(const std::vector<LevelPlan>& plans);

}  // namespace levelgen
