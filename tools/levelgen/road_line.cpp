// Numbers and road lines of the level tool.
#include "tools/levelgen/road_line.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace levelgen {

namespace {
// Holds the conversions that the level writers share: values rounded for the JSON, (x, z) plan
// points put at y = 0, curves built from points, and ground distances to those curves.
constexpr float kPi = 3.14159265f;
}

Json num(float v) {
    double r = std::round(double(v) * 100) / 100;
    // A value such as -0.001 rounds to negative zero and is written as a plain 0; the bound keeps
    // the cast within range.
    if (r == std::floor(r) && std::abs(r) < 1e9) return static_cast<int64_t>(r);
    return r;
}
Json vec(float x, float y, float z) { return Json::array({num(x), num(y), num(z)}); }
Json color(const glm::vec4& c) { return Json::array({num(c.r), num(c.g), num(c.b), num(c.a)}); }
float headingOf(const glm::vec3& d) { return std::atan2(d.x, d.z) * 180 / kPi; }

std::vector<glm::vec3> points3(const std::vector<glm::vec2>& pts) {
    std::vector<glm::vec3> out;
    for (auto& p : pts) out.push_back({p.x, 0, p.y});
    return out;
}

RoadLine makeRoad(std::vector<glm::vec3> points, std::string path, bool closed) {
    RoadLine r{std::move(points), {}, std::move(path)};
    r.curve.build(r.points, closed);
    return r;
}

float distanceToLines(const std::vector<const RoadLine*>& lines, const glm::vec3& p) {
    // Returned unchanged when `lines` is empty, so a clearance test then finds plenty of room.
    float best = 1e9f;
    for (const RoadLine* r : lines) {
        glm::vec3 q = r->curve.sampleAt(r->curve.nearestDistance(p)).position;
        best = std::min(best, std::hypot(p.x - q.x, p.z - q.z));
    }
    return best;
}

}  // namespace levelgen
