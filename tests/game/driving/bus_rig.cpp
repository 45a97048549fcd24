// The bus rig: one level's worth of objects around the bus, built in code.
#include "tests/game/driving/bus_rig.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/frame_loop.h"
#include "engine/scene/scene_manager.h"
#include "game/driving/level_manager.h"
#include "packages/splines/spline.h"

namespace busrig {

namespace {
std::string numbered(const std::string& prefix, size_t i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}
}  // namespace

// Each parameter starts false, so a test that needs a flag up beforehand sets it itself. The
// state's length is what timed reactions are measured against, such as 1.5 for the saluting guard
// and 0.75 for the fuel panel.
std::shared_ptr<const engine::AnimatorController> controller(const std::vector<std::string>& parameters, float length) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "test controller";
    for (const auto& p : parameters) c->parameters.push_back({p, false});
    c->states.push_back({"Idle", length, nullptr});
    return c;
}

// Each call makes its own controller, so two animated objects share neither parameters nor state
// length.
engine::Animator& animate(engine::Object& o, const std::vector<std::string>& parameters, float length) {
    auto& a = o.addComponent<engine::Animator>();
    a.controller = controller(parameters, length);
    return a;
}

// Wires a complete level before anything runs: objects and references are set up in a scene that
// is not yet adopted, then the scene is adopted and one frame runs, so components start with their
// fields filled. It must come before zone, station, passenger and path, which need the scene
// pointer set near its end.
void BusRigTest::build(bool physics, glm::vec3 triggerSize, float road) {
    if (physics) engine::Physics::install();
    auto owned = std::make_unique<engine::Scene>("bus rig");
    engine::Scene& s = *owned;

    busRoot = &s.createObject("Bus");
    busRoot->setTag("Player");
    // Two points, the origin and (0, 0, road), make the straight line, so a road of 400 ends at z
    // = 400. With road at 0 there is no spline and train stays null; a test that drives has to ask
    // for a road.
    if (road > 0) {
        engine::Object& line = s.createObject("Road");
        s.createObject("P0", &line);
        s.createObject("P1", &line).transform().localPosition = {0, 0, road};
        auto& spline = line.addComponent<splines::Spline>();
        train = &busRoot->addComponent<splines::TrainController>();
        train->spline = &spline;
        train->startPosition = 10;
    }
    engine::Object& carHolder = s.createObject("Car", busRoot);
    car = &s.createObject("Front", &carHolder).addComponent<splines::SplineController>();
    car->object().setTag("Player");
    // The holder hangs below the bus as Body, Cabin, passengers, so whoever is parented to it
    // moves along when the bus moves.
    engine::Object& body = s.createObject("Body", busRoot);
    engine::Object& cabin = s.createObject("Cabin", &body);
    holder = &s.createObject("passengers", &cabin);
    if (physics) {
        auto& rb = busRoot->addComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so forces neither push nor drop the bus and its position
        // comes from the code that moves it.
        rb.isKinematic = true;
        rb.useGravity = false;
        auto& sensor = s.createObject("Sensor", busRoot).addComponent<engine::BoxCollider>();
        sensor.size = triggerSize;
        sensor.isTrigger = true;
        // Raises the box by half its height so that it stands on the bus's origin: a height of 3
        // gives a centre at 1.5 and a span from 0 to 3.
        sensor.center = {0, triggerSize.y / 2, 0};
        // The solid shell that rays (a walker looking for the bus) meet.
        auto& hull = busRoot->addComponent<engine::BoxCollider>();
        hull.size = triggerSize;
        hull.center = sensor.center;
    }

    engine::Object& ui = s.createObject("Canvas");
    // The controls component sits on the panel; the driving controls it hides at a stop are a group below it.
    controls = &ui.addComponent<GameControl>();
    drivingControls = &s.createObject("Controls", &ui);
    throttle = &s.createObject("Throttle", drivingControls).addComponent<engine::ui::Slider>();
    throttle->setMaxValue(40);
    controls->trainSlider = throttle;
    controls->backlights = &s.createObject("BackLights", busRoot);
    controls->backlights->setActive(false);
    doorButton = &s.createObject("Door", &ui);
    doorButton->setActive(false);
    fastForward = &s.createObject("FastForward", &ui);
    fastForward->setActive(false);
    controls->busdoorbtn = doorButton;
    controls->SpeedUppassengers = fastForward;
    controls->trainSliderLeftRight = &s.createObject("Junction", drivingControls).addComponent<engine::ui::Slider>();
    wrongWay = &s.createObject("TurnArround", &ui);
    wrongWay->setActive(false);
    miniMap = &s.createObject("MiniMap", &ui);
    engine::Object& bannerObject = s.createObject("Warning", &ui);
    banner = &bannerObject.addComponent<engine::ui::Text>();
    // The speed warning shows the text that already stands in the banner, so its test depends on
    // this starting line.
    banner->text = "Slow Down";
    bannerMarker = &s.createObject("Marker", &bannerObject);
    bannerMarker->setActive(false);
    bannerObject.setActive(false);
    engine::Object& failDialog = s.createObject("FailDialog", &ui);
    reason = &s.createObject("Reason", &failDialog).addComponent<engine::ui::Text>();
    // Starting text that tells failures apart: water and the armed person leave it as it is, while
    // a passed station and the train replace it.
    reason->text = "Level failed";
    engine::Object& fuel = s.createObject("Fuel", &ui);
    fuelPanel = &animate(fuel, {"open", "close"}, 0.75f);

    levelEnd = &s.createObject("GameComplete").addComponent<GameCompleteScript>();
    timer = &s.createObject("Timer").addComponent<TimeerScript>();
    // Two minutes for level 1; the fuel pump test sees the refill as 2 * 60 = 120 seconds.
    timer->levelsMin = {2};
    // Static, so the value outlives a single level and is set again on each build.
    LevelManager::LevelNumber = 1;
    camera = &s.createObject("CameraRig").addComponent<CameraController>();
    engine::Object& views = s.createObject("campos", busRoot);
    // doorView reads child 3, so there must be at least four views. They start hidden, which makes
    // a view that is active later the result of a switch.
    for (size_t i = 0; i < 4; ++i) s.createObject(numbered("View", i), &views).setActive(false);
    camera->campositions = &views;
    camera->camnum = 1;  // the fixed camera: the way back from the door view shows view 1
    engine::Object& soundObject = s.createObject("SoundManager");
    board = &soundObject.addComponent<SoundManager>();
    board->source1 = &s.createObject("Music", &soundObject).addComponent<engine::AudioSource>();
    effects = &s.createObject("Effects", &soundObject).addComponent<engine::AudioSource>();
    board->source2 = effects;
    engine::Object& light = s.createObject("Sun");
    sun = &animate(light, {"islight", "isdim"});
    rain = &s.createObject("Rain");
    rain->setActive(false);

    doors = &animate(s.createObject("Doors", &body), {"dooropen", "doorclose"});
    bus = &busRoot->addComponent<BusWorking>();
    bus->camcontrol = camera;
    bus->doors = &doors->object();
    bus->vehicleControls = drivingControls;
    bus->busdoorbtn = doorButton;
    bus->gamecond = levelEnd;
    bus->TurnArround = wrongWay;
    bus->controller = controls;
    bus->fuelBars = &fuel;
    bus->time = timer;
    bus->SpeedUppassengers = fastForward;
    bus->MiniMap = miniMap;
    bus->sound = board;
    bus->rainEffect = rain;
    bus->directionalLight = &light;
    bus->warningText = banner;
    bus->failedReason = reason;

    // Ownership moves to the scene manager, but the scene object itself stays where it is, so the
    // pointers gathered above remain valid.
    scene = &engine::SceneManager::adopt(std::move(owned));
    frames(1);  // the start steps
}

