// The level tool's traffic pieces: junction lamps on the roads that meet, traffic loops with their lanes, and the
// placement checks for crossings and parked cars.
#include "tools/levelgen/traffic_pieces.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace levelgen {

namespace {

constexpr float kLampsOut = 9;        // m from the junction's centre to a road's lamp group, at the least
constexpr float kLampsClear = 8.5f;   // m a lamp group keeps from the other roads' centre lines
constexpr float kLampsFarthest = 40;  // m: no room for the lamps within this is a badly drawn junction
constexpr size_t kLoopPoints = 8;     // the traffic car prefab's waypoints W0..W7
constexpr float kLoopMeets = 1.5f;    // m: a lane this close to a road's centre line meets it
constexpr float kAlongReach = 6;      // m: a lane this close to the bus's way shares it...
constexpr float kAlongCos = 0.707f;   // ...unless it crosses at 45 degrees or more
constexpr float kLaneLift = -0.03f;   // m: lanes lie under the roads they cross
constexpr float kLaneWidth = 6;
constexpr float kRailsHalf = 120;    // m: the crossing prefab's rails run this far each way
constexpr float kRailsOwn = 12;      // m each side of the road where the rails cross it
constexpr float kRailsClear = 10;    // m the rest of the rails keep from every line of the level
constexpr float kTrainZones = 30;    // m before the rails, along the road, where the train's zones lie
constexpr float kZoneOnRoad = 1.5f;  // m the zones may lie off the road's centre line
constexpr float kParkedClear = 6;    // m a parked car keeps from the road's centre line

std::string where(const glm::vec3& p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", double(p.x), double(p.z));
    return text;
}

glm::vec3 rightOf(const glm::vec3& t) { return {t.z, 0, -t.x}; }

/// A road that meets the junction: where its lamp group stands and which way it faces.
struct Arm {
    glm::vec3 at, facing;
    float turn = 0;  // radians to the right of the road in, seen from the junction
};

/// The lamp group of a road `sign` (-1: coming in, +1: going out) from `from` metres along `line`: the first spot
/// from kLampsOut on that keeps clear of the `others`.
Arm armOn(const RoadLine& line, float from, float sign, const std::vector<const RoadLine*>& others,
          const std::string& what) {
    for (float d = kLampsOut; d <= kLampsFarthest; d += 1) {
        float at = from + sign * d;
        if (at < 0 || at > line.curve.length()) break;
        splines::SplineSample s = line.curve.sampleAt(at);
        if (distanceToLines(others, s.position) < kLampsClear) continue;
        return {s.position, sign < 0 ? s.tangent : -s.tangent, 0};
    }
    throw PlanFault("/signals", what + " has no room for its lamps within " +
                                    std::to_string(static_cast<int>(kLampsFarthest)) + " m of the junction");
}

}  // namespace

namespace {
Json roadSurface() {
    // The road's strip counts metres: one picture of asphalt covers 8 x 8 m, its grain wearing the paint too.
    return {{"type", "MeshRenderer"},
            {"shape", "mesh"},
            {"texture", "textures/asphalt.png"},
            {"uvScaleU", 0.125},
            {"uvScaleV", 0.125}};
}
}  // namespace

Json drawnRoad(const std::string& name, const std::vector<glm::vec3>& points, const glm::vec4& colour, float width,
               bool closed, float lift, int junctionAt, const std::string& branchPath) {
    Json children = Json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        Json point = {{"name", "P" + std::to_string(i)},
                      {"transform", {{"position", vec(points[i].x, 0, points[i].z)}}}};
        if (static_cast<int>(i) == junctionAt)
            point["components"] =
                Json::array({{{"type", "JunctionMarker"}, {"connectedSpline", branchPath}, {"entryDistance", 0}}});
        children.push_back(point);
    }
    Json spline = {{"type", "Spline"}};
    if (closed) spline["closed"] = true;
    Json object = {{"name", name}};
    if (lift != 0) object["transform"] = {{"position", vec(0, lift, 0)}};
    object["components"] =
        Json::array({spline, roadSurface(), {{"type", "RoadMesh"}, {"width", num(width)}, {"color", color(colour)}}});
    object["children"] = children;
    return object;
}

