// Level plan files: each broken plan gives its located problem (the file, the JSON pointer of the piece, what was
// found and what was expected), through the one path that the level tool, `busline validate` and the game's
// loading of level scenes share; a good plan reads back as the level it describes.
#include "tools/levelgen/plan_file.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

/// A short good plan: 200 m of straight road, a pick-up and a drop-off.
std::string plan(
    const std::string& road = R"([[0, 0], [0, 100], [0, 200]])",
    const std::string& places =
        R"([{"prefab": "road/station", "name": "PickUp", "at": 60}, {"prefab": "road/drop_off_station", "name": "DropOff", "at": 150}])",
    const std::string& more = "") {
    // An argument of {} gives an empty string and not the default text, so an empty road is
    // replaced here; callers can then change the places alone. The extra keys go in unchanged
    // before the closing brace, so they must start with a comma.
    const std::string way = road.empty() ? R"([[0, 0], [0, 100], [0, 200]])" : road;
    return R"({"title": "Short", "minutes": 3, "road": )" + way + R"(, "places": )" + places + more + "}";
}
// The two stations of the default plan, kept apart so that a case can list them beside pieces of
// its own. They must stay above the table of cases, which reads them while it is being built at
// start-up.
const std::string kPick = R"({"prefab": "road/station", "name": "PickUp", "at": 60})";
const std::string kDrop = R"({"prefab": "road/drop_off_station", "name": "DropOff", "at": 150})";
// The added piece comes third in the list, which is why its problems are located at /places/2.
std::string withPlace(const std::string& extra) { return plan({}, "[" + kPick + ", " + kDrop + ", " + extra + "]"); }

struct BrokenPlan {
    const char* what;
    std::string text;      ///< levels/city/01.json
    const char* reported;  ///< the located problem, or its start
};

