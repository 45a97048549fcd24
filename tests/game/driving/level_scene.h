// A level scene built in code, with the same structure the real level scene has: constants, sound board, a road
// with one junction, the level manager with its table and contents, the buses under the vehicle manager, the
// camera rig, the control panel with its dialogs, the level end and the timer with its fuel panel. The fixture
// puts it in a two-scene build list (0 a menu stand-in, 1 the level) so scene changes can be followed.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/open_url.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/driving/timeer_script.h"
#include "game/driving/vehicle_manager.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/camera/mouse_orbit_improved.h"
#include "game/shared/constants.h"
#include "game/shared/saved_keys.h"
#include "game/shared/sound_manager.h"
#include "packages/ads/video_service.h"
#include "packages/splines/chase_camera.h"
#include "packages/splines/junction_marker.h"
#include "packages/splines/spline.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"
#include "support/engine_test.h"

namespace testlevel {

/// What varies between the tests' level scenes.
struct LevelOptions {
    int levels = 3;                       ///< rows of the level table, each with a content child
    int buses = 3;                        ///< buses under the vehicle manager
    int views = 4;                        ///< children of every bus's "campos" holder
    int stations = 5;                     ///< candidate stations under the level manager's holder
    std::vector<float> minutes{2, 2, 2};  ///< the timer's limit per level
    float brakeRatio = 0.6f;              ///< GameControl.trainBrakeRatio
    float closingLength = 0.75f;          ///< length of the fuel panel's state current when it is asked to close
};

/// The fuel panel's state machine: "Shown" while open, "Closing" once asked to close.
inline std::shared_ptr<const engine::AnimatorController> fuelPanelController(float shownLength) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->parameters = {{"open", false}, {"close", false}};
    c->states = {{"Shown", shownLength, nullptr}, {"Closing", 0.4f, nullptr}};
    c->transitions = {{0, 1, {{1, true}}}, {1, 0, {{0, true}}}};
    return c;
}

