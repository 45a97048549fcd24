// What the scene check of each menu component reports about a badly wired scene: every empty reference it
// needs, tables that do not match the buses, buses without camera points, panels without cards.
#include <gtest/gtest.h>

#include "engine/core/scene_check.h"
#include "game/menus/game_settings.h"
#include "game/menus/level_selection_script.h"
#include "game/menus/load/timed_fill_loader.h"
#include "game/menus/main_menu_scipt.h"
#include "game/menus/vehicle_selection.h"
#include "tests/game/menus/menu_scene.h"

namespace {

using namespace testing_menus;

// Runs validate() on components that are left unwired or only partly wired and compares what it
// reports. The scenes are never adopted, so no creation step or frame runs. fieldsOf() turns each
// problem into "field: message" in the order reported, which the tests rely on; the two later
// tests drop the messages with "empty;" to see only those about tables, buses and panels.
std::vector<std::string> fieldsOf(const engine::Component& c) {
    engine::SceneCheck check;
    c.validate(check);
    std::vector<std::string> out;
    for (auto& p : check.problems()) out.push_back(p.field + ": " + p.message);
    return out;
}

struct SceneChecksTest : MenuTest {};

TEST_F(SceneChecksTest, EmptyReferencesAreNamedByField) {
    struct Case {
        const char* type;
        size_t problems;
        const char* first;
    };
    // The count and the first message follow the component's validate(): a reference added to that
    // check, or a new one put first, has to be matched here.
    const Case cases[] = {
        {"MainMenuScipt", 3, "sound: empty; expected the sound board, a SoundManager"},
        {"GameSettings", 10, "sound: empty; expected the sound board, a SoundManager"},
        {"LoadMenu", 1, "_loadingImage: empty; expected the progress bar, an Image"},
        {"LevelSelectionScript", 7, "Citylevels: empty; expected the panel of the city level cards"},
        {"vehicleSelection", 15, "vehiclelock: empty; expected the lock overlay object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto& comp = object(c.type).addComponent(*engine::TypeRegistry::instance().find(c.type));
        const auto problems = fieldsOf(comp);
        // Stops the test on a wrong count, as front() needs a problem to exist.
        ASSERT_EQ(problems.size(), c.problems);
        EXPECT_EQ(problems.front(), c.first);
    }
}

TEST_F(SceneChecksTest, ShowroomTablesMustMatchTheBusesAndEachBusNeedsItsCameraPoints) {
    auto& screen = object("Showroom").addComponent<vehicleSelection>();
    engine::Object& buses = object("Vehicles");
    // CityBus gets a look-at child with no child below it and Coach gets none at all; both lead to
    // the same message.
    object("LookAt", &object("CityBus", &buses));
    object("Coach", &buses);
    screen.vehicle = &buses;
    screen.vehicleprices = {0, 5000};
    // With two buses, this table with its one entry is the only one that does not match.
    screen.SpeedBarValue = {0.5f};
    screen.EngineBarValue = screen.SteerBarValue = screen.PowerBarValue = {0.5f, 0.5f};
    std::vector<std::string> tableAndBus;
    for (auto& p : fieldsOf(screen))
        if (p.find("empty;") == std::string::npos) tableAndBus.push_back(p);
    // Comparing the whole list also fixes the order: tables first, then the buses in child order.
    EXPECT_EQ(tableAndBus,
              (std::vector<std::string>{
                  "SpeedBarValue: holds 1 entries; expected one per bus (2 children of /Vehicles)",
                  "vehicle: /Vehicles/CityBus needs a first child (the camera's look-at point) with a first child of "
                  "its own (the camera's move-to point)",
                  "vehicle: /Vehicles/Coach needs a first child (the camera's look-at point) with a first child of its "
                  "own (the camera's move-to point)"}));
}

TEST_F(SceneChecksTest, LevelPanelsNeedCards) {
    auto& screen = object("LevelSelection").addComponent<LevelSelectionScript>();
    screen.Citylevels = &object("CityLevels");
    screen.Desertlevels = &object("DesertLevels");
    // One card is enough for the desert panel, so only the city panel is reported.
    object("Level1", screen.Desertlevels.get());
    std::vector<std::string> panels;
    for (auto& p : fieldsOf(screen))
        if (p.find("empty;") == std::string::npos) panels.push_back(p);
    EXPECT_EQ(panels, std::vector<std::string>{"Citylevels: has no level cards; expected one child per level"});
}

}  // namespace