Json signalJunction(const Signals& signals, const RoadLine& road, size_t point, const RoadLine& branch,
                    const RoadLine* street, const std::string& level) {
    const std::string who = level + ": Junction";
    if (point == 0)
        throw PlanFault("/branch/from", who + ": the branch leaves from the road's first point; no road comes in");
    const float centreAt = road.curve.pointDistance(point);
    const glm::vec3 centre = road.points[point];
    const splines::SplineSample in = road.curve.sampleAt(centreAt);
    std::vector<const RoadLine*> sides{&branch};
    if (street) sides.push_back(street);

    std::vector<Arm> arms{armOn(road, centreAt, -1, sides, who + ": the road in")};
    auto leaving = [&](const RoadLine& line, float from, const char* what) {
        std::vector<const RoadLine*> others{&road, &branch};
        if (street) others.push_back(street);
        others.erase(std::find(others.begin(), others.end(), &line));
        Arm a = armOn(line, from, +1, others, who + ": " + what);
        glm::vec3 out = a.at - centre;
        a.turn = std::atan2(glm::dot(out, rightOf(in.tangent)), glm::dot(out, in.tangent));
        arms.push_back(a);
    };
    if (centreAt + kLampsOut <= road.curve.length()) leaving(road, centreAt, "the road ahead");
    leaving(branch, 0, "the branch");
    if (street) leaving(*street, 0, "the street");
    const size_t roads = street ? 4 : 3;
    if (arms.size() != roads)
        throw PlanFault("/signals", who + ": " + std::to_string(arms.size()) + " roads meet at the branch point; with" +
                                        (street ? "" : "out") + " a street it needs " + std::to_string(roads));
    // Green goes round the roads in order: the road in, then its right, ahead and left.
    std::sort(arms.begin() + 1, arms.end(), [](const Arm& a, const Arm& b) { return a.turn > b.turn; });

    Json overrides = Json::array({{{"path", ""},
                                   {"components",
                                    {{"ChowkSignalManager",
                                      {{"greenLightDelay", num(signals.green)},
                                       {"YellowLightDelay", num(signals.yellow)},
                                       {"RedLightDelay", num(signals.red)}}}}}}});
    for (size_t i = 0; i < arms.size(); ++i) {
        glm::vec3 local = arms[i].at - centre;
        overrides.push_back(
            {{"path", "Road" + std::to_string(i)},
             {"transform",
              {{"position", vec(local.x, 0, local.z)}, {"rotation", vec(0, headingOf(arms[i].facing), 0)}}}});
    }
    return {
        {"prefab", std::string("prefabs/traffic/") + (street ? "junction_four_road" : "junction_three_road") + ".json"},
        {"name", "Junction"},
        {"transform", {{"position", vec(centre.x, 0, centre.z)}}},
        {"overrides", overrides}};
}

Json carLook(const std::string& look, size_t k) {
    static const char* const bodies[] = {"Sedan", "Hatch", "Van", "Pickup"};
    static const glm::vec4 paints[] = {{0.75f, 0.15f, 0.15f, 1}, {0.15f, 0.35f, 0.75f, 1}, {0.92f, 0.92f, 0.9f, 1},
                                       {0.95f, 0.75f, 0.15f, 1}, {0.2f, 0.5f, 0.3f, 1},    {0.6f, 0.62f, 0.65f, 1},
                                       {0.12f, 0.12f, 0.14f, 1}};
    // Bodies and paints step at different rates, so that neighbours differ in both.
    const std::string body = bodies[k % 4];
    const Json paint = {{"MeshRenderer", {{"color", color(paints[(k * 3 + 1) % 7])}}}};
    Json o = Json::array();
    if (body != "Sedan") {
        o.push_back({{"path", look + "Sedan"}, {"active", false}});
        o.push_back({{"path", look + body}, {"active", true}});
    }
    o.push_back({{"path", look + body + "/Body"}, {"components", paint}});
    o.push_back({{"path", look + body + "/Top"}, {"components", paint}});
    return o;
}

