// The traffic of a level as the level tool writes it: the signalled junction at the branch point, traffic cars on
// their loops, level crossings and parked cars, and the checks that refuse pieces placed where they would break
// the level (a loop along the bus's way, rails that meet the road twice, a car on the road).
#pragma once
#include <string>
#include <vector>

#include "tools/levelgen/level_plan.h"
#include "tools/levelgen/road_line.h"

namespace levelgen {

/// A stretch of the way the bus drives to its stations: metres `from` to `to` along a road.
struct Stretch {
    const RoadLine* line;
    float from, to;
};

/// The prefab paths of the traffic pieces that plans place.
inline constexpr const char* kCrossingPrefab = "traffic/level_crossing";
inline constexpr const char* kParkedCarPrefab = "traffic/parked_car";

/// A road drawn by its road mesh: a spline through `points` (closed: a loop) laid `lift` metres above the ground,
/// with the junction marker on control point `junctionAt` (-1: none) leading to `branchPath`.
Json drawnRoad(const std::string& name, const std::vector<glm::vec3>& points, const glm::vec4& colour, float width,
               bool closed = false, float lift = 0, int junctionAt = -1, const std::string& branchPath = "");

/// The junction "Junction" on control point `point` of `road`, where `branch` (and `street`, when given) leave:
/// its lamp groups stand on each road, facing the traffic that comes in on it.
Json signalJunction(const Signals& signals, const RoadLine& road, size_t point, const RoadLine& branch,
                    const RoadLine* street, const std::string& level);

/// The overrides that give a car's look (`models/car` at `look`, "Car/Look/" or "Look/") the body and paint of
/// its turn `k`: saloons, hatchbacks, vans and pickups in several colours.
Json carLook(const std::string& look, size_t k);

/// A traffic car on its loop (`lane`, the loop's closed line), with the lane drawn. Throws naming the level and
/// the loop when it has not the prefab's eight waypoints, never meets one of `roads` (the drawn roads), or runs
/// along `way`. `variety` picks the car's look (`carLook`).
Json trafficLoop(const TrafficLoop& loop, const RoadLine& lane, const std::vector<const RoadLine*>& roads,
                 const std::vector<Stretch>& way, const glm::vec4& colour, const std::string& level, size_t variety);

/// The rails of a level crossing placed by `p` on `road`, as a line on the ground.
RoadLine crossingRails(const RoadLine& road, const Place& p);

/// Throws naming the level and the piece when a traffic piece is badly placed: a crossing off the road's centre,
/// on a bend (its train's zones would miss the road) or with rails that meet another of `lines`; a parked car on
/// the road.
void checkTrafficPlace(const RoadLine& road, const Place& p, const std::vector<const RoadLine*>& lines,
                       const std::string& level);

}  // namespace levelgen
