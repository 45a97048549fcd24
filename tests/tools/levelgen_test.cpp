// The level tool: the committed level scenes are what it writes from the level plans, every plan places its
// stations and zones on its roads with a pick-up before the drop-off (or, in a parking level, its bays on straight
// road), the lights of a signalled junction stand on the roads that meet there facing the traffic that comes in,
// and a plan that breaks the rules (also for traffic loops, level crossings, parked cars and scenery too near a
// road or rail) is refused with the level and the piece named; the scenery the tool stands beside the roads keeps
// the same rule.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "support/temp_dir.h"
#include "tools/levelgen/json_text.h"
#include "tools/levelgen/level_scene.h"
#include "tools/levelgen/plan_file.h"
#include "tools/levelgen/road_line.h"
#include "tools/levelgen/scenery.h"

namespace {

using levelgen::Json;
using levelgen::LevelPlan;
using levelgen::Place;

using levelgen::blockLoop;
constexpr auto block = blockLoop;

/// The committed plans of a mode.
std::vector<LevelPlan> plansOf(const levelgen::Look& look) {
    std::vector<engine::ContentProblem> problems;
    std::vector<LevelPlan> plans = levelgen::readPlanFolder(BUSLINE_CONTENT_DIR, look.planFolder, problems);
    for (const auto& p : problems) ADD_FAILURE() << p.text();
    return plans;
}

TEST(LevelTool, NoTwoLevelsOfTheGameDriveTheSameRoad) {
    // Holds each road already visited with its file, so every plan is compared with all those
    // before it, across both modes; control points must match exactly to count as the same road.
    std::vector<std::pair<std::string, std::vector<glm::vec2>>> seen;
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()})
        for (const LevelPlan& p : plansOf(*look)) {
            for (const auto& [file, road] : seen) EXPECT_NE(road, p.road) << p.file << " drives the road of " << file;
            seen.emplace_back(p.file, p.road);
        }
    // Two modes of ten plans each; without this count an empty folder would pass, as there would
    // be nothing to compare.
    EXPECT_EQ(seen.size(), 20u);
}

TEST(LevelTool, CommittedLevelScenesAreWhatTheToolWrites) {
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        SCOPED_TRACE(look->sceneFile);
        // The scenes are compared as text and not as parsed JSON, so a change in number format,
        // key order or spacing also makes the committed file stale.
        std::string committed = testsupport::TempDir::read(std::string(BUSLINE_CONTENT_DIR) + "/" + look->sceneFile);
        std::vector<engine::ContentProblem> problems;
        std::optional<std::string> written = levelgen::levelSceneFromPlans(BUSLINE_CONTENT_DIR, *look, problems);
        for (const auto& p : problems) ADD_FAILURE() << p.text();
        // Regenerate with `cmake --build build --target levels` after changing a plan or the tool.
        EXPECT_TRUE(written && committed == *written);
    }
}

TEST(LevelTool, EveryModeHasTenLevelsEachWithItsTitleAndObjective) {
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        const std::vector<LevelPlan> plans = plansOf(*look);
        ASSERT_EQ(plans.size(), 10u) << look->planFolder;
        for (const LevelPlan& p : plans) EXPECT_FALSE(p.objective.empty()) << p.file << " tells its own objective";
    }
}

