// The ten levels of a mode. Each adds to what the ones before it taught: level 1 is a pick-up and a drop-off;
// level 2 brings the fuel pump, the check post and the warnings; level 3 rain, water beside the road, the army
// check post and an armed pedestrian; level 4 a junction with traffic lights whose branch leads to the stations,
// and a traffic car; the later levels combine them on longer roads, with a level crossing and parked cars (5),
// a crossroads with lights (6), parking bays instead of stations (8) and a crossing and traffic on the grand
// tour (10). Distances are metres along the road; `side` is metres to the right of it.
// An armed pedestrian always comes before any fuel pump of its level: the pump holds the bus kinematic, and a
// kinematic bus no longer collides with people.
#include "tools/levelgen/level_plan.h"

namespace levelgen {

namespace {

/// A traffic car's loop round the block from (x0, z0) to (x1, z1) with its corners cut, driven from the middle of
/// the south side eastward, then north, west and south (the car prefab's waypoint order).
std::vector<glm::vec2> block(float x0, float z0, float x1, float z1) {
    constexpr float cut = 8;  // m off each corner
    return {{x0 + cut, z0}, {x1 - cut, z0}, {x1, z0 + cut}, {x1, z1 - cut},
            {x1 - cut, z1}, {x0 + cut, z1}, {x0, z1 - cut}, {x0, z0 + cut}};
}

}  // namespace

const std::vector<LevelPlan>& levelPlans() {
    static const std::vector<LevelPlan> plans = {
        {"First fares",
         {{0, 0}, {0, 120}, {10, 240}, {40, 340}, {90, 430}, {150, 500}},
         10,
         3,
         {{"road/station", "PickUp", 190, 0}, {"road/drop_off_station", "DropOff", 440, 0}},
         {}},

        {"Fuel and barrier",
         {{0, 0}, {0, 100}, {-30, 200}, {-30, 300}, {0, 400}, {40, 500}, {40, 620}, {0, 720}},
         10,
         4,
         {{"road/station", "PickUp", 150, 0},
          {"road/speed_warning", "SpeedWarning", 235, 0},
          {"road/check_post", "CheckPost", 320, 0},
          {"road/fuel_pump", "FuelPump", 420, 0},
          {"road/stop_warning", "StopWarning", 560, 0},
          {"road/drop_off_station", "DropOff", 650, 0}},
         {}},

        {"Monsoon patrol",
         {{0, 0}, {20, 120}, {20, 240}, {-20, 340}, {-60, 440}, {-60, 560}, {-20, 660}, {30, 760}},
         10,
         4.5f,
         {{"road/station", "PickUp", 140, 0},
          {"road/army_check_post", "ArmyCheckPost", 250, 0},
          {"road/rain", "Rain", 370, 0},
          {"road/water", "Water", 350, 9},
          {"road/water", "Water2", 410, -9},
          {"road/armed_pedestrian", "ArmedPedestrian", 520, 0},
          {"road/speed_warning", "SpeedWarning", 600, 0},
          {"road/drop_off_station", "DropOff", 700, 0}},
         {}},

        {"The river turn",
         {{0, -200}, {0, 0}, {0, 100}, {0, 250}, {0, 400}, {0, 520}},
         10,
         3.5f,
         {{"road/signal_warning", "SignalWarning", 255, 0}, {"road/water", "River", 680, 0}},
         Branch{2,
                {{7, 109}, {20, 113}, {60, 115}, {120, 118}, {200, 125}, {300, 128}, {400, 130}},
                {{"road/station", "PickUp", 110, 0}, {"road/drop_off_station", "DropOff", 290, 0}}},
         Signals{},
         {{"Traffic1", block(175, 80, 215, 165)}}},

        {"Long haul",
         {{0, 0}, {0, 150}, {40, 300}, {40, 450}, {0, 600}, {-60, 720}, {-60, 880}, {0, 1000}, {60, 1080}},
         10,
         5,
         {{"road/station", "PickUp", 150, 0},
          {"traffic/parked_car", "Parked1", 205, 7},
          {"traffic/parked_car", "Parked2", 214, 7},
          {"road/check_post", "CheckPost", 300, 0},
          {"traffic/level_crossing", "Crossing", 380, 0},
          {"road/fuel_pump", "FuelPump", 520, 0},
          {"traffic/parked_car", "Parked3", 630, -7},
          {"road/army_check_post", "ArmyCheckPost", 700, 0},
          {"road/speed_warning", "SpeedWarning", 820, 0},
          {"road/stop_warning", "StopWarning", 950, 0},
          {"road/drop_off_station", "DropOff", 1030, 0}},
         {}},

        {"Storm crossing",
         {{0, 0}, {10, 120}, {10, 240}, {0, 330}, {0, 450}, {0, 560}},
         10,
         4.5f,
         {{"road/station", "PickUp", 130, 0},
          {"road/rain", "Rain", 215, 0},
          {"road/armed_pedestrian", "ArmedPedestrian", 280, 0},
          {"road/signal_warning", "SignalWarning", 302, 0},
          {"road/water", "River", 530, 0}},
         Branch{3,
                {{-7, 339}, {-20, 343}, {-60, 345}, {-150, 348}, {-250, 350}, {-350, 352}},
                {{"road/water", "Pond", 80, -9},
                 {"road/check_post", "CheckPost", 190, 0},
                 {"road/drop_off_station", "DropOff", 290, 0}}},
         Signals{10, 3, 8, {{12, 330}, {50, 330}, {130, 330}}},
         {{"Traffic1", block(20, 250, 100, 330)}, {"Traffic2", block(-30, 160, 50, 200)}}},

        {"Army road",
         {{0, 0}, {0, 140}, {-40, 260}, {-40, 400}, {10, 520}, {60, 640}, {60, 780}, {20, 900}},
         10,
         5,
         {{"road/station", "PickUp", 150, 0},
          {"road/army_check_post", "ArmyCheckPost", 260, 0},
          {"road/armed_pedestrian", "ArmedPedestrian", 360, 0},
          {"road/check_post", "CheckPost", 450, 0},
          {"road/army_check_post", "ArmyCheckPost2", 560, 0},
          {"road/armed_pedestrian", "ArmedPedestrian2", 660, 0},
          {"road/speed_warning", "SpeedWarning", 720, 0},
          {"road/drop_off_station", "DropOff", 820, 0}},
         {}},

        {"Parking bays",
         {{0, 0}, {0, 70}, {0, 140}, {0, 210}, {0, 280}, {25, 360}, {70, 420}, {70, 490}, {70, 560}, {70, 630},
          {45, 710}, {0, 770}, {0, 840}, {0, 910}, {0, 980}},
         10,
         4,
         {},
         {},
         std::nullopt,
         {},
         Parking{{100, 190, 545},
                 915,
                 9}},

        {"Fuel run",
         {{0, 0}, {0, 180}, {50, 360}, {50, 540}, {0, 720}, {-50, 900}, {-50, 1080}, {0, 1260}, {0, 1380}},
         10,
         3,
         {{"road/station", "PickUp", 150, 0},
          {"road/speed_warning", "SpeedWarning", 300, 0},
          {"road/check_post", "CheckPost", 420, 0},
          {"road/fuel_pump", "FuelPump", 640, 0},
          {"road/army_check_post", "ArmyCheckPost", 880, 0},
          {"road/stop_warning", "StopWarning", 1200, 0},
          {"road/drop_off_station", "DropOff", 1300, 0}},
         {}},

        {"Grand tour",
         {{0, 0}, {0, 130}, {30, 260}, {30, 390}, {0, 520}, {0, 640}, {0, 760}},
         10,
         6,
         {{"road/station", "PickUp", 140, 0},
          {"road/speed_warning", "SpeedWarning", 215, 0},
          {"road/check_post", "CheckPost", 270, 0},
          {"road/army_check_post", "ArmyCheckPost", 350, 0},
          {"road/rain", "Rain", 430, 0},
          {"road/water", "Water", 420, 9},
          {"road/armed_pedestrian", "ArmedPedestrian", 500, 0},
          {"traffic/level_crossing", "Crossing", 590, 0},
          {"road/water", "River", 730, 0}},
         Branch{5,
                {{25, 680}, {80, 710}, {160, 725}, {260, 730}, {380, 735}},
                {{"road/signal_warning", "SignalWarning", 60, 0},
                 {"road/fuel_pump", "FuelPump", 130, 0},
                 {"road/water", "Pond", 170, -9},
                 {"road/stop_warning", "StopWarning", 220, 0},
                 {"road/drop_off_station", "DropOff", 320, 0}}},
         {},
         {{"Traffic1", block(-40, 45, 40, 85)}, {"Traffic2", block(180, 690, 220, 770)}}},
    };
    return plans;
}

}  // namespace levelgen