void BusRigTest::frames(int n) {
    for (int i = 0; i < n; ++i) engine::FrameLoop::frame(kDt);
}

// Adding 0.5 rounds to the nearest frame, since a quotient just under a whole number would
// otherwise lose one: 0.7 s at 0.02 s per frame gives 35 frames. The count ignores the time scale,
// so 5 s at scale 0 still runs 250 frames.
void BusRigTest::seconds(float s) { frames(static_cast<int>(s / kDt + 0.5f)); }

engine::Object& BusRigTest::zone(const std::string& name, const std::string& tag, glm::vec3 at, glm::vec3 size,
                                 engine::Object* parent) {
    engine::Object& z = scene->createObject(name, parent);
    z.setTag(tag);
    z.transform().localPosition = at;
    auto& box = z.addComponent<engine::BoxCollider>();
    box.size = size;
    box.isTrigger = true;
    return z;
}

engine::Collider& BusRigTest::collider(engine::Object& o) {
    auto* c = o.getComponent<engine::Collider>();
    EXPECT_NE(c, nullptr) << o.path() << " has no collider";
    return *c;
}

// Groups {3, 4} give the children Bus0 with three passengers and Bus1 with four, in the order of
// the list. They stand 4 m to the side and 1 m apart, outside the zone's box, which reaches 2 m to
// each side.
engine::Object& BusRigTest::station(const std::string& name, const std::vector<int>& groups, glm::vec3 at) {
    engine::Object& z = zone(name, "parking", at, {4, 4, 12});
    scene->createObject("StopMarker", &z);
    // Without groups there is no "passengers" child at all, not an empty one. Tests use this as a
    // drop-off, or hang their own passengers below it.
    if (groups.empty()) return z;
    engine::Object& waiting = scene->createObject("passengers", &z);
    for (size_t g = 0; g < groups.size(); ++g) {
        engine::Object& group = scene->createObject(numbered("Bus", g), &waiting);
        for (int i = 0; i < groups[g]; ++i)
            passenger(numbered(group.name() + "Passenger", size_t(i)), group, nullptr,
                      {4.0f, 0.0f, static_cast<float>(i)});
    }
    return z;
}