TEST(LevelTool, APlanThatBreaksTheRulesIsRefusedWithItsLevelAndPlace) {
    // Every case copies this plan and changes it to break a rule. The road is 200 m straight along
    // z; in a place the first number is the distance along the road and the second the offset to
    // the side, so both stations stand on the centre line, at 60 m and 150 m.
    const LevelPlan good{"ok",
                         {{0, 0}, {0, 100}, {0, 200}},
                         10,
                         3,
                         {{"road/station", "PickUp", 60, 0}, {"road/drop_off_station", "DropOff", 150, 0}},
                         {}};
    struct Case {
        const char* what;
        LevelPlan plan;
        const char* reported;
    };
    std::vector<Case> cases;
    LevelPlan offRoad = good;
    offRoad.places.push_back({"road/water", "Pond", 260, 9});
    cases.push_back({"a zone beyond the road's end", offRoad, "Level2: Pond at 260"});
    LevelPlan backwards = good;
    backwards.places = {{"road/drop_off_station", "DropOff", 60, 0}, {"road/station", "PickUp", 150, 0}};
    cases.push_back({"the drop-off first", backwards, "Level2: expected a pick-up station before a drop-off"});
    LevelPlan noDrop = good;
    noDrop.places.pop_back();
    cases.push_back({"no drop-off", noDrop, "Level2: expected a pick-up station before a drop-off"});
    LevelPlan bent = good;
    // The road turns at (0, 100), so the second bay, at 120 m, falls just past the corner, while
    // the first, at 40 m, is on the straight part.
    bent.road = {{0, 0}, {0, 100}, {60, 160}, {160, 160}};
    bent.places.clear();
    bent.parking = levelgen::Parking{{40, 120}, 200, 6};
    cases.push_back({"a bay on a bend", bent, "Level2: Bay2 lies on a bend"});
    LevelPlan shortOfBays = good;
    shortOfBays.places.clear();
    // The last number is the quota: 7 walkers against two bays. The road is straight and the bays
    // lie within its 200 m, so their positions are not what refuses the plan.
    shortOfBays.parking = levelgen::Parking{{40, 100}, 180, 7};
    cases.push_back(
        {"a quota the bays cannot carry", shortOfBays, "Level2: a quota of 7 walkers needs more than 2 bays"});
    LevelPlan badBranch = good;
    badBranch.branch = levelgen::Branch{7, {{50, 150}}, {}};
    cases.push_back(
        {"a branch from a point the road lacks", badBranch, "Level2: the branch leaves from control point 7"});
    LevelPlan lightsNoBranch = good;
    lightsNoBranch.signals = levelgen::Signals{};
    cases.push_back({"traffic lights without a branch", lightsNoBranch, "Level2: Junction: a signalled junction"});
    LevelPlan shortLoop = good;
    // The rectangle crosses the road at z = 80 and z = 120, as a good loop would; only the number
    // of waypoints is wrong.
    shortLoop.traffic = {{"Traffic1", {{-20, 80}, {20, 80}, {20, 120}, {-20, 120}}}};
    cases.push_back({"a loop without the car's eight waypoints", shortLoop, "Level2: Traffic1 has 4 waypoints"});
    LevelPlan alongLoop = good;
    // One side of this block runs along x = 0 from z = 40 to z = 120, which is the bus's own road.
    alongLoop.traffic = {{"Traffic1", block(0, 40, 40, 120)}};
    cases.push_back({"a loop along the bus's road", alongLoop, "Level2: Traffic1 runs along the bus's way"});
    LevelPlan farLoop = good;
    farLoop.traffic = {{"Traffic1", block(100, 40, 140, 120)}};
    cases.push_back({"a loop that meets no road", farLoop, "Level2: Traffic1 never meets a road"});
    LevelPlan parkedOnRoad = good;
    parkedOnRoad.places.push_back({"traffic/parked_car", "Parked1", 100, 3});
    cases.push_back({"a parked car on the road", parkedOnRoad, "Level2: Parked1 stands 3 m from the road's centre"});
    LevelPlan bend = good;
    bend.road = {{0, 0}, {0, 100}, {80, 130}};
    bend.places = {{"road/station", "PickUp", 20, 0},
                   {"traffic/level_crossing", "Crossing", 100, 0},
                   {"road/drop_off_station", "DropOff", 150, 0}};
    cases.push_back({"a crossing on a bend", bend, "Level2: Crossing lies on a bend"});
    LevelPlan twice = good;
    // The road goes up along x = 0 and comes back down along x = 80. Rails laid straight across it
    // at z = 60 therefore also cut the second leg.
    twice.road = {{0, 0}, {0, 150}, {40, 190}, {80, 150}, {80, 0}};
    twice.places = {{"road/station", "PickUp", 20, 0},
                    {"traffic/level_crossing", "Crossing", 60, 0},
                    {"road/drop_off_station", "DropOff", 300, 0}};
    cases.push_back({"rails that cross the road twice", twice, "Level2: Crossing: its rails meet a road again"});
    LevelPlan houseAtKerb = good;
    // The house stands 9 m from the centre line. Taking off 4 m of half road width and the
    // building's own reach leaves -1.3 m, which means a reach of about 6.3 m; a negative gap says
    // it overlaps the road.
    houseAtKerb.places.push_back({"scenery/town_house", "Villa", 100, 9});
    cases.push_back({"a building at the kerb", houseAtKerb,
                     "Level2: Villa (scenery/town_house) stands -1.3 m from a road edge or rail; buildings and "
                     "scenery keep 6 m clear"});
    LevelPlan treeByRails = good;
    // At 30 m to the side the tree is far from the road, but at 104 m along it is only 4 m from
    // the line of the rails, which cross at 100 m. This shows that rails count as well as road
    // edges.
    treeByRails.places = {{"road/station", "PickUp", 20, 0},
                          {"traffic/level_crossing", "Crossing", 100, 0},
                          {"scenery/pine", "Pine", 104, 30},
                          {"road/drop_off_station", "DropOff", 150, 0}};
    cases.push_back({"a tree beside the rails", treeByRails, "Level2: Pine (scenery/pine) stands"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The good plan goes first, so the broken one is built as the second level; that is
            // why each expected message starts with Level2.
            levelgen::levelSceneText(levelgen::cityLook(), {good, c.plan});
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reported), std::string::npos) << e.what();
        }
    }
}

}  // namespace

