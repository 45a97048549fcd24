// What a level is made of, as the level tool reads it: a road (and at most one branch off it), where the bus
// starts, the fuel it gets, and the stations and road zones placed by their distance along the road. The tool
// turns plans and a look (city or desert) into a level scene file.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace levelgen {

/// A prefab placed beside or on a road: `at` metres along it, `side` metres to the right of its centre line
/// (negative: to the left), turned to face along the road. A level crossing ("traffic/level_crossing") sits on
/// the road with its rails across it; a parked car ("traffic/parked_car") stands beside it.
struct Place {
    std::string prefab;      ///< under content/prefabs/, without ".json": "road/station", "traffic/parked_car", ...
    std::string name;        ///< the object's name in the level
    float at = 0;            ///< metres along the road (or the branch)
    float side = 0;          ///< metres to the right of the centre line
    std::string where = {};  ///< its JSON pointer in the plan file ("/places/2"), for the tool's complaints
};

/// The traffic lights of the junction where the branch leaves: a lamp group (with its stop line) on every road
/// that meets there, the road in first, then to its right, ahead and left. With a street it has four roads.
struct Signals {
    float green = 10, yellow = 3, red = 8;  ///< s: the light cycle's delays
    std::vector<glm::vec2> street;          ///< a street the bus does not drive, leaving the junction; (x, z) in m
};

/// A traffic car's round: the eight waypoints of its loop, (x, z) in metres, driven in order from the first. A
/// loop may cross the bus's way but not run along it.
struct TrafficLoop {
    std::string name;
    std::vector<glm::vec2> points;
    std::string where = {};  ///< its JSON pointer in the plan file ("/traffic/0")
};

/// The eight waypoints of a traffic car's round of the block from (x0, z0) to (x1, z1), its corners cut, driven
/// from the middle of the south side eastward, then north, west and south (the car prefab's waypoint order).
std::vector<glm::vec2> blockLoop(float x0, float z0, float x1, float z1);

/// A road that leaves the main road at one of its control points; it may end anywhere.
struct Branch {
    size_t fromPoint = 0;           ///< index of the main road's control point that carries the junction
    std::vector<glm::vec2> points;  ///< control points after the junction point, (x, z) in metres
    std::vector<Place> places;      ///< along the branch, from the junction
};

/// A level of parking bays on the main road instead of stations: the bus parks over each ordinary bay, whose
/// three walkers pay their fares, and once the quota is carried over the final bay, where its passengers get off.
struct Parking {
    std::vector<float> bays;  ///< metres along the road of each ordinary bay's centre
    float finalBay = 0;       ///< metres along the road of the final bay's centre
    int quota = 6;            ///< walkers to carry before the final bay shows
};

struct LevelPlan {
    std::string title;            ///< "First fares": the objective dialog shows "LEVEL 1: FIRST FARES"
    std::vector<glm::vec2> road;  ///< control points of the main road, (x, z) in metres
    float start = 10;             ///< where the bus's head starts, metres along the main road
    float minutes = 3;            ///< the level's fuel (its time limit)
    std::vector<Place> places;    ///< along the main road
    std::optional<Branch> branch;
    std::optional<Signals> signals = std::nullopt;  ///< lights at the branch point
    std::vector<TrafficLoop> traffic = {};          ///< traffic cars
    std::optional<Parking> parking = std::nullopt;  ///< a parking level: bays instead of stations
    std::string objective = {};                     ///< the objective dialog's text; empty: the dialog's own
    std::string file = {};                          ///< the plan file, relative to the content folder
    bool loop = false;  ///< the main road's last point joins its first: a ring without an end (free drive)
};

/// A plan the tool refuses: `where` is the JSON pointer of the piece at fault in its plan file ("/places/2",
/// "/branch/from"; "" the whole plan), the message names the level and the piece.
struct PlanFault : std::runtime_error {
    PlanFault(std::string at, const std::string& message) : std::runtime_error(message), where(std::move(at)) {}
    std::string where;
};

/// A kind of scenery a look puts beside its roads.
struct SceneryKind {
    std::string prefab;  ///< under content/prefabs/: "scenery/apartment", "models/tree", ...
    float reach = 1;     ///< m from its origin to the farthest point of its footprint
    float weight = 1;    ///< how often it is picked, against the look's other kinds
    float setBack = 0;   ///< m it stands further back than the rule asks (tall buildings)
    float tall = 0;      ///< its height varies by this fraction either way
    bool tint = false;   ///< its "Walls" take the look's scenery colours in turn
};

/// The look of one mode's level scene: colours, music, scenery.
struct Look {
    std::string sceneFile;   ///< relative to content/: "scenes/game_scene.json"
    std::string planFolder;  ///< relative to content/: "levels/city", the mode's plan files
    std::string music;       ///< the level music clip
    glm::vec4 sky, horizon, ground, road, sun;
    std::string groundTexture;  ///< the ground's picture: "textures/grass.png"
    float ambient = 0.35f;
    float fogStart = 120, fogEnd = 600;
    glm::vec4 sceneryColors[3];        ///< the buildings' wall colours, used in turn
    std::vector<SceneryKind> scenery;  ///< what stands beside the roads
    bool streetLamps = true;           ///< lamps along the kerb
    glm::vec4 mapGround, mapRoad;      ///< the minimap's and the full map's land and roads
};

const Look& cityLook();
const Look& desertLook();

}  // namespace levelgen