// Each expected text gives the file, the JSON pointer, then what is wrong. The first group breaks
// the form of the file: keys, types and counts. The second is well formed but breaks a placement
// rule, so its message names the level, here Level1 as the file is 01.json. Pointers count from 0
// and bay names from 1: /parking/bays/1 is Bay2, the bay at 120 m, just past the corner at 100 m.
const BrokenPlan kBroken[] = {
    {"not JSON", R"({"title": "Short",, })", "levels/city/01.json: /: bad JSON at line 1"},
    {"not an object", "[]", "levels/city/01.json: /: found an empty list; expected a level plan"},
    {"an unknown key", plan({}, "[" + kPick + ", " + kDrop + "]", R"(, "fuel": 3)"),
     "levels/city/01.json: /fuel: unknown key \"fuel\"; expected one of $schema, title, objective, minutes"},
    {"no title", R"({"minutes": 3, "road": [[0, 0], [0, 100]]})",
     "levels/city/01.json: /title: found nothing; expected a non-empty text"},
    {"fuel as a word", R"({"title": "T", "minutes": "three", "road": [[0, 0], [0, 100]]})",
     "levels/city/01.json: /minutes: found text \"three\"; expected a number"},
    {"no fuel at all", R"({"title": "T", "minutes": 0, "road": [[0, 0], [0, 100]]})",
     "levels/city/01.json: /minutes: found number 0; expected a number above 0"},
    {"a road of one point", plan("[[0, 0]]"),
     "levels/city/01.json: /road: found a list of 1; expected a list of at least 2 points [x, z] in metres"},
    {"a point without z", plan("[[0, 0], [0]]"),
     "levels/city/01.json: /road/1: found a list of 1; expected a point [x, z] in metres"},
    {"a place without a name", withPlace(R"({"prefab": "road/water", "at": 90})"),
     "levels/city/01.json: /places/2/name: found nothing; expected a non-empty text"},
    {"a prefab path out of the prefabs", withPlace(R"({"prefab": "../scenes/menu", "name": "X", "at": 90})"),
     "levels/city/01.json: /places/2/prefab: found text \"../scenes/menu\"; expected a prefab under prefabs/"},
    {"a car with a block and points",
     plan({}, "[" + kPick + ", " + kDrop + "]",
          R"(, "traffic": [{"name": "T", "block": [0, 0, 40, 40], "points": []}])"),
     "levels/city/01.json: /traffic/0: found an object; expected either \"block\""},
    {"a loop that is a word", plan({}, "[" + kPick + ", " + kDrop + "]", R"(, "loop": "yes")"),
     "levels/city/01.json: /loop: found text \"yes\"; expected true (the road's last point joins its first) or false"},
    {"a branch from a named point",
     plan({}, "[" + kPick + ", " + kDrop + "]", R"(, "branch": {"from": "two", "road": [[50, 150]]})"),
     "levels/city/01.json: /branch/from: found text \"two\"; expected the number of the road's control point"},
    // The placement rules, each located at the piece it refuses.
    {"a zone beyond the road's end", withPlace(R"({"prefab": "road/water", "name": "Pond", "at": 260, "side": 9})"),
     "levels/city/01.json: /places/2: Level1: Pond at 260.000000 m lies beyond its road (200.000000 m)"},
    {"the drop-off first",
     plan(
         {},
         R"([{"prefab": "road/drop_off_station", "name": "DropOff", "at": 60}, {"prefab": "road/station", "name": "PickUp", "at": 150}])"),
     "levels/city/01.json: /places/0: Level1: expected a pick-up station before a drop-off station along the way"},
    {"a building at the kerb", withPlace(R"({"prefab": "scenery/town_house", "name": "Villa", "at": 100, "side": 9})"),
     "levels/city/01.json: /places/2: Level1: Villa (scenery/town_house) stands -1.3 m from a road edge or rail; "
     "buildings and scenery keep 6 m clear"},
    {"a parked car on the road",
     withPlace(R"({"prefab": "traffic/parked_car", "name": "Parked1", "at": 100, "side": 3})"),
     "levels/city/01.json: /places/2: Level1: Parked1 stands 3 m from the road's centre line"},
    {"a crossing off the road's centre",
     withPlace(R"({"prefab": "traffic/level_crossing", "name": "Crossing", "at": 100, "side": 2})"),
     "levels/city/01.json: /places/2: Level1: Crossing: a level crossing lies across the road (side 0)"},
    {"a loop along the bus's way",
     plan({}, "[" + kPick + ", " + kDrop + "]", R"(, "traffic": [{"name": "Traffic1", "block": [0, 40, 40, 120]}])"),
     "levels/city/01.json: /traffic/0: Level1: Traffic1 runs along the bus's way"},
    {"a loop of four points",
     plan({}, "[" + kPick + ", " + kDrop + "]",
          R"(, "traffic": [{"name": "Traffic1", "points": [[-20, 80], [20, 80], [20, 120], [-20, 120]]}])"),
     "levels/city/01.json: /traffic/0: Level1: Traffic1 has 4 waypoints"},
    {"lights without a branch", plan({}, "[" + kPick + ", " + kDrop + "]", R"(, "signals": {})"),
     "levels/city/01.json: /signals: Level1: Junction: a signalled junction stands at the branch point"},
    {"a branch from a point the road lacks",
     plan({}, "[" + kPick + ", " + kDrop + "]", R"(, "branch": {"from": 7, "road": [[50, 150]]})"),
     "levels/city/01.json: /branch/from: Level1: the branch leaves from control point 7"},
    {"a bay on a bend",
     plan("[[0, 0], [0, 100], [60, 160], [160, 160]]", "[]", R"(, "parking": {"bays": [40, 120], "finalBay": 200})"),
     "levels/city/01.json: /parking/bays/1: Level1: Bay2 lies on a bend"},
};

// Runs the folder through the whole path from reading to scene building and requires that it gives
// no scene. The problems come back even when that check fails, so the caller must still test their
// number before using the first.
std::vector<engine::ContentProblem> problemsOf(const testsupport::TempDir& dir) {
    std::vector<engine::ContentProblem> problems;
    EXPECT_FALSE(levelgen::levelSceneFromPlans(dir.path(), levelgen::cityLook(), problems).has_value());
    return problems;
}

TEST(PlanFile, EachBrokenPlanGivesItsLocatedProblem) {
    for (const BrokenPlan& c : kBroken) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        dir.write("levels/city/01.json", c.text);
        const auto problems = problemsOf(dir);
        // Each case must have exactly one fault: a second one fails the test too. The assertion
        // also keeps the index below valid, and when it fails it ends the whole test, leaving
        // later cases unrun.
        ASSERT_EQ(problems.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a test for a
        // prefix; the rest of the message is free.
        EXPECT_EQ(problems[0].text().rfind(c.reported, 0), 0u) << problems[0].text();
    }
}