// The capsule's centre at half its height of 1.7 puts the feet on the object's origin. The
// controller is added last, when the collider, animator and follower are already on the object.
PassengerController& BusRigTest::passenger(const std::string& name, engine::Object& parent,
                                           waypoints::WaypointPath* along, glm::vec3 at) {
    engine::Object& p = scene->createObject(name, &parent);
    p.setTag("passenger");
    p.transform().localPosition = at;
    auto& body = p.addComponent<engine::CapsuleCollider>();
    body.radius = 0.3f;
    body.height = 1.7f;
    body.center = {0, 0.85f, 0};
    animate(p, {"isidle", "iswalk", "issit", "isstand", "salute"});
    auto& follower = p.addComponent<waypoints::SplinePathFollower>();
    follower.path = along;
    follower.speed = 1.5f;
    return p.addComponent<PassengerController>();
}

// The order of the points is the order of the child objects, W0 first, and positions are relative
// to the path object, so a path below the bus rides with it.
waypoints::WaypointPath& BusRigTest::path(const std::string& name, const std::vector<glm::vec3>& points,
                                          engine::Object* parent) {
    engine::Object& o = scene->createObject(name, parent);
    for (size_t i = 0; i < points.size(); ++i)
        scene->createObject(numbered("W", i), &o).transform().localPosition = points[i];
    return o.addComponent<waypoints::WaypointPath>();
}

// Calls the controls directly, so it works whether or not the door button is showing.
void BusRigTest::pressDoor() { controls->BusDoor(); }

bool BusRigTest::logged(const std::string& line) { return loggedCount(line) > 0; }

size_t BusRigTest::loggedCount(const std::string& line) {
    const auto& l = engine::Log::lines();
    // Counts whole lines that are equal, so a longer line containing the text does not match.
    return static_cast<size_t>(std::count(l.begin(), l.end(), line));
}

}  // namespace busrig
