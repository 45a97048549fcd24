// Run-wide values and events: start values, the resets of the level scene's start steps, handler order through
// enable and disable, raising with no handler, and the composed saved keys.

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_manager.h"
#include "game/driving/bus_working.h"
#include "game/driving/checkparking.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/driving/vehicle_manager.h"
#include "game/menus/mode_selection.h"
#include "game/shared/constants.h"
#include "game/shared/saved_keys.h"
#include "game/traffic/check_signals.h"
#include "game/traffic/train_sound_controller.h"
#include "support/engine_test.h"

namespace {

// Exercises static values and static events that outlive a scene. The tests write them directly,
// then call the runtime reset or run one frame over a scene holding the owning component, and read
// them back. startScene builds such a scene: it adopts the scene first, then runs the frame that
// carries out the start steps. DoorListener appends a line to this list for each door event it
// hears, and SetUp empties the list so that lines from one test cannot reach the next.
std::vector<std::string> g_heard;

/// Hears the door event while enabled, like every handler of the game.
class DoorListener : public engine::Component {
    BUSLINE_COMPONENT(DoorListener)
public:
    void onEnable() override {
        // The handler is filed under this component, which is what lets onDisable find and remove
        // it. The object's name is read when the event is raised, not when the handler is added,
        // so a test may rename the object after it was enabled.
        GameControl::door.add(*this,
                              [this](bool open) { g_heard.push_back(object().name() + (open ? " in" : " out")); });
    }
    // Must undo exactly what onEnable added: the handler holds this component's pointer, and a
    // handler left in place would also be heard twice after the next enable.
    void onDisable() override { GameControl::door.remove(*this); }
};
void DoorListener::describe(engine::TypeBuilder<DoorListener>&) {}
BUSLINE_REGISTER(DoorListener)

struct RunWideTest : testsupport::EngineTest {
    void SetUp() override {
        EngineTest::SetUp();
        g_heard.clear();
    }
    /// A level scene with one object per component type given; runs the creation and start steps.
    static engine::Scene& startScene(const std::vector<const engine::TypeInfo*>& types) {
        auto scene = std::make_unique<engine::Scene>("level");
        for (auto* t : types) scene->createObject(t->name).addComponent(*t);
        // The manager owns the scene from here on, so callers work with the reference adopt
        // returns; the local pointer has been moved from.
        engine::Scene& s = engine::SceneManager::adopt(std::move(scene));
        engine::FrameLoop::frame(1 / 60.f);
        return s;
    }
};

}  // namespace

TEST_F(RunWideTest, TheRuntimeResetBringsEveryValueBackAndDropsEveryHandler) {
    engine::Scene& s = startScene({&GameControl::staticType(), &VehicleManager::staticType()});
    auto* gc = s.findComponent<GameControl>();
    // The values are dirtied after the frame in startScene, since start steps reset some of them.
    // Each gets something other than its start value, so a reset that forgets one fails its check
    // below.
    Constants::LevelOver = Constants::starttime = true;
    GameControl::gameController = gc;
    LevelManager::LevelNumber = 7;
    LevelManager::passenger = 3;
    LevelManager::lastparking = &gc->object();
    BusWorking::passengerSittingCount = 4;
    checkparking::parksucces = true;
    checkparking::passengerloadcount = 2;
    VehicleManager::vNo = 5;
    VehicleManager::vehicleManager = s.findComponent<VehicleManager>();
    ModeSelection::FreeMoode = true;
    checkSignals::StopAtSignal = true;
    // Each of the five events gets a handler, so a zero count below means that event's own list
    // was emptied. The bodies are empty because this test raises nothing.
    GameControl::door.add(*gc, [](bool) {});
    GameControl::BusDoorEvent.add(*gc, [](bool) {});
    GameControl::speedChangeEvent.add(*gc, [](float) {});
    GameControl::junctionControllerEvent.add(*gc, [](bool) {});
    TrainSoundController::PauseTrainEvent.add(*gc, [](bool) {});

    // The checks after this read only statics, so they do not depend on whether the scene or gc
    // survives the reset.
    engine::Runtime::reset();

    EXPECT_FALSE(Constants::LevelOver);
    EXPECT_FALSE(Constants::starttime);
    EXPECT_FALSE(GameControl::gameController);
    EXPECT_EQ(LevelManager::LevelNumber, 0);
    EXPECT_EQ(LevelManager::passenger, 0);
    EXPECT_FALSE(LevelManager::lastparking);
    EXPECT_EQ(BusWorking::passengerSittingCount, 0);
    EXPECT_FALSE(checkparking::parksucces);
    EXPECT_EQ(checkparking::passengerloadcount, 0);
    EXPECT_EQ(VehicleManager::vNo, 0);
    EXPECT_FALSE(VehicleManager::vehicleManager);
    EXPECT_FALSE(ModeSelection::FreeMoode);
    EXPECT_FALSE(checkSignals::StopAtSignal);
    EXPECT_EQ(GameControl::door.handlerCount(), 0u);
    EXPECT_EQ(GameControl::BusDoorEvent.handlerCount(), 0u);
    EXPECT_EQ(GameControl::speedChangeEvent.handlerCount(), 0u);
    EXPECT_EQ(GameControl::junctionControllerEvent.handlerCount(), 0u);
    EXPECT_EQ(TrainSoundController::PauseTrainEvent.handlerCount(), 0u);
}