TEST(PlanFile, AFolderOfPlansNumbersItsLevelsWithoutGapsOrTwins) {
    struct Case {
        const char* what;
        std::vector<const char*> files;
        const char* reported;
    };
    // A level's file is named by its number, so notes.json leaves the folder without plans.
    // Leading zeros do not matter: 01.json and 1.json are both level 1, and the second is
    // reported. For a gap, the file after it is reported.
    const Case cases[] = {
        {"no plans",
         {"notes.json"},
         "levels/city: /: found no level plans; expected files named by their level's number"},
        {"a gap", {"01.json", "03.json"}, "levels/city/03.json: /: found level 3; expected level 2 next"},
        {"a level twice", {"01.json", "1.json"}, "levels/city/1.json: /: level 1 is given twice (also by 01.json)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        for (const char* f : c.files) dir.write(std::string("levels/city/") + f, plan());
        const auto problems = problemsOf(dir);
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].text().rfind(c.reported, 0), 0u) << problems[0].text();
    }
}

TEST(PlanFile, EveryFaultOfAFileIsReportedAndEachLevelsFirstRuleBreak) {
    testsupport::TempDir dir;
    // Three faults in one file: a number as the title, minutes below zero and a key that is not
    // known. All are reported, the unknown key first.
    dir.write("levels/city/01.json", R"({"title": 5, "minutes": -1, "road": [[0, 0], [0, 100]], "colour": "red"})");
    // The pond lies at 260 m on a road of 200 m. The first file has already failed, yet this one
    // must still be checked for placement.
    dir.write("levels/city/02.json", withPlace(R"({"prefab": "road/water", "name": "Pond", "at": 260})"));
    std::vector<std::string> texts;
    // Only pointer and file are compared, so the wording may change without touching this test,
    // but the order of the problems may not.
    for (const auto& p : problemsOf(dir)) texts.push_back(p.jsonPath + " in " + p.file);
    EXPECT_EQ(texts, (std::vector<std::string>{"/colour in levels/city/01.json", "/title in levels/city/01.json",
                                               "/minutes in levels/city/01.json", "/places/2 in levels/city/02.json"}));
}

TEST(PlanFile, AFreeDrivePlanNeedsNoFuelNorStationsAndItsFaultsAreLocatedToo) {
    testsupport::TempDir dir;
    // A folder without numbered plans is refused, so a good level has to stand beside the free
    // drive.
    dir.write("levels/city/01.json", plan());
    // The closing brace is left out so that the text can be finished as it is or with places
    // added. There are no minutes and no stations, which the free drive may leave out.
    const std::string ring = R"({"title": "Ring", "road": [[0, 0], [0, 200], [200, 200], [200, 0]], "loop": true)";
    dir.write("levels/city/free_drive.json", ring + "}");
    std::vector<engine::ContentProblem> problems;
    EXPECT_TRUE(levelgen::levelSceneFromPlans(dir.path(), levelgen::cityLook(), problems).has_value());
    EXPECT_TRUE(problems.empty());
    dir.write("levels/city/free_drive.json",
              ring + R"(, "places": [{"prefab": "traffic/parked_car", "name": "Parked1", "at": 100, "side": 2}]})");
    const auto faults = problemsOf(dir);
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].text().rfind("levels/city/free_drive.json: /places/0: FreeDrive: Parked1 stands 2 m", 0), 0u)
        << faults[0].text();
}

TEST(PlanFile, AGoodPlanReadsBackAsItsLevel) {
    std::vector<engine::ContentProblem> problems;
    const auto read = levelgen::readPlan(
        R"({"title": "Short", "objective": "Go.", "minutes": 2.5, "start": 12, "road": [[0, 0], [0, 100], [0, 200]],
            "places": [{"prefab": "road/station", "name": "PickUp", "at": 60}, {"prefab": "road/water", "name": "Pond", "at": 90, "side": -9}],
            "traffic": [{"name": "Traffic1", "block": [-20, 40, 20, 120]}], "parking": {"bays": [30], "finalBay": 180, "quota": 3}})",
        "levels/desert/04.json", problems);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(read->file, "levels/desert/04.json");
    EXPECT_EQ(read->objective, "Go.");
    EXPECT_FLOAT_EQ(read->minutes, 2.5f);
    EXPECT_FLOAT_EQ(read->start, 12);
    ASSERT_EQ(read->places.size(), 2u);
    // The pointer is taken down while reading, so that a rule broken later, when the level is laid
    // out, can still be located at this piece.
    EXPECT_EQ(read->places[1].where, "/places/1");
    EXPECT_FLOAT_EQ(read->places[1].side, -9);
    ASSERT_EQ(read->traffic.size(), 1u);
    // The block is already turned into waypoints here, so what uses the plan sees one form of loop
    // whether the file gave a block or points.
    EXPECT_EQ(read->traffic[0].points, levelgen::blockLoop(-20, 40, 20, 120));
    ASSERT_TRUE(read->parking.has_value());
    EXPECT_EQ(read->parking->quota, 3);
}

}  // namespace
