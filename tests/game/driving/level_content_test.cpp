// The real level scenes: one of each level-scene component, the buses and their views, the level table with
// one content per row, every level's pick-up with a passenger group per bus walking to that bus's seats and its
// drop-off (or the parking level's bays), and the desktop keys on the controls they drive.
#include <gtest/gtest.h>

#include "engine/assets/assets.h"
#include "engine/physics/physics.h"
#include "engine/scene/content.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/text.h"
#include "game/driving/character_movement.h"
#include "game/driving/checkparking.h"
#include "game/driving/parking_level_setup.h"
#include "game/shared/camera/map_manager.h"
#include "packages/waypoints/spline_path_follower.h"
#include "packages/waypoints/waypoint_path.h"
#include "support/engine_test.h"
#include "tests/game/driving/level_scene.h"

namespace {

// Opens the real content directory for each test instead of building a scene in code. A test
// writes its Prefs first, then calls play(), because the level and the bus are chosen while the
// scene starts.
struct LevelContentTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        engine::Physics::install();  // the buses' red-light probes cast rays from the first frame
        std::vector<engine::ContentProblem> problems;
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on to
        // look up scenes in content that did not open.
        ASSERT_TRUE(engine::openContent(BUSLINE_CONTENT_DIR, problems));
    }
    // Loads the named scene at once and runs one frame of 1/60 s, so what the components do on
    // start has happened before a test reads them. The load is checked with EXPECT because gtest's
    // fatal assertions only compile in functions returning void. Take objects from the returned
    // scene afresh after each call, as the call makes another scene the active one.
    engine::Scene& play(const char* scene = "GameScene") {
        EXPECT_TRUE(engine::SceneManager::loadNow(engine::SceneManager::indexOf(scene)));
        engine::FrameLoop::frame(1 / 60.f);
        return *engine::SceneManager::active();
    }
    template <class T>
    static size_t count(engine::Scene& s) {
        size_t n = 0;
        // Adds up components, not objects, so two of the same type on one object count as two and
        // fail a check for exactly one.
        s.forEachObject([&](engine::Object& o) { n += o.getComponents<T>().size(); });
        return n;
    }
};

}  // namespace

TEST_F(LevelContentTest, TheLevelSceneHoldsOneOfEachLevelComponent) {
    engine::Scene& s = play();
    EXPECT_EQ(count<Constants>(s), 1u);
    EXPECT_EQ(count<LevelManager>(s), 1u);
    EXPECT_EQ(count<VehicleManager>(s), 1u);
    EXPECT_EQ(count<GameControl>(s), 1u);
    EXPECT_EQ(count<GameCompleteScript>(s), 1u);
    EXPECT_EQ(count<TimeerScript>(s), 1u);
    EXPECT_EQ(count<SoundManager>(s), 1u);
    EXPECT_EQ(count<CameraController>(s), 1u);
    EXPECT_EQ(count<MapManager>(s), 1u);
    auto* levels = s.findComponent<LevelManager>();
    ASSERT_GE(levels->levelInfo.size(), 2u);
    // One content per level, then the free drive's, which only free drive shows.
    EXPECT_EQ(levels->object().childCount(), levels->levelInfo.size() + 1);
    ASSERT_TRUE(levels->freeDriveContent);
    // The free drive's content has to be the last child, after the level rows: with ten levels
    // they sit at 0 to 9 and it sits at 10. A level content appended behind it would break this
    // match of row to child index.
    EXPECT_EQ(levels->freeDriveContent.get(), levels->object().child(levels->levelInfo.size()));
    EXPECT_FALSE(levels->freeDriveContent->activeSelf());
    // The timer keeps a table of its own beside the level table, so adding a level means adding an
    // entry to both.
    EXPECT_EQ(s.findComponent<TimeerScript>()->levelsMin.size(), levels->levelInfo.size());
    auto* fleet = s.findComponent<VehicleManager>();
    ASSERT_GE(fleet->object().childCount(), 2u);
    bool junction = false;
    // The walk over the objects has no early exit, so the result is gathered with |=. One marker
    // anywhere is enough; the number does not matter.
    s.forEachObject([&](engine::Object& o) { junction |= o.getComponent<splines::JunctionMarker>() != nullptr; });
    EXPECT_TRUE(junction);
}