TEST_F(RunWideTest, LevelSceneStartStepsBringFlagsAndCountersBack) {
    // One row per component type: the type whose start step is tested, a function that spoils its
    // static values, and one that tells whether they are back at their start values. A row touches
    // only its own type's values, so rows can share one scene.
    struct Case {
        const engine::TypeInfo* owner;
        std::function<void()> dirty;
        std::function<bool()> isReset;
    };
    engine::Scene& level = startScene({});
    engine::ObjectRef station = &level.createObject("Station");  // stays alive: only the reset may empty it
    const Case cases[] = {
        {&Constants::staticType(), [] { Constants::LevelOver = Constants::starttime = true; },
         [] { return !Constants::LevelOver && !Constants::starttime; }},
        {&LevelManager::staticType(),
         [&] {
             LevelManager::passenger = 3;
             LevelManager::lastparking = station;
         },
         [] { return LevelManager::passenger == 0 && !LevelManager::lastparking; }},
        {&BusWorking::staticType(), [] { BusWorking::passengerSittingCount = 4; },
         [] { return BusWorking::passengerSittingCount == 0; }},
        {&checkparking::staticType(),
         [] {
             checkparking::parksucces = true;
             checkparking::passengerloadcount = 2;
         },
         [] { return !checkparking::parksucces && checkparking::passengerloadcount == 0; }},
        {&checkSignals::staticType(), [] { checkSignals::StopAtSignal = true; },
         [] { return !checkSignals::StopAtSignal; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owner->name);
        level.createObject(c.owner->name).addComponent(*c.owner);
        c.dirty();  // after the creation step, which may reset too (the bus's does)
        // Guards against a hollow pass: if dirty had no effect, or something reset the values
        // before the frame, the final check would succeed without the start step having done
        // anything.
        EXPECT_FALSE(c.isReset()) << "reset before the start step";
        engine::FrameLoop::frame(1 / 60.f);
        EXPECT_TRUE(c.isReset());
    }
}

TEST_F(RunWideTest, RaisingEventsWithNoHandlerDoesNothing) {
    GameControl::door.raise(true);
    GameControl::BusDoorEvent.raise(false);
    GameControl::speedChangeEvent.raise(12.5f);
    GameControl::junctionControllerEvent.raise(true);
    TrainSoundController::PauseTrainEvent.raise(false);
    // The test passes mainly by every raise returning. The count confirms that speedChangeEvent
    // had no handler and that raising it did not add one.
    EXPECT_EQ(GameControl::speedChangeEvent.handlerCount(), 0u);
}

TEST_F(RunWideTest, HandlersRunInTheOrderTheirComponentsWereEnabled) {
    // Both objects get the same name from startScene, the type's name, so they are renamed to tell
    // their lines apart. Roots come in creation order, which is also the order the listeners were
    // enabled.
    engine::Scene& s = startScene({&DoorListener::staticType(), &DoorListener::staticType()});
    s.roots()[0]->setName("A");
    s.roots()[1]->setName("B");
    GameControl::door.raise(true);
    s.roots()[0]->setActive(false);
    GameControl::door.raise(false);
    s.roots()[0]->setActive(true);  // A adds itself again, now after B
    GameControl::door.raise(true);
    engine::SceneManager::unloadAll();  // an unloaded scene's handlers are gone
    GameControl::door.raise(false);
    // The first raise gives "A in", "B in". With A inactive, the second gives only "B out". A then
    // rejoins at the end, so the third gives "B in", "A in". The raise after unloading adds no
    // line.
    EXPECT_EQ(g_heard, (std::vector<std::string>{"A in", "B in", "B out", "B in", "A in"}));
}

TEST_F(RunWideTest, ComposedKeysJoinTheirPartsInPlainDecimal) {
    struct Case {
        std::string key, expected;
    };
    // The mode comes before the level, and numbers are not padded: level 7 ends in "7" and level
    // 10 in "10". Zero is a valid vehicle number and is written out. Changing any spelling would
    // make values stored under the old key unreachable.
    const Case cases[] = {
        {keys::levelUnlock(2, 7), "mode2unlocklevelno7"},
        {keys::levelUnlock(1, 10), "mode1unlocklevelno10"},
        {keys::vehicleLock(0), "vehicle0lock"},
        {keys::vehicleLock(12), "vehicle12lock"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST_F(RunWideTest, ASoundSettingIsOffOnlyWhenItHoldsExactlyOne) {
    EXPECT_FALSE(keys::switchedOff(keys::sounds));  // a fresh install: nothing stored
    struct Case {
        int stored;
        bool off;
    };
    // The loop uses the music key, so no integer has been stored under the sounds key when the
    // float is written to it below.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
        engine::Prefs::setInt(keys::music, c.stored);
        EXPECT_EQ(keys::switchedOff(keys::music), c.off) << c.stored;
    }
    engine::Prefs::setFloat(keys::sounds, 1.0f);  // a value of another type reads as missing
    EXPECT_FALSE(keys::switchedOff(keys::sounds));
}
