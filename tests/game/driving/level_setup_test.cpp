// Level set-up and bus spawn: the level row and content named by "levelno", the bus named by "vehicle", the
// sound switch of the bus's own sounds, the station draw and the two operations for scene events.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/driving/level_scene.h"

using testlevel::LevelSceneTest;

namespace {
// Each test saves the keys it cares about, calls play() to load the scene and run its start steps,
// and then compares scene objects and static fields with what was saved. The order matters,
// because the level and the bus are chosen during that first frame. The two helpers look their
// objects up on each call, so they follow the scene loaded last when a loop plays several cases.
struct SetupTest : LevelSceneTest {
    splines::TrainController& train(int b) { return *bus(b).getComponent<splines::TrainController>(); }
    // Children come in creation order, which is also the order of the level rows, so entry i
    // belongs to level i + 1.
    std::vector<bool> contents() {
        std::vector<bool> out;
        for (engine::Object* c : at("/LevelManager").children()) out.push_back(c->activeSelf());
        return out;
    }
};
}  // namespace

TEST_F(SetupTest, TheSavedLevelPicksItsRowAndItsContentOnly) {
    struct Case {
        int levelno;
        std::vector<bool> contents;
    };
    // play() runs again for each case without a new SetUp(), so each pass must replace the static
    // LevelNumber left by the one before.
    for (const Case& c :
         {Case{1, {true, false, false}}, Case{2, {false, true, false}}, Case{3, {false, false, true}}}) {
        SCOPED_TRACE(c.levelno);
        engine::Prefs::setInt(keys::levelno, c.levelno);
        play();
        EXPECT_EQ(LevelManager::LevelNumber, c.levelno);
        EXPECT_EQ(the<LevelManager>().currentLevelInfo.position, 10.0f * c.levelno);
        EXPECT_EQ(contents(), c.contents);
        EXPECT_EQ(train(0).spline.get(), at("/Road/Main").getComponent<splines::Spline>());
        // The main road runs straight along z from the origin, so a start distance equals a z
        // coordinate: level 2 starts at 20 m and the bus stands at z = 20.
        EXPECT_NEAR(bus(0).transform().position().z, 10.0f * c.levelno, 1e-3f);
        EXPECT_TRUE(shown("/Canvas/Objective"));
        EXPECT_TRUE(engine::Log::diagnostics().empty());
    }
}

TEST_F(SetupTest, ALevelNumberThatNamesNoRowIsReportedAndLevelOneIsPlayed) {
    // With three rows, 0 and 4 lie just outside the valid range of 1 to 3, and -1 and 99 lie
    // further out.
    for (int bad : {-1, 0, 4, 99}) {
        SCOPED_TRACE(bad);
        SetUp();
        engine::Prefs::setInt(keys::levelno, bad);
        play();
        EXPECT_EQ(diagnosticsWith("/LevelManager LevelManager: \"levelno\" holds " + std::to_string(bad) +
                                  ", which names no row of the level table (1 to 3); level 1 is played"),
                  1u);
        EXPECT_EQ(LevelManager::LevelNumber, 1);
        // The fallback is also written back to the store, so a later load reads a valid level
        // number.
        EXPECT_EQ(engine::Prefs::getInt(keys::levelno), 1);
        EXPECT_EQ(contents(), (std::vector<bool>{true, false, false}));
        EXPECT_NEAR(bus(0).transform().position().z, 10, 1e-3f);
    }
}

// No key is saved here, so the level and the bus come from what is used when "levelno" and
// "vehicle" are absent.
TEST_F(SetupTest, AFreshStoreStartsLevelOneWithBusZero) {
    play();
    EXPECT_EQ(LevelManager::LevelNumber, 1);
    EXPECT_EQ(VehicleManager::vNo, 0);
    EXPECT_TRUE(bus(0).activeSelf());
}

TEST_F(SetupTest, TheSavedBusIsActivatedTaggedAndHandedToCameraAndControls) {
    engine::Prefs::setInt(keys::vehicle, 1);
    play();
    EXPECT_FALSE(bus(0).activeSelf());
    EXPECT_TRUE(bus(1).activeSelf());
    EXPECT_FALSE(bus(2).activeSelf());
    EXPECT_EQ(bus(1).tag(), "Player");
    // The scene tags only the cars inside the buses, so a "Player" tag on a bus root comes from
    // the spawn, and only the chosen bus gets it.
    EXPECT_EQ(bus(0).tag(), "Untagged");
    EXPECT_EQ(VehicleManager::vNo, 1);
    EXPECT_EQ(VehicleManager::vehicleManager.get(), &the<VehicleManager>());
    EXPECT_EQ(the<VehicleManager>().selectedVehicle.get(), &bus(1));
    EXPECT_EQ(the<CameraController>().campositions.get(), &at("/VehicleManager/Bus1/Body/Car/campos"));
    EXPECT_EQ(controls().trainControls.get(), &train(1));
    EXPECT_EQ(GameControl::gameController.get(), &controls());
}