Json trafficLoop(const TrafficLoop& loop, const RoadLine& lane, const std::vector<const RoadLine*>& roads,
                 const std::vector<Stretch>& way, const glm::vec4& colour, const std::string& level, size_t variety) {
    const std::string who = level + ": " + loop.name;
    if (loop.points.size() != kLoopPoints)
        throw PlanFault(loop.where, who + " has " + std::to_string(loop.points.size()) +
                                        " waypoints; a traffic loop has the car's eight (W0 to W7)");
    bool meets = false;
    for (const splines::SplineSample& s : lane.curve.sampleEvery(1)) {
        meets |= distanceToLines(roads, s.position) < kLoopMeets;
        for (const Stretch& w : way) {
            float d = w.line->curve.nearestDistance(s.position);
            splines::SplineSample r = w.line->curve.sampleAt(d);
            bool near = std::hypot(s.position.x - r.position.x, s.position.z - r.position.z) < kAlongReach;
            if (near && d >= w.from - kAlongReach && d <= w.to + kAlongReach &&
                std::abs(glm::dot(s.tangent, r.tangent)) > kAlongCos)
                throw PlanFault(loop.where, who + " runs along the bus's way near " + where(s.position) +
                                                "; a traffic loop may only cross it");
        }
    }
    if (!meets) throw PlanFault(loop.where, who + " never meets a road of the level");

    const std::vector<glm::vec3>& p = lane.points;
    Json overrides = Json::array();
    for (size_t i = 0; i < p.size(); ++i)
        overrides.push_back(
            {{"path", "Path/W" + std::to_string(i)}, {"transform", {{"position", vec(p[i].x, 0, p[i].z)}}}});
    overrides.push_back(
        {{"path", "Car"},
         {"transform", {{"position", vec(p[0].x, 0, p[0].z)}, {"rotation", vec(0, headingOf(p[1] - p[0]), 0)}}}});
    for (Json& o : carLook("Car/Look/", variety)) overrides.push_back(std::move(o));
    return {{"prefab", "prefabs/traffic/traffic_car.json"},
            {"name", loop.name},
            {"overrides", overrides},
            {"children", Json::array({drawnRoad("Lane", p, colour, kLaneWidth, true, kLaneLift)})}};
}

RoadLine crossingRails(const RoadLine& road, const Place& p) {
    splines::SplineSample s = road.curve.sampleAt(p.at);
    glm::vec3 across = rightOf(s.tangent);
    return makeRoad({s.position - across * kRailsHalf, s.position, s.position + across * kRailsHalf}, "");
}

void checkTrafficPlace(const RoadLine& road, const Place& p, const std::vector<const RoadLine*>& lines,
                       const std::string& level) {
    const std::string who = level + ": " + p.name;
    if (p.prefab == kParkedCarPrefab && std::abs(p.side) < kParkedClear)
        throw PlanFault(p.where, who + " stands " + std::to_string(static_cast<int>(std::abs(p.side))) +
                                     " m from the road's centre line; a parked car keeps " +
                                     std::to_string(static_cast<int>(kParkedClear)) + " m off it");
    if (p.prefab != kCrossingPrefab) return;
    if (p.side != 0) throw PlanFault(p.where, who + ": a level crossing lies across the road (side 0)");
    splines::SplineSample s = road.curve.sampleAt(p.at);
    for (float sign : {-1.0f, 1.0f}) {
        glm::vec3 zone = s.position + s.tangent * (sign * kTrainZones);
        if (distanceToLines({&road}, zone) > kZoneOnRoad)
            throw PlanFault(p.where, who + " lies on a bend: its train's zone at " + where(zone) + " misses the road");
    }
    const RoadLine rails = crossingRails(road, p);
    for (const splines::SplineSample& r : rails.curve.sampleEvery(2)) {
        if (std::abs(r.distance - kRailsHalf) < kRailsOwn) continue;
        if (distanceToLines(lines, r.position) < kRailsClear)
            throw PlanFault(p.where, who + ": its rails meet a road again near " + where(r.position));
    }
}

}  // namespace levelgen
