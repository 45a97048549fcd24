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

#include "engine/assets/content_problem.h"
#include "packages/splines/curve.h"
#include "tools/levelgen/json_text.h"
#include "tools/levelgen/parking_level.h"
#include "tools/levelgen/road_line.h"
#include "tools/levelgen/scenery.h"
#include "tools/levelgen/traffic_pieces.h"

namespace levelgen {

namespace {

constexpr float kRoadWidth = 8;   // m: the drawn road
constexpr float kGroundTile = 8;  // m of ground one picture of grass or sand covers
constexpr const char* kPickUp = "road/station";
constexpr const char* kFreeDrive = "FreeDrive";  // the free-drive content under the level manager
constexpr const char* kDropOff = "road/drop_off_station";
constexpr float kProbeFar = 25;      // m: the red-light probe reports a stop line and its lamps from here
constexpr float kProbeNear = 3;      // m: and whether the bus reached it at red
constexpr float kDriverOut = 0.7f;   // m right of the bus's middle: the driver's seat
constexpr float kDriverEye = 1.95f;  // m above the road: a seated driver's eye
constexpr float kDriverBack = 1.4f;  // m behind the bus's front

// ---- places ---------------------------------------------------------------------------------------------

/// A prefab instance `at` metres along a road, `side` metres to its right, facing along it.
Json placeOn(const RoadLine& road, const Place& p, const std::string& level) {
    if (p.at < 0 || p.at > road.curve.length())
        throw PlanFault(p.where, level + ": " + p.name + " at " + std::to_string(p.at) + " m lies beyond its road (" +
                                     std::to_string(road.curve.length()) + " m)");
    splines::SplineSample s = road.curve.sampleAt(p.at);
    glm::vec3 right{s.tangent.z, 0, -s.tangent.x};
    glm::vec3 at = s.position + right * p.side;
    return {{"prefab", "prefabs/" + p.prefab + ".json"},
            {"name", p.name},
            {"transform", {{"position", vec(at.x, 0, at.z)}, {"rotation", vec(0, headingOf(s.tangent), 0)}}}};
}

/// The fuel station's model stands beside its zone, not in it: the game switches the zone off once used.
constexpr const char* kFuelPump = "road/fuel_pump";
constexpr const char* kWater = "road/water";
constexpr float kFuelStationOut = 5.2f;  // m right of the zone's centre: the pumps' island beyond the kerb

Json fuelStation(const RoadLine& road, const Place& pump, const std::string& level) {
    Json look = placeOn(road, {"models/fuel_pump", pump.name + "Station", pump.at, pump.side + kFuelStationOut}, level);
    look["transform"]["rotation"][1] = num(look["transform"]["rotation"][1].get<float>() - 90);  // facing the road
    return look;
}

/// A sign post at the kerb `at` metres along `road`, on the side of `side`, its face showing `picture`.
constexpr float kSignOut = 5.5f;      // m from the centre line: 1.5 m beyond the road's edge
constexpr float kWaterSign = 14;      // m before a water zone
constexpr float kDirectionSign = 35;  // m before the junction where a branch leaves

Json signPost(const RoadLine& road, const std::string& name, float at, float side, const char* picture,
              const std::string& level) {
    Json sign = placeOn(road, {"models/sign_post", name, std::max(0.0f, at), side >= 0 ? kSignOut : -kSignOut}, level);
    sign["overrides"] = Json::array(
        {{{"path", "Face"}, {"components", {{"MeshRenderer", {{"texture", std::string("textures/") + picture}}}}}}});
    return sign;
}

/// A place of the plan on `road`: scenery is refused within the rule of any road, lane or rail (`clear`), a fuel
/// pump brings its station, traffic pieces are checked against the roads and lanes (`lines`).
void addPlace(Json& children, const RoadLine& road, const Place& p, const std::vector<const RoadLine*>& lines,
              const std::vector<const RoadLine*>& clear, const std::string& level) {
    Json placedAt = placeOn(road, p, level);
    const Json& pos = placedAt["transform"]["position"];
    checkSceneryPlace(p, {pos[0].get<float>(), 0, pos[2].get<float>()}, clear, level);
    if (p.prefab == kParkedCarPrefab) placedAt["overrides"] = carLook("Look/", size_t(std::lround(p.at)));
    children.push_back(std::move(placedAt));
    if (p.prefab == kFuelPump) children.push_back(fuelStation(road, p, level));
    if (p.prefab == kWater)
        children.push_back(signPost(road, p.name + "Sign", p.at - kWaterSign, p.side, "sign_water.png", level));
    checkTrafficPlace(road, p, lines, level);
}

// ---- one level -----------------------------------------------------------------------------------------

/// The places of a road after checking that a pick-up comes before the drop-off along the bus's way.
void checkStations(const LevelPlan& plan, const std::string& level) {
    auto firstOf = [](const std::vector<Place>& places, const char* prefab) -> const Place* {
        for (auto& p : places)
            if (p.prefab == prefab) return &p;
        return nullptr;
    };
    auto at = [](const Place* p) { return p ? p->at : -1.0f; };
    const Place* dropOff = firstOf(plan.places, kDropOff);
    const Place* branchDropOff = plan.branch ? firstOf(plan.branch->places, kDropOff) : nullptr;
    const float mainPick = at(firstOf(plan.places, kPickUp)), mainDrop = at(dropOff);
    const float branchPick = plan.branch ? at(firstOf(plan.branch->places, kPickUp)) : -1;
    const float branchDrop = at(branchDropOff);
    bool pick = mainPick >= 0 || branchPick >= 0, drop = mainDrop >= 0 || branchDrop >= 0;
    bool ordered =
        (mainPick >= 0 && (branchDrop >= 0 || mainDrop > mainPick)) || (branchPick >= 0 && branchDrop > branchPick);
    if (!pick || !drop || !ordered) {
        // Located at the drop-off that comes too early, else at the list that lacks a station.
        const Place* early = dropOff ? dropOff : branchDropOff;
        throw PlanFault(early ? early->where : "/places",
                        level + ": expected a pick-up station before a drop-off station along the way");
    }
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
    std::vector<Stretch> way{
        {&road, 0, onBranch >= 0 ? road.curve.pointDistance(plan.branch->fromPoint) : lastStation(plan.places)}};
    if (onBranch >= 0) way.push_back({branch, 0, onBranch});
    return way;
}

/// The content of level `number` of its mode, or of the mode's free drive for 0: roads that the bus may drive
/// all of, without stations.
Json levelContent(const Look& look, const LevelPlan& plan, int number, std::vector<RoadLine>& allRoads) {
    const bool freeDrive = number == 0;
    const std::string name = freeDrive ? std::string(kFreeDrive) : "Level" + std::to_string(number);
    const std::string root = "/LevelManager/" + name;
    if (!plan.parking && !freeDrive) checkStations(plan, name);
    RoadLine road = makeRoad(points3(plan.road), root + "/Road", plan.loop);
    Json children = Json::array();
    int junctionAt = -1;
    std::optional<RoadLine> branch, street;
    if (plan.branch) {
        if (plan.branch->fromPoint >= plan.road.size())
            throw PlanFault("/branch/from", name + ": the branch leaves from control point " +
                                                std::to_string(plan.branch->fromPoint) +
                                                ", which the road does not have");
        junctionAt = static_cast<int>(plan.branch->fromPoint);
        std::vector<glm::vec3> pts{road.points[plan.branch->fromPoint]};
        for (auto& p : points3(plan.branch->points)) pts.push_back(p);
        branch = makeRoad(pts, root + "/Branch");
    }
    if (plan.signals && !branch)
        throw PlanFault("/signals", name +
                                        ": Junction: a signalled junction stands at the branch point, and the "
                                        "level has no branch");
    if (plan.signals && !plan.signals->street.empty()) {
        std::vector<glm::vec3> pts{road.points[plan.branch->fromPoint]};
        for (auto& p : points3(plan.signals->street)) pts.push_back(p);
        street = makeRoad(pts, root + "/Street");
    }
    children.push_back(
        drawnRoad("Road", road.points, look.road, kRoadWidth, plan.loop, 0, junctionAt, root + "/Branch"));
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

    // Street lamps keep away from where the road pieces stand (and from the junction).
    std::vector<std::vector<float>> busy(drawn.size());
    for (const Place& p : plan.places) busy[0].push_back(p.at);
    if (plan.parking)
        for (float b : plan.parking->bays) busy[0].push_back(b);
    if (plan.parking) busy[0].push_back(plan.parking->finalBay);
    if (branch) {
        busy[0].push_back(road.curve.pointDistance(plan.branch->fromPoint));
        for (const Place& p : plan.branch->places) busy[1].push_back(p.at);
    }
    children.push_back({{"name", "Scenery"},
                        {"children", scenery(look, drawn, clear, busy, 7919u * uint32_t(freeDrive ? 97 : number))}});
    if (plan.signals)
        children.push_back(
            signalJunction(*plan.signals, road, plan.branch->fromPoint, *branch, street ? &*street : nullptr, name));
    // In free drive the bus may take every road: traffic may only cross them.
    const std::vector<Stretch> way = freeDrive ? std::vector<Stretch>{{&road, 0, road.curve.length()}}
                                               : busWay(plan, road, branch ? &*branch : nullptr);
    std::vector<Stretch> everyWay = way;
    if (freeDrive && branch) everyWay.push_back({&*branch, 0, branch->curve.length()});
    for (size_t i = 0; i < plan.traffic.size(); ++i)
        children.push_back(
            trafficLoop(plan.traffic[i], lanes[i], drawn, everyWay, look.road, name, size_t(number) + i));
    for (const Place& p : plan.places) addPlace(children, road, p, lines, clear, name);
    if (plan.parking)
        children.push_back(
            parkingContent(*plan.parking, road.curve, root, [&](const Place& p) { return placeOn(road, p, name); }));
    if (branch) {
        children.push_back(signPost(road, "DirectionSign",
                                    road.curve.pointDistance(plan.branch->fromPoint) - kDirectionSign, 1,
                                    "sign_direction.png", name));
        for (const Place& p : plan.branch->places) addPlace(children, *branch, p, lines, clear, name + " branch");
    }

    allRoads.push_back(std::move(road));
    if (branch) allRoads.push_back(std::move(*branch));
    if (street) allRoads.push_back(std::move(*street));
    Json level = {{"name", name}, {"active", false}, {"children", children}};
    // A plan without an objective of its own leaves the dialog's general one.
    if (!plan.objective.empty()) {
        std::string title = "LEVEL " + std::to_string(number) + ": " + plan.title;
        for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        Json objective = {{"type", "LevelObjective"}};
        // Free drive keeps the practice line the level manager writes into the dialog's title.
        if (!freeDrive) objective.update({{"title", "/Canvas/Objective/Box/Title"}, {"titleText", title}});
        objective.update({{"objective", "/Canvas/Objective/Box/Text"}, {"objectiveText", plan.objective}});
        level["components"] = Json::array({objective});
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
         // The driver's eye, 1.4 m behind the windscreen at the height of a seated driver, sees the cab round it.
         {{"path", "Body/FrontAxle/campos/DriverCamera"},
          {"transform", {{"position", vec(kDriverOut, kDriverEye - b.camY, b.half - kDriverBack)}}}},
         {{"path", "Body/FrontAxle/campos/DriverCamera/SteeringWheel"},
          {"components", {{"SteeringWheel", {{"slider", "/Canvas/Controls/Junction"}}}}}},
         {{"path", "Cabin/Seats"}, {"transform", {{"position", vec(0, 1, -b.half)}}}}});
    if (b.pitch != 1.0f)
        overrides.push_back({{"path", "Audio"}, {"components", {{"AudioSource", {{"pitch", num(b.pitch)}}}}}});
    return {
        {"prefab", "prefabs/buses/drivable_bus.json"},
        {"name", b.name},
        {"active", false},
        {"overrides", overrides},
        {"components", Json::array({parkingCheck()})},
        {"children",
         Json::array(
             {{{"prefab", std::string("prefabs/buses/") + b.model + ".json"},
               {"name", "Model"},
               {"transform", {{"position", vec(0, 0, -b.half)}}}},
              {{"prefab", "prefabs/passengers/seats.json"}},
              // The red-light probe looks down the road from just ahead of the bus's front.
              {{"name", "SignalProbe"},
               {"transform", {{"position", vec(0, 1.5f, 0.3f)}}},
               {"components",
                Json::array({{{"type", "checkSignalForPlayer"}, {"distance", kProbeFar}, {"distance1", kProbeNear}}})}},
              {{"prefab", "prefabs/traffic/parking/alighting_passengers.json"}},
              {{"name", "campos"}, {"children", Json::array({{{"name", "Orbit"}}})}},
              {{"name", "DoorStep"}, {"tag", "door"}, {"transform", {{"position", vec(1.3f, 0, -0.8f)}}}}})}};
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

std::optional<PlanFault> levelFault(const Look& look, const LevelPlan& plan, int number) {
    std::vector<RoadLine> roads;
    try {
        levelContent(look, plan, number, roads);
    } catch (const PlanFault& fault) {
        return fault;
    } catch (const std::runtime_error& e) {  // a rule of a piece that does not know its place in the file
        return PlanFault("", e.what());
    }
    return std::nullopt;
}

std::string levelSceneText(const Look& look, const std::vector<LevelPlan>& plans, const LevelPlan* freeDrive,
                           const std::string& stamp) {
    std::vector<RoadLine> roads;
    Json levels = Json::array(), table = Json::array(), minutes = Json::array();
    for (size_t i = 0; i < plans.size(); ++i) {
        int number = static_cast<int>(i) + 1;
        try {
            levels.push_back(levelContent(look, plans[i], number, roads));
        } catch (const PlanFault& fault) {
            throw std::runtime_error(
                engine::ContentProblem{plans[i].file, fault.where.empty() ? "/" : fault.where, fault.what()}.text());
        }
        table.push_back(
            {{"spline", "/LevelManager/Level" + std::to_string(number) + "/Road"}, {"position", num(plans[i].start)}});
        minutes.push_back(num(plans[i].minutes));
    }
    Json manager = {{"type", "LevelManager"}, {"objectivedialoge", "/Canvas/Objective"}, {"levelInfo", table}};
    if (freeDrive) {
        try {
            levels.push_back(levelContent(look, *freeDrive, 0, roads));
        } catch (const PlanFault& fault) {
            throw std::runtime_error(
                engine::ContentProblem{freeDrive->file, fault.where.empty() ? "/" : fault.where, fault.what()}.text());
        }
        const std::string at = std::string("/LevelManager/") + kFreeDrive;
        manager["freeDrive"] = {{"spline", at + "/Road"}, {"position", num(freeDrive->start)}};
        manager["freeDriveContent"] = at;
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
    objects.push_back({{"name", "Ground"},
                       {"transform", {{"position", vec(cx, -0.05f, cz)}, {"scale", vec(4 * half, 1, 4 * half)}}},
                       {"components", Json::array({{{"type", "MeshRenderer"},
                                                    {"shape", "plane"},
                                                    {"castShadows", false},
                                                    {"texture", look.groundTexture},
                                                    {"uvScaleU", num(4 * half / kGroundTile)},
                                                    {"uvScaleV", num(4 * half / kGroundTile)}}})}});
    objects.push_back({{"name", "LevelManager"}, {"components", Json::array({manager})}, {"children", levels}});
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
    // The maps in the level's own palette: green land in the city, sand in the desert.
    const Json palette{{"Minimap", {{"groundColor", color(look.mapGround)}, {"roadColor", color(look.mapRoad)}}}};
    objects.push_back({{"prefab", "prefabs/level/hud.json"},
                       {"name", "Canvas"},
                       {"overrides", Json::array({{{"path", "MiniMap"}, {"components", palette}},
                                                  {{"path", "MapHint"}, {"components", palette}}})}});
    Json scene = Json::object();
    if (!stamp.empty()) scene["writtenFrom"] = {{"plans", look.planFolder}, {"hash", stamp}};
    scene["objects"] = std::move(objects);
    return jsonText(scene);
}

std::string levelListing(const std::vector<LevelPlan>& plans) {
    std::string out;
    for (size_t i = 0; i < plans.size(); ++i) {
        const LevelPlan& p = plans[i];
        splines::Curve c, b;
        c.build(points3(p.road), p.loop);
        char branch[40] = "";
        if (p.branch && p.branch->fromPoint < p.road.size()) {
            std::vector<glm::vec2> pts{p.road[p.branch->fromPoint]};
            pts.insert(pts.end(), p.branch->points.begin(), p.branch->points.end());
            b.build(points3(pts), false);
            std::snprintf(branch, sizeof branch, " + branch %.0f m", double(b.length()));
        }
        char head[200];
        std::snprintf(head, sizeof head, "%2zu %-18s road %5.0f m%s  %.2f min:", i + 1, p.title.c_str(),
                      double(c.length()), branch, double(p.minutes));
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