namespace {

/// The level content object `LevelN` of a scene text.
const Json& level(const Json& scene, int n) {
    // Returns a reference into the scene, which must outlive it, so callers keep the parsed scene
    // in a variable and do not pass a temporary. A level that is not found throws, which ends the
    // test with its number in the message.
    for (const Json& o : scene["objects"])
        if (o.value("name", "") == "LevelManager")
            for (const Json& l : o["children"])
                if (l["name"] == "Level" + std::to_string(n)) return l;
    throw std::runtime_error("no level " + std::to_string(n));
}

}  // namespace

TEST(LevelTool, EachRoadOfASignalledJunctionHasItsLampsOnItFacingTheTrafficComingIn) {
    const Json scene = Json::parse(levelgen::levelSceneText(levelgen::cityLook(), plansOf(levelgen::cityLook())));
    struct Case {
        int level;
        const char* prefab;
        size_t roads;
    };
    for (const Case c : {Case{4, "prefabs/traffic/junction_three_road.json", 3},
                         Case{6, "prefabs/traffic/junction_four_road.json", 4}}) {
        SCOPED_TRACE(c.level);
        const Json* junction = nullptr;
        for (const Json& o : level(scene, c.level)["children"])
            if (o.value("name", "") == "Junction") junction = &o;
        ASSERT_NE(junction, nullptr);
        EXPECT_EQ((*junction)["prefab"], c.prefab);
        std::vector<float> headings;
        for (const Json& o : (*junction)["overrides"]) {
            // Overrides that set no transform are not lamp groups and are skipped; each one left
            // must account for one road, as the count after the loop checks.
            if (!o.contains("transform")) continue;
            const Json& at = o["transform"]["position"];
            const float x = at[0].get<float>(), z = at[2].get<float>();
            // Degrees about the vertical axis become radians; a heading h looks along (sin h, cos
            // h) in x and z. A group at (0, 20) turned by 180 looks along (0, -1), straight at the
            // centre, and scores 1 below. The limit of 0.8 allows about 37 degrees off.
            const float heading = o["transform"]["rotation"][1].get<float>() * 3.14159265f / 180;
            const float out = std::hypot(x, z);
            EXPECT_GE(out, 9) << o["path"];
            EXPECT_LE(out, 40) << o["path"];
            // The lamp group faces the centre: the way traffic on its road drives in.
            EXPECT_GT((std::sin(heading) * -x + std::cos(heading) * -z) / out, 0.8f) << o["path"];
            // The remainder brings the difference into the half turn either side of zero, so
            // headings of 179 and -179 degrees count as 2 degrees apart. Two groups need more than
            // 0.5 radians, about 29 degrees, between them.
            for (float h : headings) EXPECT_GT(std::abs(std::remainder(h - heading, 2 * 3.14159265f)), 0.5f);
            headings.push_back(heading);
        }
        EXPECT_EQ(headings.size(), c.roads);
    }
}