/// Builds the level scene (not live yet); references are wired as a scene file would wire them.
inline std::unique_ptr<engine::Scene> buildLevelScene(const LevelOptions& o) {
    auto scene = std::make_unique<engine::Scene>("GameScene");
    engine::Scene& s = *scene;
    auto make = [&](const std::string& name, engine::Object* parent = nullptr, bool active = true) -> engine::Object& {
        engine::Object& obj = s.createObject(name, parent);
        obj.setActive(active);
        return obj;
    };
    auto splineThrough = [&](const std::string& name, engine::Object* parent, const std::vector<glm::vec3>& pts) {
        engine::Object& obj = make(name, parent);
        for (size_t i = 0; i < pts.size(); ++i) make("P" + std::to_string(i), &obj).transform().localPosition = pts[i];
        return &obj.addComponent<splines::Spline>();
    };

    make("Constants").addComponent<Constants>();

    engine::Object& board = make("SoundManager");
    auto& sound = board.addComponent<SoundManager>();
    sound.source1 = &make("Music", &board).addComponent<engine::AudioSource>();
    sound.source2 = &make("Effects", &board).addComponent<engine::AudioSource>();

    // The road: straight north for 200 m, with a junction at 100 m onto a branch that bends east.
    engine::Object& road = make("Road");
    splines::Spline* main =
        splineThrough("Main", &road, {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}, {0, 0, 150}, {0, 0, 200}});
    splines::Spline* branch = splineThrough("Branch", &road, {{0, 0, 100}, {20, 0, 140}, {60, 0, 160}, {120, 0, 170}});
    auto& marker = main->object().child(2)->addComponent<splines::JunctionMarker>();
    marker.connectedSpline = branch;

    engine::Object& camera = make("MainCamera");
    auto& chase = camera.addComponent<splines::ChaseCamera>();
    auto& orbit = camera.addComponent<MouseOrbitImproved>();
    orbit.setEnabled(false);
    engine::Object& rig = make("CameraController");
    auto& cams = rig.addComponent<CameraController>();
    cams.smooth = &chase;
    cams.orbitCam = &orbit;

    engine::Object& levelsObj = make("LevelManager");
    auto& levels = levelsObj.addComponent<LevelManager>();
    for (int i = 0; i < o.levels; ++i) {
        make("Level" + std::to_string(i + 1), &levelsObj, false);
        levels.levelInfo.push_back({main, 10.0f * static_cast<float>(i + 1)});  // level k starts at 10k m
    }
    engine::Object& stations = make("Stations");
    for (int i = 0; i < o.stations; ++i) make("Station" + std::to_string(i), &stations, false);
    levels.parkingpos = &stations;

    // The control panel and its dialogs.
    engine::Object& canvas = make("Canvas");
    engine::Object& panel = make("Controls", &canvas);
    auto& gc = panel.addComponent<GameControl>();
    gc.trainBrakeRatio = o.brakeRatio;
    auto slider = [&](const std::string& name, float lo, float hi) {
        auto& sl = make(name, &panel).addComponent<engine::ui::Slider>();
        sl.setMinValue(lo);
        sl.setMaxValue(hi);
        return &sl;
    };
    gc.trainSlider = slider("Throttle", 0, 30);
    gc.trainSliderLeftRight = slider("Junction", -1, 1);
    gc.sound = &sound;
    gc.vehicleUiControls = &panel;
    for (auto [field, name, active] :
         std::initializer_list<std::tuple<engine::ObjectRef GameControl::*, const char*, bool>>{
             {&GameControl::originalBreak, "Brake", true},
             {&GameControl::fakeBreak, "TiltBrake", false},
             {&GameControl::gearDrive, "GearDrive", true},
             {&GameControl::gearReverse, "GearReverse", false},
             {&GameControl::gearDriveActive, "GearDriveOn", false},
             {&GameControl::gearReverseActive, "GearReverseOn", false},
             {&GameControl::steercontrols, "SteerButtons", false},
             {&GameControl::steerWheelUI, "SteerWheel", false},
             {&GameControl::leftSignalActiveBtn, "LeftLit", false},
             {&GameControl::rightSignalActiveBtn, "RightLit", false},
             {&GameControl::parkingSignalActiveBtn, "HazardLit", false},
             {&GameControl::busdoorbtn, "Door", false},
             {&GameControl::SpeedUppassengers, "SpeedUp", false}})
        gc.*field = &make(name, &panel, active);
    for (auto [field, name] : std::initializer_list<std::pair<engine::ObjectRef GameControl::*, const char*>>{
             {&GameControl::controldialoge, "ControlStyle"},
             {&GameControl::pauseDialoge, "Pause"},
             {&GameControl::ObjectiveDialoge, "Objective"},
             {&GameControl::fuelDialoge, "FuelShort"},
             {&GameControl::rateUsDialoge, "RateUs"}})
        gc.*field = &make(name, &canvas, std::string(name) == "ControlStyle");
    engine::Object& lamps = make("Signals", &panel, false);
    make("Right", &lamps, false);
    make("Left", &lamps, false);
    gc.carsignals = &lamps;
    gc.backlights = &make("BrakeLamps", &panel, false);
    gc.directionalLight = &make("Sun").addComponent<engine::Light>();
    levels.objectivedialoge = gc.ObjectiveDialoge;

    engine::Object& ending = make("GameComplete");
    auto& end = ending.addComponent<GameCompleteScript>();
    end.LevelCompDialog = &make("Complete", &canvas, false);
    end.LevelFailDialog = &make("Fail", &canvas, false);
    end.RateUsDialoge = gc.rateUsDialoge;
    end.sound = &sound;
    end.totalCashText = &make("Cash", end.LevelCompDialog.get()).addComponent<engine::ui::Text>();

    engine::Object& timerObj = make("Timer");
    auto& timer = timerObj.addComponent<TimeerScript>();
    engine::Object& fuelPanel = make("FuelPanel", &canvas);
    fuelPanel.addComponent<engine::Animator>().controller = fuelPanelController(o.closingLength);
    auto& bar = make("FuelBar", &fuelPanel).addComponent<engine::ui::Slider>();
    timer.timebar = &bar;
    timer.gamecond = &end;
    timer.levelsMin = o.minutes;
    timer.percentgText = &make("Percent", &fuelPanel).addComponent<engine::ui::Text>();
    timer.seconds = &make("Seconds", &fuelPanel).addComponent<engine::ui::Text>();
    timer.FuelShortDialoge = gc.fuelDialoge;
    gc.timersScript = &timer;
    gc.fuelbar = &fuelPanel;

    // The buses: root with the train controller, body, bus logic and "Audio"; the car object's first child is
    // the first car, holding the camera views.
    engine::Object& fleet = make("VehicleManager");
    auto& vm = fleet.addComponent<VehicleManager>();
    vm.levelmanager = &levelsObj;
    vm.campos = &cams;
    vm.controls = &gc;
    for (int b = 0; b < o.buses; ++b) {
        engine::Object& bus = make("Bus" + std::to_string(b), &fleet, false);
        bus.addComponent<splines::TrainController>();
        bus.addComponent<engine::Rigidbody>().useGravity = false;
        engine::Object& body = make("Body", &bus);
        engine::Object& car = make("Car", &body);
        car.setTag("Player");
        car.addComponent<splines::SplineController>();
        engine::Object& views = make("campos", &car);
        for (int v = 0; v < o.views; ++v) make("View" + std::to_string(v), &views, v != 1 && v != 3);
        make("Passengers", &bus);
        make("Audio", &bus);
    }
    return scene;
}

/// A clean run with the level scene at build index 1 (index 0 is an empty menu stand-in); tables of cases call
/// SetUp() again for each case.
struct LevelSceneTest : testsupport::EngineTest {
    LevelOptions options;

    void SetUp() override {
        EngineTest::SetUp();
        engine::setHeadlessLinks(true);
        engine::SceneManager::setBuildList({{"Menu", "menu"}, {"GameScene", "level"}});
        engine::SceneManager::setLoader([this](const engine::BuildEntry& e, std::vector<std::string>&) {
            return e.name == "Menu" ? std::make_unique<engine::Scene>("Menu") : buildLevelScene(options);
        });
    }

    /// Loads the level scene and runs its first frame (every start step).
    void play() {
        ASSERT_TRUE(engine::SceneManager::loadNow(1));
        frame();
    }
    static void frame(float dt = 1 / 60.f) { engine::FrameLoop::frame(dt); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// Runs frames for `seconds` of real time at 1/60 s a frame.
    static void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }

    static engine::Scene& scene() { return *engine::SceneManager::active(); }
    static engine::Object& at(const std::string& path) {
        engine::Object* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? *o : *scene().roots().front();
    }
    template <class T>
    static T& the() {
        T* c = scene().findComponent<T>();
        EXPECT_NE(c, nullptr);
        return *c;
    }
    static GameControl& controls() { return the<GameControl>(); }
    static engine::Object& bus(int i) { return at("/VehicleManager/Bus" + std::to_string(i)); }
    static bool shown(const std::string& path) { return at(path).activeSelf(); }
    static size_t diagnosticsWith(const std::string& text) {
        size_t n = 0;
        for (auto& l : engine::Log::diagnostics()) n += l.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace testlevel
