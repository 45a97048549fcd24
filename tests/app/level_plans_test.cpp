// A content folder's level plans are its levels: a plan dropped into a copy of the content plays there as a level
// of its own, and a broken plan fails `busline validate` with the plan file's located problem, never the scene's.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/busline_process.h"

namespace {

/// A copy of the game's content in `dir`/content.
std::string contentCopy(const testsupport::TempDir& dir) {
    std::filesystem::copy(BUSLINE_CONTENT_DIR, dir / "content", std::filesystem::copy_options::recursive);
    return (dir / "content").string();
}

TEST(LevelPlans, APlanDroppedIntoTheContentPlaysAsTheModesEleventhLevel) {
    testsupport::TempDir dir;
    const std::string content = contentCopy(dir);
    dir.write("content/levels/desert/11.json", R"({
      "title": "Dropped in",
      "objective": "Pick them up at the well and take them to the camp.",
      "minutes": 3,
      "road": [[0, 0], [0, 150], [30, 300], [30, 420]],
      "places": [{"prefab": "road/station", "name": "PickUp", "at": 120},
                 {"prefab": "road/drop_off_station", "name": "DropOff", "at": 380}]
    })");
    auto r = testsupport::runBusline(dir.path().string(), dir,
                                     "autoplay --content '" + content + "' --memory-prefs --mode 2 --level 11");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("autoplay: mode 2, level 11, bus 0: level complete"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find("scenes/desert_scene.json: written from the plans in levels/desert"), std::string::npos);
}

TEST(LevelPlans, ABrokenPlanFailsValidateAtItsPiece) {
    testsupport::TempDir dir;
    const std::string content = contentCopy(dir);
    dir.write("content/levels/city/03.json", R"({"title": "Short", "minutes": 3, "road": [[0, 0], [0, 200]],
      "places": [{"prefab": "road/station", "name": "PickUp", "at": 60},
                 {"prefab": "road/drop_off_station", "name": "DropOff", "at": 150},
                 {"prefab": "scenery/palm", "name": "Palm", "at": 100, "side": 7}]})");
    auto r = testsupport::runBusline(dir.path().string(), dir, "validate --content '" + content + "'");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find("levels/city/03.json: /places/2: Level3: Palm (scenery/palm) stands"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("validate: 7 scenes, 1 problem\n"), std::string::npos) << r.err;
}

}  // namespace
