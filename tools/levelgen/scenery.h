// What stands beside a level's roads: buildings, trees, fences, dunes, rocks and shrubs (the look's kinds), street
// lamps at the kerb, and the rule that keeps buildings and scenery clear of every road edge and rail.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/road_line.h"

namespace levelgen {

/// Metres that buildings and scenery keep free from any road edge or rail: a chase camera 13.5 m behind the bus
/// then never has one between itself and the bus, even on the tightest bend.
inline constexpr float kSceneryRule = 6;

/// True for the prefabs the rule holds for ("scenery/..." and the models that stand as scenery).
bool isScenery(const std::string& prefab);

/// Refuses a scenery place of a plan that stands within kSceneryRule of a road edge or rail of `lines`, naming
/// the level and the object; `at` is where it stands on the ground.
void checkSceneryPlace(const Place& p, const glm::vec3& at, const std::vector<const RoadLine*>& lines,
                       const std::string& level);

/// The scenery beside `roads`, clear of every line of `lines` (roads, streets, traffic lanes and rails) by the
/// rule and more, from the look's kinds; street lamps along the kerb where the look has them, away from the
/// `busy` spots (metres along each road where a road piece stands).
Json scenery(const Look& look, const std::vector<const RoadLine*>& roads, const std::vector<const RoadLine*>& lines,
             const std::vector<std::vector<float>>& busy, uint32_t seed);

}  // namespace levelgen
