// The bays of a parking level, on the road so that the bus, which follows the road, drives over them. Each
// ordinary bay sends three walkers; the final bay waits hidden at the end until the quota is carried.
#include "tools/levelgen/parking_level.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace levelgen {

namespace {
constexpr int kWalkersPerBay = 3;
constexpr float kBayReach = 7;  // m from a bay's centre to past the end of the longest bus parked over it
// The road may turn this much over a bay's reach: the bus's body, straight, still stays within the 0.4 m that
// its sides may stray from the corners.
constexpr float kMostTurnDegrees = 3;
constexpr float kPi = 3.14159265f;

void checkStraight(const splines::Curve& road, float at, const std::string& what, const std::string& where) {
    glm::vec3 a = road.sampleAt(at - kBayReach).tangent, b = road.sampleAt(at + kBayReach).tangent;
    float turn = std::acos(std::clamp(a.x * b.x + a.z * b.z, -1.0f, 1.0f)) * 180 / kPi;
    if (turn > kMostTurnDegrees)
        throw PlanFault(where, what + " lies on a bend (the road turns " + std::to_string(turn) +
                                   " degrees under it, at most " + std::to_string(kMostTurnDegrees) + ")");
}
}  // namespace

Json parkingContent(const Parking& parking, const splines::Curve& road, const std::string& levelPath,
                    const std::function<Json(const Place&)>& place) {
    const std::string level = levelPath.substr(levelPath.find_last_of('/') + 1);
    if (parking.quota > kWalkersPerBay * static_cast<int>(parking.bays.size()))
        throw PlanFault("/parking/quota", level + ": a quota of " + std::to_string(parking.quota) +
                                              " walkers needs more than " + std::to_string(parking.bays.size()) +
                                              " bays of " + std::to_string(kWalkersPerBay));
    Json bays = Json::array();
    for (size_t i = 0; i < parking.bays.size(); ++i) {
        const std::string name = "Bay" + std::to_string(i + 1);
        checkStraight(road, parking.bays[i], level + ": " + name, "/parking/bays/" + std::to_string(i));
        bays.push_back(place({"traffic/parking/parking_bay", name, parking.bays[i], 0}));
    }
    checkStraight(road, parking.finalBay, level + ": FinalBay", "/parking/finalBay");
    bays.push_back(place({"traffic/parking/final_bay", "FinalBay", parking.finalBay, 0}));
    const std::string self = levelPath + "/Parking";
    return {{"name", "Parking"},
            {"components", Json::array({{{"type", "ParkingLevelSetup"},
                                         {"passengerQuota", parking.quota},
                                         {"finalBay", self + "/FinalBay"},
                                         {"vehicles", "/VehicleManager"},
                                         {"parkingBar", "/Canvas/ParkingBar"}}})},
            {"children", bays}};
}

}  // namespace levelgen