namespace {

/// The drawn roads, streets and traffic lanes of a level content object, each from its control points.
std::vector<levelgen::RoadLine> drawnLines(const Json& level) {
    std::vector<levelgen::RoadLine> lines;
    // Heights are set to 0, so distances to these lines are measured on the flat ground plan. A
    // closed line also joins its last point to its first.
    auto add = [&](const Json& o, bool closed) {
        std::vector<glm::vec3> points;
        for (const Json& p : o["children"]) {
            const Json& at = p["transform"]["position"];
            points.push_back({at[0].get<float>(), 0, at[2].get<float>()});
        }
        lines.push_back(levelgen::makeRoad(points, "", closed));
    };
    for (const Json& o : level["children"]) {
        const std::string name = o.value("name", "");
        if (name == "Road" || name == "Branch" || name == "Street") add(o, false);
        // Traffic lanes are not direct children of the level: each lies one step deeper, and is a
        // loop.
        if (o.contains("children"))
            for (const Json& c : o["children"])
                if (c.value("name", "") == "Lane") add(c, true);
    }
    return lines;
}

}  // namespace

TEST(LevelTool, TheSceneryOfEveryLevelStandsClearOfItsRoadsAndLanesByTheRule) {
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        const Json scene = Json::parse(levelgen::levelSceneText(*look, plansOf(*look)));
        for (int n = 1; n <= 10; ++n) {
            SCOPED_TRACE(look->sceneFile + " level " + std::to_string(n));
            const Json& l = level(scene, n);
            const std::vector<levelgen::RoadLine> lines = drawnLines(l);
            std::vector<const levelgen::RoadLine*> all;
            for (const auto& r : lines) all.push_back(&r);
            int standing = 0;
            for (const Json& o : l["children"]) {
                if (o.value("name", "") != "Scenery") continue;
                for (const Json& s : o["children"]) {
                    const std::string prefab = s["prefab"].get<std::string>();
                    // The look names a kind without folder and ending, so a kind called
                    // scenery/pine is matched as prefabs/scenery/pine.json.
                    const levelgen::SceneryKind* kind = nullptr;
                    for (const levelgen::SceneryKind& k : look->scenery)
                        if ("prefabs/" + k.prefab + ".json" == prefab) kind = &k;
                    if (!kind) continue;  // the street lamps stand at the kerb
                    ++standing;
                    const Json& at = s["transform"]["position"];
                    // Distance from the centre line less 4 m of half road width and the kind's
                    // reach: a kind reaching 3 m that stands 15 m from the line has 15 - 4 - 3 = 8
                    // m clear.
                    const float fromEdge =
                        levelgen::distanceToLines(all, {at[0].get<float>(), 0, at[2].get<float>()}) - 4 - kind->reach;
                    EXPECT_GE(fromEdge, levelgen::kSceneryRule) << s["name"] << " (" << prefab << ")";
                }
            }
            EXPECT_GT(standing, 10) << "every level has scenery";
        }
    }
}

TEST(LevelTool, EachModesFreeDriveIsARingShownOnlyInFreeDrive) {
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        SCOPED_TRACE(look->sceneFile);
        std::vector<engine::ContentProblem> problems;
        const Json scene = Json::parse(*levelgen::levelSceneFromPlans(BUSLINE_CONTENT_DIR, *look, problems));
        const Json* manager = nullptr;
        for (const Json& o : scene["objects"])
            if (o.value("name", "") == "LevelManager") manager = &o;
        ASSERT_NE(manager, nullptr);
        // The test relies on order twice: the level component comes first on the manager, and the
        // free drive last among its children.
        const Json& component = (*manager)["components"][0];
        EXPECT_EQ(component["freeDriveContent"], "/LevelManager/FreeDrive");
        EXPECT_EQ(component["freeDrive"]["spline"], "/LevelManager/FreeDrive/Road");
        const Json& content = (*manager)["children"].back();
        EXPECT_EQ(content["name"], "FreeDrive");
        EXPECT_EQ(content["active"], false);
        EXPECT_EQ(component["levelInfo"].size(), 10u) << "free drive is no row of the level table";
        bool ring = false, lights = false, traffic = false, train = false;
        for (const Json& o : content["children"]) {
            const std::string name = o.value("name", ""), prefab = o.value("prefab", "");
            if (name == "Road")
                for (const Json& c : o["components"]) ring |= c.value("closed", false);
            lights |= name == "Junction";
            traffic |= prefab == "prefabs/traffic/traffic_car.json";
            train |= prefab == "prefabs/traffic/level_crossing.json";
        }
        // The flags are printed in this order when one is missing, so 1101 means no traffic.
        EXPECT_TRUE(ring && lights && traffic && train) << ring << lights << traffic << train;
    }
}