TEST_F(LevelContentTest, EveryBusCarriesWhatTheLevelReadsOfIt) {
    engine::Scene& s = play();
    for (engine::Object* bus : s.findComponent<VehicleManager>()->object().children()) {
        SCOPED_TRACE(bus->name());
        EXPECT_NE(bus->getComponent<splines::TrainController>(), nullptr);
        EXPECT_NE(bus->getComponent<engine::Rigidbody>(), nullptr);
        EXPECT_NE(bus->findChild("Audio"), nullptr);
        // These parts are reached by child position, not by name: the car is the first child of
        // the bus's first child, and the passengers hang under the first child of its second.
        // Reordering a bus's children breaks these lookups even if no name changes.
        engine::Object* car = bus->child(0)->child(0);
        ASSERT_NE(car->getComponent<splines::SplineController>(), nullptr);
        ASSERT_NE(car->findChild("campos"), nullptr);
        EXPECT_GE(car->findChild("campos")->childCount(), 4u);
        EXPECT_NE(bus->child(1)->child(0)->findChild("passengers"), nullptr);
        // The parking parts: the check (off until a parking level), the riders of the final bay, the orbit's
        // holder and the spot at the door the fare walkers make for.
        auto* parking = bus->getComponent<checkparking>();
        ASSERT_NE(parking, nullptr);
        EXPECT_FALSE(parking->enabled());
        ASSERT_NE(bus->findChild("Passenger"), nullptr);
        EXPECT_EQ(bus->findChild("Passenger")->childCount(), 3u);
        ASSERT_NE(bus->findChild("campos"), nullptr);
        EXPECT_GE(bus->findChild("campos")->childCount(), 1u);
        ASSERT_NE(bus->findChild("DoorStep"), nullptr);
        EXPECT_EQ(bus->findChild("DoorStep")->tag(), "door");
        bool door = false;
        s.forEachObject([&](engine::Object& o) {
            // The slash after the bus's path limits the match to objects below this bus. Without
            // it a bus at "/Fleet/Bus1" would also claim an animator under "/Fleet/Bus10".
            if (o.getComponent<engine::Animator>() && o.path().starts_with(bus->path() + "/")) door = true;
        });
        EXPECT_TRUE(door);
    }
}

