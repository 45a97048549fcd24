// The level tool: the committed level scenes are what it writes from the level plans, every plan places its
// stations and zones on its roads with a pick-up before the drop-off (or, in a parking level, its bays on straight
// road), and a plan that breaks that is refused with the level and the place named.
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/temp_dir.h"
#include "tools/levelgen/level_scene.h"

namespace {

using levelgen::LevelPlan;
using levelgen::Place;

TEST(LevelTool, CommittedLevelScenesAreWhatTheToolWrites) {
    for (const levelgen::Look* look : {&levelgen::cityLook(), &levelgen::desertLook()}) {
        SCOPED_TRACE(look->sceneFile);
        std::string committed = testsupport::TempDir::read(std::string(BUSLINE_CONTENT_DIR) + "/" + look->sceneFile);
        // Regenerate with `cmake --build build --target levels` after changing a plan or the tool.
        EXPECT_TRUE(committed == levelgen::levelSceneText(*look, levelgen::levelPlans()));
    }
}

TEST(LevelTool, EveryModeHasTenLevelsThatEachPickUpBeforeTheyDropOff) {
    ASSERT_EQ(levelgen::levelPlans().size(), 10u);
    EXPECT_NO_THROW(levelgen::levelSceneText(levelgen::cityLook(), levelgen::levelPlans()));
}

TEST(LevelTool, APlanThatBreaksTheRulesIsRefusedWithItsLevelAndPlace) {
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
    bent.road = {{0, 0}, {0, 100}, {60, 160}, {160, 160}};
    bent.places.clear();
    bent.parking = levelgen::Parking{{40, 120}, 200, 6, "park"};
    cases.push_back({"a bay on a bend", bent, "Level2: Bay2 lies on a bend"});
    LevelPlan shortOfBays = good;
    shortOfBays.places.clear();
    shortOfBays.parking = levelgen::Parking{{40, 100}, 180, 7, "park"};
    cases.push_back({"a quota the bays cannot carry", shortOfBays, "Level2: a quota of 7 walkers needs more than 2 bays"});
    LevelPlan badBranch = good;
    badBranch.branch = levelgen::Branch{7, {{50, 150}}, {}};
    cases.push_back(
        {"a branch from a point the road lacks", badBranch, "Level2: the branch leaves from control point 7"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            levelgen::levelSceneText(levelgen::cityLook(), {good, c.plan});
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reported), std::string::npos) << e.what();
        }
    }
}

}  // namespace
