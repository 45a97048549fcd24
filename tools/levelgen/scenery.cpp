// Scenery of the level tool: candidates every few metres on both sides of each road, each a kind of the look
// picked by its weight, set back from the kerb by the rule and a random margin (tall buildings further), skipped
// where another road, lane or rail comes too near. Models face the road they stand by.
#include "tools/levelgen/scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace levelgen {

namespace {

constexpr float kRoadWidth = 8;     // m: the drawn road
constexpr float kSceneryStep = 28;  // m between scenery candidates along a road
constexpr float kLampStep = 45;     // m between street lamps, on alternate sides
constexpr float kLampOut = 1.2f;    // m from the road's edge to a lamp's foot
constexpr float kLampRoom = 14;     // m a lamp keeps from a road piece along the road

/// A small deterministic generator, so the committed file is what the tool makes on any machine.
struct Dice {
    uint32_t state;
    float next() {
        state = state * 1664525u + 1013904223u;
        return float(state >> 8) / float(1u << 24);
    }
    float range(float lo, float hi) { return lo + (hi - lo) * next(); }
};

const SceneryKind* kindOf(const Look& look, const std::string& prefab) {
    for (const SceneryKind& k : look.scenery)
        if (prefab == k.prefab) return &k;
    return nullptr;
}

Json placed(const std::string& prefab, const std::string& name, const glm::vec3& p, float heading) {
    return {{"prefab", "prefabs/" + prefab + ".json"},
            {"name", name},
            {"transform", {{"position", vec(p.x, 0, p.z)}, {"rotation", vec(0, heading, 0)}}}};
}

}  // namespace

bool isScenery(const std::string& prefab) {
    return prefab.rfind("scenery/", 0) == 0 || prefab == "models/house" || prefab == "models/tree" ||
           prefab == "models/cactus";
}

void checkSceneryPlace(const Place& p, const glm::vec3& at, const std::vector<const RoadLine*>& lines,
                       const std::string& level) {
    if (!isScenery(p.prefab)) return;
    const Look* looks[] = {&cityLook(), &desertLook()};
    float reach = 0;
    for (const Look* l : looks)
        if (const SceneryKind* k = kindOf(*l, p.prefab)) reach = k->reach;
    const float fromEdge = distanceToLines(lines, at) - kRoadWidth / 2 - reach;
    if (fromEdge >= kSceneryRule) return;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", double(fromEdge));
    throw PlanFault(p.where, level + ": " + p.name + " (" + p.prefab + ") stands " + text +
                                 " m from a road edge or rail; buildings and scenery keep " +
                                 std::to_string(static_cast<int>(kSceneryRule)) + " m clear");
}

Json scenery(const Look& look, const std::vector<const RoadLine*>& roads, const std::vector<const RoadLine*>& lines,
             const std::vector<std::vector<float>>& busy, uint32_t seed) {
    Json items = Json::array();
    Dice dice{seed};
    float total = 0;
    for (const SceneryKind& k : look.scenery) total += k.weight;
    for (size_t r = 0; r < roads.size(); ++r) {
        const splines::Curve& curve = roads[r]->curve;
        for (float at = kSceneryStep / 2; at < curve.length(); at += kSceneryStep) {
            for (float side : {-1.0f, 1.0f}) {
                if (dice.next() < 0.25f) continue;
                splines::SplineSample s = curve.sampleAt(std::clamp(at + dice.range(-6, 6), 0.0f, curve.length()));
                glm::vec3 right{s.tangent.z, 0, -s.tangent.x};
                float pick = dice.next() * total;
                const SceneryKind* kind = &look.scenery.back();
                for (const SceneryKind& k : look.scenery)
                    if ((pick -= k.weight) < 0) {
                        kind = &k;
                        break;
                    }
                const float clear = kRoadWidth / 2 + kSceneryRule + kind->setBack + kind->reach;
                glm::vec3 p = s.position + right * (side * (clear + dice.range(1, 7)));
                if (distanceToLines(lines, p) < clear) continue;
                const std::string name = "S" + std::to_string(items.size());
                Json item = placed(kind->prefab, name, p, headingOf(s.tangent) - side * 90);
                Json overrides = Json::array();
                if (kind->tint) {
                    const glm::vec4& c = look.sceneryColors[items.size() % 3];
                    overrides.push_back({{"path", "Walls"}, {"components", {{"MeshRenderer", {{"color", color(c)}}}}}});
                }
                if (kind->tall > 0) item["transform"]["scale"] = vec(1, 1 + dice.range(-kind->tall, kind->tall), 1);
                if (!overrides.empty()) item["overrides"] = overrides;
                items.push_back(item);
            }
        }
        if (!look.streetLamps) continue;
        float side = 1;
        for (float at = kLampStep / 2; at < curve.length(); at += kLampStep, side = -side) {
            bool nearPiece = false;
            for (float b : busy[r]) nearPiece = nearPiece || std::abs(b - at) < kLampRoom;
            splines::SplineSample s = curve.sampleAt(at);
            glm::vec3 right{s.tangent.z, 0, -s.tangent.x};
            glm::vec3 p = s.position + right * (side * (kRoadWidth / 2 + kLampOut));
            // Only by its own road: where another road, lane or rail comes near, the lamp would stand on it.
            if (nearPiece || distanceToLines(lines, p) < kRoadWidth / 2 + kLampOut - 0.1f) continue;
            items.push_back(placed("scenery/street_lamp", "Lamp" + std::to_string(items.size()), p,
                                   headingOf(s.tangent) - side * 90));
        }
    }
    return items;
}

}  // namespace levelgen