TEST_F(SetupTest, ABusNumberThatNamesNoBusIsReportedAndBusZeroIsDriven) {
    // Bus numbers count from 0, unlike level numbers, so 3 is the first value past the last of
    // three buses.
    engine::Prefs::setInt(keys::vehicle, 3);
    play();
    EXPECT_EQ(diagnosticsWith("\"vehicle\" holds 3, which names no bus (0 to 2); bus 0 is driven"), 1u);
    EXPECT_TRUE(bus(0).activeSelf());
    EXPECT_EQ(VehicleManager::vNo, 0);
}

TEST_F(SetupTest, SoundsSavedOffSwitchTheBusOwnSoundsOff) {
    // Only the value 1 turns the sounds off. The case 2 shows that the test is for exactly 1 and
    // not for a non-zero value.
    for (int sounds : {0, 1, 2}) {
        SCOPED_TRACE(sounds);
        engine::Prefs::setInt(keys::sounds, sounds);
        play();
        EXPECT_EQ(at("/VehicleManager/Bus0/Audio").activeSelf(), sounds != 1);
    }
}

TEST_F(SetupTest, TheStationDrawActivatesDifferentStationsAndTakesThemOffTheHolder) {
    play();
    LevelManager& levels = the<LevelManager>();
    levels.SetParking(2);
    engine::Object& holder = at("/Stations");
    EXPECT_EQ(holder.childCount(), 3u);
    std::set<std::string> drawn;
    for (engine::Object* r : scene().roots())
        if (r != &holder && r->name().starts_with("Station")) {
            EXPECT_TRUE(r->activeSelf());
            drawn.insert(r->name());
        }
    EXPECT_EQ(drawn.size(), 2u);
    ASSERT_TRUE(LevelManager::lastparking);
    // The draw is random in effect, so the test only requires the last station to be one of those
    // drawn and names no particular one.
    EXPECT_TRUE(drawn.count(LevelManager::lastparking->name()));
    for (engine::Object* left : holder.children()) EXPECT_FALSE(left->activeSelf());
}

TEST_F(SetupTest, AskingForMoreStationsThanThereAreDrawsThemAllAndSaysSo) {
    play();
    the<LevelManager>().SetParking(7);
    EXPECT_EQ(diagnosticsWith("/LevelManager LevelManager.SetParking: 7 stations asked for, 5 candidates under "
                              "/Stations; 5 are drawn"),
              1u);
    // Asking for 7 of 5 empties the holder, and a last station is still set and active.
    EXPECT_EQ(at("/Stations").childCount(), 0u);
    ASSERT_TRUE(LevelManager::lastparking);
    EXPECT_TRUE(LevelManager::lastparking->activeSelf());
}

TEST_F(SetupTest, TheLevelStartClearsTheLastStationAndTheWalkerCount) {
    // The static count outlives a scene, so a value left by an earlier level is imitated here
    // before the load.
    LevelManager::passenger = 4;
    LevelManager::lastparking = nullptr;
    play();
    EXPECT_EQ(LevelManager::passenger, 0);
    EXPECT_FALSE(LevelManager::lastparking);
}

TEST_F(SetupTest, TheNextBusTakesCameraAndControlsAndThePreviousOneStays) {
    engine::Prefs::setInt(keys::vehicle, 2);
    play();
    VehicleManager& vm = the<VehicleManager>();
    vm.NextVehicle();
    // Bus 2 is the last of three, so the next one wraps round to 0.
    EXPECT_EQ(vm.vehiclenum, 0);
    EXPECT_TRUE(bus(0).activeSelf());
    EXPECT_TRUE(bus(2).activeSelf());
    EXPECT_EQ(bus(0).tag(), "Player");
    // vNo keeps the bus chosen at the start, while vehiclenum follows the switch.
    EXPECT_EQ(VehicleManager::vNo, 2);
    EXPECT_EQ(controls().trainControls.get(), &train(0));
    EXPECT_EQ(the<CameraController>().campositions.get(), &at("/VehicleManager/Bus0/Body/Car/campos"));
}

TEST_F(SetupTest, StoppingTheBusMakesItsBodyKinematic) {
    play();
    auto& body = *bus(0).getComponent<engine::Rigidbody>();
    the<VehicleManager>().StopVehicle(true);
    // The flag passes straight to the body: true makes it kinematic and false hands it back to
    // physics.
    EXPECT_TRUE(body.isKinematic);
    the<VehicleManager>().StopVehicle(false);
    EXPECT_FALSE(body.isKinematic);
}
