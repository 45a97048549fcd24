// Builds a level scene from the level plans and a look. Sections: places along a road; the content of one level
// (roads, scenery, traffic, places); the buses; the scene's services; the listing.
#include "tools/levelgen/level_scene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "packages/splines/curve.h"
#include "tools/levelgen/json_text.h"
#include "tools/levelgen/road_line.h"
#include "tools/levelgen/traffic_pieces.h"
#include "tools/levelgen/objectives.h"
#include "tools/levelgen/parking_level.h"

namespace levelgen {

namespace {

constexpr float kRoadWidth = 8;     // m: the drawn road
constexpr float kGroundTile = 8;    // m of ground one picture of grass or sand covers
constexpr float kSceneryStep = 32;  // m between scenery candidates along a road
constexpr float kSceneryClear = 7;  // m kept free between scenery and any road's edge
constexpr const char* kPickUp = "road/station";
constexpr const char* kDropOff = "road/drop_off_station";
constexpr float kProbeFar = 25;  // m: the red-light probe reports a stop line and its lamps from here
constexpr float kProbeNear = 3;  // m: and whether the bus reached it at red

// ---- places ---------------------------------------------------------------------------------------------

/// A prefab instance `at` metres along a road, `side` metres to its right, facing along it.
Json placeOn(const RoadLine& road, const Place& p, const std::string& level) {
    if (p.at < 0 || p.at > road.curve.length())
        throw std::runtime_error(level + ": " + p.name + " at " + std::to_string(p.at) + " m lies beyond its road (" +
                                 std::to_string(road.curve.length()) + " m)");
    splines::SplineSample s = road.curve.sampleAt(p.at);
    glm::vec3 right{s.tangent.z, 0, -s.tangent.x};
    glm::vec3 at = s.position + right * p.side;
    return {{"prefab", "prefabs/" + p.prefab + ".json"},
            {"name", p.name},
            {"transform", {{"position", vec(at.x, 0, at.z)}, {"rotation", vec(0, headingOf(s.tangent), 0)}}}};
}

// ---- one level -----------------------------------------------------------------------------------------

/// A small deterministic generator, so the committed file is what the tool makes on any machine.
struct Dice {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

/// Beside the `roads`, clear of every road, street, lane and rail of `lines`: blocks (city) or rocks (desert) in
/// the look's colours, and the look's two models (houses and trees, cacti).
Json scenery(const Look& look, const std::vector<const RoadLine*>& roads, const std::vector<const RoadLine*>& lines,
             uint32_t seed) {
    Json items = Json::array();
    Dice dice{seed};
    for (const RoadLine* road : roads) {
        for (float at = kSceneryStep / 2; at < road->curve.length(); at += kSceneryStep) {
            for (float side : {-1.0f, 1.0f}) {
                if (dice.next() < 0.3f) continue;
                splines::SplineSample s = road->curve.sampleAt(at + dice.range(-6, 6));
                glm::vec3 right{s.tangent.z, 0, -s.tangent.x};
                float pick = dice.next();
                const int model = pick < 0.4f ? -1 : pick < 0.75f ? 0 : 1;  // a block, or one of the two models
                float w = model >= 0 ? look.modelSize[model] : look.buildings ? dice.range(8, 14) : dice.range(3, 9);
                float depth = model >= 0 ? w : look.buildings ? dice.range(8, 14) : dice.range(3, 9);
                float h = look.buildings ? dice.range(8, 30) : dice.range(1.5f, 5);
                float reach = std::max(w, depth) / 2;
                glm::vec3 p = s.position + right * (side * (kRoadWidth / 2 + kSceneryClear + reach + dice.range(0, 6)));
                if (distanceToLines(lines, p) < kRoadWidth / 2 + kSceneryClear + reach) continue;
                const std::string name = "S" + std::to_string(items.size());
                // Models face the road they stand by.
                float facing = headingOf(s.tangent) - side * 90;
                if (model >= 0) {
                    items.push_back({{"prefab", "prefabs/models/" + look.models[model] + ".json"},
                                     {"name", name},
                                     {"transform", {{"position", vec(p.x, 0, p.z)}, {"rotation", vec(0, facing, 0)}}}});
                    continue;
                }
                const glm::vec4& c = look.sceneryColors[items.size() % 3];
                items.push_back(
                    {{"name", name},
                     {"transform",
                      {{"position", vec(p.x, h / 2, p.z)},
                       {"rotation", vec(0, headingOf(s.tangent), 0)},
                       {"scale", vec(w, h, depth)}}},
                     {"components", Json::array({{{"type", "MeshRenderer"}, {"shape", "box"}, {"color", color(c)}}})}});
            }
        }
    }
    return items;
}

/// The places of a road after checking that a pick-up comes before the drop-off along the bus's way.
void checkStations(const LevelPlan& plan, const std::string& level) {
    auto firstOf = [](const std::vector<Place>& places, const char* prefab) {
        for (auto& p : places)
            if (p.prefab == prefab) return p.at;
        return -1.0f;
    };
    const float mainPick = firstOf(plan.places, kPickUp), mainDrop = firstOf(plan.places, kDropOff);
    const float branchPick = plan.branch ? firstOf(plan.branch->places, kPickUp) : -1;
    const float branchDrop = plan.branch ? firstOf(plan.branch->places, kDropOff) : -1;
    bool pick = mainPick >= 0 || branchPick >= 0, drop = mainDrop >= 0 || branchDrop >= 0;
    bool ordered =
        (mainPick >= 0 && (branchDrop >= 0 || mainDrop > mainPick)) || (branchPick >= 0 && branchDrop > branchPick);
    if (!pick || !drop || !ordered)
        throw std::runtime_error(level + ": expected a pick-up station before a drop-off station along the way");
}

/// The stretches the bus drives to its stations: the main road up to the branch point when a station lies on the
/// branch (else up to its last station), and the branch up to its last station.
std::vector<Stretch> busWay(const LevelPlan& plan, const RoadLine& road, const RoadLine* branch) {
    auto lastStation = [](const std::vector<Place>& places) {
        float last = -1;
        for (const Place& p : places)
            if (p.prefab == kPickUp || p.prefab == kDropOff) last = std::max(last, p.at);
        return last;
    };
    const float onBranch = branch ? lastStation(plan.branch->places) : -1;
    std::vector<Stretch> way{{&road, 0, onBranch >= 0 ? road.curve.pointDistance(plan.branch->fromPoint)
                                                      : lastStation(plan.places)}};
    if (onBranch >= 0) way.push_back({branch, 0, onBranch});
    return way;
}

Json levelContent(const Look& look, const LevelPlan& plan, int number, std::vector<RoadLine>& allRoads) {
    const std::string name = "Level" + std::to_string(number);
    const std::string root = "/LevelManager/" + name;
    if (!plan.parking) checkStations(plan, name);
    RoadLine road = makeRoad(points3(plan.road), root + "/Road");
    Json children = Json::array();
    int junctionAt = -1;
    std::optional<RoadLine> branch, street;
    if (plan.branch) {
        if (plan.branch->fromPoint >= plan.road.size())
            throw std::runtime_error(name + ": the branch leaves from control point " +
                                     std::to_string(plan.branch->fromPoint) + ", which the road does not have");
        junctionAt = static_cast<int>(plan.branch->fromPoint);
        std::vector<glm::vec3> pts{road.points[plan.branch->fromPoint]};
        for (auto& p : points3(plan.branch->points)) pts.push_back(p);
        branch = makeRoad(pts, root + "/Branch");
    }
    if (plan.signals && !branch)
        throw std::runtime_error(name + ": Junction: a signalled junction stands at the branch point, and the level "
                                        "has no branch");
    if (plan.signals && !plan.signals->street.empty()) {
        std::vector<glm::vec3> pts{road.points[plan.branch->fromPoint]};
        for (auto& p : points3(plan.signals->street)) pts.push_back(p);
        street = makeRoad(pts, root + "/Street");
    }
    children.push_back(drawnRoad("Road", road.points, look.road, kRoadWidth, false, 0, junctionAt, root + "/Branch"));
    if (branch) children.push_back(drawnRoad("Branch", branch->points, look.road, kRoadWidth));
    if (street) children.push_back(drawnRoad("Street", street->points, look.road, kRoadWidth));

    std::vector<const RoadLine*> roads{&road};
    if (branch) roads.push_back(&*branch);
    std::vector<const RoadLine*> drawn = roads;
    if (street) drawn.push_back(&*street);
    // Lanes and rails are known before anything is placed: scenery and the crossings' rails keep clear of them.
    std::vector<RoadLine> lanes, rails;
    lanes.reserve(plan.traffic.size());
    for (const TrafficLoop& t : plan.traffic) lanes.push_back(makeRoad(points3(t.points), "", true));
    for (const Place& p : plan.places)
        if (p.prefab == kCrossingPrefab && p.at >= 0 && p.at <= road.curve.length())
            rails.push_back(crossingRails(road, p));
    std::vector<const RoadLine*> lines = drawn;
    for (const RoadLine& l : lanes) lines.push_back(&l);
    std::vector<const RoadLine*> clear = lines;
    for (const RoadLine& r : rails) clear.push_back(&r);

    children.push_back({{"name", "Scenery"}, {"children", scenery(look, drawn, clear, 7919u * uint32_t(number))}});
    if (plan.signals)
        children.push_back(signalJunction(*plan.signals, road, plan.branch->fromPoint, *branch,
                                          street ? &*street : nullptr, name));
    const std::vector<Stretch> way = busWay(plan, road, branch ? &*branch : nullptr);
    for (size_t i = 0; i < plan.traffic.size(); ++i)
        children.push_back(trafficLoop(plan.traffic[i], lanes[i], drawn, way, look.road, name));
    for (const Place& p : plan.places) {
        children.push_back(placeOn(road, p, name));
        checkTrafficPlace(road, p, lines, name);
    }
    if (plan.parking)
        children.push_back(
            parkingContent(*plan.parking, road.curve, root, [&](const Place& p) { return placeOn(road, p, name); }));
    if (branch)
        for (const Place& p : plan.branch->places) {
            children.push_back(placeOn(*branch, p, name + " branch"));
            checkTrafficPlace(*branch, p, lines, name + " branch");
        }

    allRoads.push_back(std::move(road));
    if (branch) allRoads.push_back(std::move(*branch));
    if (street) allRoads.push_back(std::move(*street));
    Json level = {{"name", name}, {"active", false}, {"children", children}};
    // A level without its own objective (a test's extra plan) leaves the dialog's general one.
    if (static_cast<size_t>(number) <= levelObjectives().size()) {
        std::string title = "LEVEL " + std::to_string(number) + ": " + plan.title;
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        level["components"] = Json::array({{{"type", "LevelObjective"},
                                            {"title", "/Canvas/Objective/Box/Title"},
                                            {"titleText", title},
                                            {"objective", "/Canvas/Objective/Box/Text"},
                                            {"objectiveText", levelObjectives()[number - 1]}}});
    }
    return level;
}

// ---- the buses -----------------------------------------------------------------------------------------

struct BusModel {
    const char* name;
    const char* model;
    float half;     // m from the front to the middle of the bus
    float centreY;  // m: middle of the body's height
    float height;   // m
    float camY;     // m: height of the camera views' holder
    float pitch;    // the engine sound's pitch
};

// In showroom order, so the saved "vehicle" names the same bus here and in the showroom.
const BusModel kBuses[] = {
    {"CityBus", "city_bus", 5.5f, 1.9f, 3.0f, 2.0f, 1.0f},
    {"Coach", "coach", 6.25f, 2.1f, 3.4f, 2.4f, 0.85f},
    {"DoubleDecker", "double_decker", 5.25f, 2.55f, 4.3f, 3.3f, 1.0f},
    {"DesertBus", "desert_bus", 5.75f, 2.0f, 3.2f, 2.2f, 1.0f},
};

/// The bus's parking check, off until a parking level switches it on. The body's box meets the bays' corner
/// triggers and holds traffic: a second collider would make every road zone see the bus twice.
Json parkingCheck() {
    return {{"type", "checkparking"},
            {"enabled", false},
            {"parkingbar", "/Canvas/ParkingBar/Fill"},
            {"controls", "/Canvas/Controls"},
            {"gamecond", "/GameComplete"},
            {"campos", "/CameraController"},
            {"controllers", "/Canvas"}};
}

Json bus(const BusModel& b) {
    const std::string at = std::string("/VehicleManager/") + b.name;
    Json sense = {{"camcontrol", "/CameraController"},
                  {"doors", at + "/Body/Door"},
                  {"vehicleControls", "/Canvas/Controls"},
                  {"busdoorbtn", "/Canvas/Door"},
                  {"gamecond", "/GameComplete"},
                  {"TurnArround", "/Canvas/WrongWay"},
                  {"controller", "/Canvas"},
                  {"fuelBars", "/Canvas/FuelPanel"},
                  {"time", "/Timer"},
                  {"SpeedUppassengers", "/Canvas/SpeedUp"},
                  {"MiniMap", "/Canvas/MiniMap"},
                  {"sound", "/SoundManager"},
                  {"rainEffect", "/Canvas/Rain"},
                  {"directionalLight", "/Sun"},
                  {"warningText", "/Canvas/Warning"},
                  {"failedReason", "/Canvas/Fail/Box/Reason"}};
    Json overrides = Json::array(
        {{{"path", ""},
          {"components",
           {{"BoxCollider", {{"center", vec(0, b.centreY, -b.half)}, {"size", vec(2.5f, b.height, 2 * b.half)}}},
            {"BusWorking", sense}}}},
         {{"path", "Body/FrontAxle/campos"}, {"transform", {{"position", vec(0, b.camY, -b.half)}}}},
         {{"path", "Cabin/Seats"}, {"transform", {{"position", vec(0, 1, -b.half)}}}}});
    if (b.pitch != 1.0f)
        overrides.push_back({{"path", "Audio"}, {"components", {{"AudioSource", {{"pitch", num(b.pitch)}}}}}});
    return {{"prefab", "prefabs/buses/drivable_bus.json"},
            {"name", b.name},
            {"active", false},
            {"overrides", overrides},
            {"components", Json::array({parkingCheck()})},
            {"children", Json::array({{{"prefab", std::string("prefabs/buses/") + b.model + ".json"},
                                       {"name", "Model"},
                                       {"transform", {{"position", vec(0, 0, -b.half)}}}},
                                      {{"prefab", "prefabs/passengers/seats.json"}},
                                      // The red-light probe looks down the road from just ahead of the bus's front.
                                      {{"name", "SignalProbe"},
                                       {"transform", {{"position", vec(0, 1.5f, 0.3f)}}},
                                       {"components", Json::array({{{"type", "checkSignalForPlayer"},
                                                                    {"distance", kProbeFar},
                                                                    {"distance1", kProbeNear}}})}},
                                      {{"prefab", "prefabs/traffic/parking/alighting_passengers.json"}},
                                      {{"name", "campos"}, {"children", Json::array({{{"name", "Orbit"}}})}},
                                      {{"name", "DoorStep"},
                                       {"tag", "door"},
                                       {"transform", {{"position", vec(1.3f, 0, -0.8f)}}}}})}};
}

// ---- the scene -----------------------------------------------------------------------------------------

struct Bounds {
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    void add(const glm::vec3& p) {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
    }
};

Json component(const char* type) { return {{"type", type}}; }

}  // namespace

std::string levelSceneText(const Look& look, const std::vector<LevelPlan>& plans) {
    std::vector<RoadLine> roads;
    Json levels = Json::array(), table = Json::array(), minutes = Json::array();
    for (size_t i = 0; i < plans.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        levels.push_back(levelContent(look, plans[i], number, roads));
        table.push_back(
            {{"spline", "/LevelManager/Level" + std::to_string(number) + "/Road"}, {"position", num(plans[i].start)}});
        minutes.push_back(num(plans[i].minutes));
    }
    Bounds area;
    for (auto& r : roads)
        for (auto& s : r.curve.sampleEvery(20)) area.add(s.position);
    const float cx = (area.minX + area.maxX) / 2, cz = (area.minZ + area.maxZ) / 2;
    const float half = std::max(area.maxX - area.minX, area.maxZ - area.minZ) / 2 + 60;

    Json buses = Json::array();
    for (const BusModel& b : kBuses) buses.push_back(bus(b));

    Json objects = Json::array();
    objects.push_back(
        {{"prefab", "prefabs/sound_manager.json"},
         {"overrides", Json::array({{{"path", "Music"}, {"components", {{"AudioSource", {{"clip", look.music}}}}}}})}});
    objects.push_back({{"name", "Constants"}, {"components", Json::array({component("Constants")})}});
    objects.push_back(
        {{"name", "Sun"},
         {"transform", {{"rotation", vec(50, 30, 0)}}},
         {"components",
          Json::array({{{"type", "Light"}, {"color", color(look.sun)}, {"intensity", 1}, {"shadows", true}},
                       {{"type", "Animator"}, {"controller", "anims/sun.json"}}})}});
    objects.push_back({{"name", "Environment"},
                       {"components", Json::array({{{"type", "Environment"},
                                                    {"skyColor", color(look.sky)},
                                                    {"horizonColor", color(look.horizon)},
                                                    {"groundColor", color(look.ground)},
                                                    {"ambientIntensity", num(look.ambient)},
                                                    {"fogStart", num(look.fogStart)},
                                                    {"fogEnd", num(look.fogEnd)}}})}});
    objects.push_back(
        {{"name", "Ground"},
         {"transform", {{"position", vec(cx, -0.05f, cz)}, {"scale", vec(4 * half, 1, 4 * half)}}},
         {"components", Json::array({{{"type", "MeshRenderer"},
                                      {"shape", "plane"},
                                      {"castShadows", false},
                                      {"texture", look.groundTexture},
                                      {"uvScaleU", num(4 * half / kGroundTile)},
                                      {"uvScaleV", num(4 * half / kGroundTile)}}})}});
    objects.push_back(
        {{"name", "LevelManager"},
         {"components",
          Json::array({{{"type", "LevelManager"}, {"objectivedialoge", "/Canvas/Objective"}, {"levelInfo", table}}})},
         {"children", levels}});
    objects.push_back({{"name", "VehicleManager"},
                       {"components", Json::array({{{"type", "VehicleManager"},
                                                    {"levelmanager", "/LevelManager"},
                                                    {"campos", "/CameraController"},
                                                    {"controls", "/Canvas"}}})},
                       {"children", buses}});
    objects.push_back({{"name", "MainCamera"},
                       {"transform", {{"position", vec(0, 6, -10)}}},
                       {"components", Json::array({{{"type", "Camera"}, {"fieldOfView", 60}},
                                                   {{"type", "AudioListener"}},
                                                   {{"type", "ChaseCamera"}, {"smoothTime", 0.3}},
                                                   {{"type", "MouseOrbitImproved"},
                                                    {"enabled", false},
                                                    {"distance", 12},
                                                    {"distanceMin", 4},
                                                    {"distanceMax", 25}}})}});
    objects.push_back(
        {{"name", "MapCamera"},
         {"active", false},
         {"transform", {{"position", vec(cx, 300, cz)}, {"rotation", vec(90, 0, 0)}}},
         {"components", Json::array({{{"type", "Camera"}, {"orthographic", true}, {"orthographicSize", num(half)}}})}});
    objects.push_back(
        {{"name", "CameraController"},
         {"components",
          Json::array({{{"type", "CameraController"}, {"smooth", "/MainCamera"}, {"orbitCam", "/MainCamera"}}})}});
    objects.push_back({{"name", "MapManager"},
                       {"components", Json::array({{{"type", "MapManager"},
                                                    {"mapCamera", "/MapCamera"},
                                                    {"MainCamera", "/MainCamera"},
                                                    {"MiniMapCanvas", "/Canvas/MiniMap"},
                                                    {"CancelBtn", "/Canvas/MapClose"},
                                                    {"mainCanvas", "/Canvas/Controls"},
                                                    {"mapHint", "/Canvas/MapHint"}}})}});
    objects.push_back({{"name", "GameComplete"},
                       {"components", Json::array({{{"type", "GameCompleteScript"},
                                                    {"LevelCompDialog", "/Canvas/Complete"},
                                                    {"LevelFailDialog", "/Canvas/Fail"},
                                                    {"RateUsDialoge", "/Canvas/RateUs"},
                                                    {"sound", "/SoundManager"},
                                                    {"totalCashText", "/Canvas/Complete/Box/Cash"}}})}});
    objects.push_back({{"name", "Timer"},
                       {"components", Json::array({{{"type", "TimeerScript"},
                                                    {"gamecond", "/GameComplete"},
                                                    {"levelsMin", minutes},
                                                    {"timebar", "/Canvas/FuelPanel/FuelBar"},
                                                    {"percentgText", "/Canvas/FuelPanel/Percent"},
                                                    {"FuelShortDialoge", "/Canvas/FuelShort"},
                                                    {"seconds", "/Canvas/FuelPanel/Seconds"}}})}});
    objects.push_back({{"prefab", "prefabs/level/hud.json"}, {"name", "Canvas"}});
    return jsonText(Json{{"objects", objects}});
}

std::string levelListing(const std::vector<LevelPlan>& plans) {
    std::string out;
    for (size_t i = 0; i < plans.size(); ++i) {
        const LevelPlan& p = plans[i];
        splines::Curve c;
        c.build(points3(p.road), false);
        char head[160];
        std::snprintf(head, sizeof head, "%2zu %-18s road %5.0f m%s  %.1f min:", i + 1, p.title.c_str(),
                      double(c.length()), p.branch ? " + branch" : "", double(p.minutes));
        out += head;
        for (auto& place : p.places) out += " " + place.name;
        if (p.parking)
            out += " " + std::to_string(p.parking->bays.size()) + " bays (quota " + std::to_string(p.parking->quota) +
                   ") FinalBay";
        if (p.branch)
            for (auto& place : p.branch->places) out += " " + place.name + "(branch)";
        out += "\n";
    }
    return out;
}

}  // namespace levelgen