TEST_F(LevelContentTest, DesktopKeysSitOnTheControlsTheyDrive) {
    engine::Scene& s = play();
    struct Case {
        const char* key;
        const char* control;
    };
    // A control may appear twice with different keys, as the throttle does for up and down; each
    // row is checked by itself.
    const Case cases[] = {
        {"up", "/Canvas/Controls/Throttle"},    {"down", "/Canvas/Controls/Throttle"},
        {"space", "/Canvas/Controls/Brake"},    {"left", "/Canvas/Controls/Junction"},
        {"right", "/Canvas/Controls/Junction"}, {"d", "/Canvas/Door"},
        {"h", "/Canvas/Controls/Horn"},         {"r", "/Canvas/Controls/Radio"},
        {"c", "/Canvas/Controls/Camera"},       {"m", "/Canvas/Controls/Map"},
        {"escape", "/Canvas/Controls/Pause"},   {"f9", "/Canvas/Controls/Screenshot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        engine::Object* o = s.find(c.control);
        ASSERT_NE(o, nullptr);
        bool bound = false;
        // One control can hold several key bindings, so a match on one of them is enough.
        // Comparing just the first would fail for one of the throttle's two keys.
        for (auto* k : o->getComponents<engine::ui::KeyBinding>()) bound |= k->boundKey() == c.key;
        EXPECT_TRUE(bound);
    }
}

TEST_F(LevelContentTest, TheSavedLevelAndBusPickTheirContentInTheRealScene) {
    // The two saved numbers count differently: the level starts from 1 and the bus from 0. So
    // level 2 and vehicle 1 both select the child at index 1, and the child at index 0 must be off
    // in both lists.
    engine::Prefs::setInt(keys::levelno, 2);
    engine::Prefs::setInt(keys::vehicle, 1);
    engine::Scene& s = play();
    engine::Object& levels = s.findComponent<LevelManager>()->object();
    EXPECT_FALSE(levels.child(0)->activeSelf());
    EXPECT_TRUE(levels.child(1)->activeSelf());
    engine::Object& fleet = s.findComponent<VehicleManager>()->object();
    EXPECT_FALSE(fleet.child(0)->activeSelf());
    EXPECT_TRUE(fleet.child(1)->activeSelf());
    EXPECT_EQ(fleet.child(1)->tag(), "Player");
    EXPECT_TRUE(engine::Log::diagnostics().empty());
}

TEST_F(LevelContentTest, EachLevelsObjectiveDialogTellsItsOwnTitleAndTask) {
    // Holds the task text of the previous round. It is empty in the first round, where the
    // comparison passes for any text that is not empty, and in the second it makes level 4's text
    // differ from level 1's.
    std::string first;
    for (int level : {1, 4}) {
        SCOPED_TRACE(level);
        engine::Prefs::setInt(keys::levelno, level);
        engine::Scene& s = play();
        ASSERT_TRUE(s.find("/Canvas/Objective")->activeSelf());
        const auto* title = s.find("/Canvas/Objective/Box/Title")->getComponent<engine::ui::Text>();
        const std::string task = s.find("/Canvas/Objective/Box/Text")->getComponent<engine::ui::Text>()->text;
        EXPECT_EQ(title->text, level == 1 ? "LEVEL 1: FIRST FARES" : "LEVEL 4: THE RIVER TURN");
        EXPECT_FALSE(task.empty());
        EXPECT_NE(task, first);
        first = task;
    }
}

TEST_F(LevelContentTest, OnlyTheParkingLevelSwitchesOnTheParkingCheckAndItsBar) {
    // Level 2 stands for the ordinary levels and level 8 is the one with parking bays. Both rounds
    // run the same checks, with bays giving the expected side.
    for (int level : {2, 8}) {
        SCOPED_TRACE(level);
        engine::Prefs::setInt(keys::levelno, level);
        engine::Prefs::setInt(keys::vehicle, 1);
        engine::Scene& s = play();
        // Vehicle 1 was saved above and buses count from 0, so this is the bus in play. The check
        // on an unselected bus would not be active even on the parking level.
        engine::Object& bus = *s.findComponent<VehicleManager>()->object().child(1);
        const bool bays = level == 8;
        EXPECT_EQ(bus.getComponent<checkparking>()->isActiveAndEnabled(), bays);
        EXPECT_EQ(s.find("/Canvas/ParkingBar")->activeSelf(), bays);
        EXPECT_EQ(s.find("/Canvas/ParkingBar/Fill")->getComponent<engine::ui::Image>()->fillAmount(), 0);
        EXPECT_EQ(LevelManager::passenger, bays ? 9 : 0);
        EXPECT_EQ(static_cast<bool>(LevelManager::lastparking), bays);
        // One more frame lets the parts that were just switched on update against the real content
        // before the diagnostics are read.
        engine::FrameLoop::frame(1 / 60.f);
        EXPECT_TRUE(engine::Log::diagnostics().empty());
    }
}

namespace {
/// The station zones (tag "parking") at or under `o`.
void stationsUnder(engine::Object& o, std::vector<engine::Object*>& out) {
    // Adds a parent before its children and keeps the children in order, so the list follows the
    // hierarchy from top to bottom. The caller relies on that when it takes the last entry as the
    // drop-off.
    if (o.compareTag("parking")) out.push_back(&o);
    for (engine::Object* c : o.children()) stationsUnder(*c, out);
}
}  // namespace

TEST_F(LevelContentTest, EveryLevelOfBothModesPicksUpAGroupForEachBusAndDropsItOff) {
    engine::Prefs::setInt(keys::levelno, 1);
    for (const char* name : {"GameScene", "DesertScene"}) {
        SCOPED_TRACE(name);
        engine::Scene& s = play(name);
        engine::Object& fleet = s.findComponent<VehicleManager>()->object();
        engine::Object& levels = s.findComponent<LevelManager>()->object();
        ASSERT_EQ(levels.childCount(), 11u);  // ten levels and the free drive
        // Goes through the hierarchy, so levels that the load left inactive are checked as well.
        // It stops before index 10, the free drive, which has no pick-up and drop-off to match.
        for (size_t n = 0; n < 10; ++n) {
            engine::Object* level = levels.child(n);
            SCOPED_TRACE(level->name());
            // The child named "Parking" decides which set of rules a level is held to; a level
            // without it must have stations.
            if (engine::Object* lot = level->findChild("Parking")) {
                // A level of bays: three walkers at each ordinary bay, the final bay hidden with its drop point.
                auto* setup = lot->getComponent<ParkingLevelSetup>();
                ASSERT_NE(setup, nullptr);
                ASSERT_TRUE(setup->finalBay);
                EXPECT_FALSE(setup->finalBay->activeSelf());
                EXPECT_NE(setup->finalBay->findChild("DropPoint"), nullptr);
                int walkers = 0;
                for (engine::Object* bay : lot->children()) {
                    if (bay == setup->finalBay.get()) continue;
                    engine::Object* group = bay->findChild("passenger");
                    ASSERT_NE(group, nullptr);
                    ASSERT_EQ(group->childCount(), 3u);
                    for (engine::Object* w : group->children())
                        EXPECT_FALSE(w->getComponent<characterMovement>()->enabled());
                    walkers += 3;
                }
                // The ordinary bays together must supply the quota, or the level could not be
                // filled. With three walkers a bay, three bays give 9, which meets a quota of 9
                // but not one of 10.
                EXPECT_GE(walkers, setup->passengerQuota);
                continue;
            }
            std::vector<engine::Object*> stations;
            stationsUnder(*level, stations);
            // One or more pick-ups, each with its own people waiting, then the drop-off, which has nobody waiting.
            ASSERT_GE(stations.size(), 2u);
            EXPECT_EQ(stations.back()->findChild("passengers"), nullptr);
            // Leaves out the last station, the drop-off: with three stations k takes 0 and 1. The
            // sum is on the left because size() is unsigned.
            for (size_t k = 0; k + 1 < stations.size(); ++k) {
                SCOPED_TRACE(stations[k]->path());
                engine::Object* groups = stations[k]->findChild("passengers");
                ASSERT_NE(groups, nullptr);
                // Groups and buses are paired by index, group b belonging to bus b. A new bus
                // therefore needs a group at each pick-up, in the same position as in the fleet.
                ASSERT_EQ(groups->childCount(), fleet.childCount());
                for (size_t b = 0; b < fleet.childCount(); ++b) {
                    engine::Object* group = groups->child(b);
                    ASSERT_GE(group->childCount(), 3u);
                    for (engine::Object* person : group->children()) {
                        auto* walk = person->getComponent<waypoints::SplinePathFollower>();
                        ASSERT_NE(walk, nullptr);
                        ASSERT_TRUE(walk->path);
                        EXPECT_EQ(walk->path->object().parent()->parent(),
                                  fleet.child(b));  // a seat of this group's bus
                        // Fixes the size before the two entries are indexed below.
                        ASSERT_EQ(walk->events.size(), 2u);
                        // Points count from 0, so on a path of five points the sitting event must
                        // be at 4, the seat end. If a path gains a point, this event has to move
                        // with it.
                        EXPECT_EQ(walk->events[0].point, static_cast<int>(walk->path->pointCount()) - 1);
                        EXPECT_EQ(walk->events[0].calls.at(0).operation, "SitNow");
                        EXPECT_EQ(walk->events[1].point, 0);
                        // Operations are compared as text, so the spelling here must stay the same
                        // as in the content. This event belongs to point 0, the other end of the
                        // path from the seat.
                        EXPECT_EQ(walk->events[1].calls.at(0).operation, "StopAndTurnArround");
                    }
                }
            }
        }
    }
    EXPECT_TRUE(engine::Log::diagnostics().empty());
}
