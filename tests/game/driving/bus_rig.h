// A level built in code around one bus: the bus with its spline car, body and passenger holder, the drive
// controls, level end, timer, camera, sound board and HUD objects BusWorking talks to, plus builders for zones,
// stations and passengers. Contacts can be sent by hand (touch / stay / leave) or come from real physics.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/driving/bus_working.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/passenger_controller.h"
#include "game/driving/timeer_script.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/sound_manager.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"
#include "packages/waypoints/spline_path_follower.h"
#include "packages/waypoints/waypoint_path.h"
#include "support/engine_test.h"

namespace busrig {

/// An animator controller with these bool parameters and one state of `length` seconds.
std::shared_ptr<const engine::AnimatorController> controller(const std::vector<std::string>& parameters,
                                                             float length = 1.0f);
/// Adds an animator running such a controller.
engine::Animator& animate(engine::Object& o, const std::vector<std::string>& parameters, float length = 1.0f);

struct BusRigTest : testsupport::EngineTest {
    static constexpr float kDt = 1.0f / 50.0f;  // one fixed step per frame

    engine::Scene* scene = nullptr;
    engine::Object* busRoot = nullptr;
    BusWorking* bus = nullptr;
    splines::SplineController* car = nullptr;
    engine::Object* holder = nullptr;
    GameCompleteScript* levelEnd = nullptr;
    GameControl* controls = nullptr;
    engine::ui::Slider* throttle = nullptr;
    TimeerScript* timer = nullptr;
    CameraController* camera = nullptr;
    SoundManager* board = nullptr;
    engine::AudioSource* effects = nullptr;
    engine::Animator* doors = nullptr;
    engine::Animator* fuelPanel = nullptr;
    engine::Animator* sun = nullptr;
    engine::ui::Text* banner = nullptr;
    engine::Object* bannerMarker = nullptr;
    engine::ui::Text* reason = nullptr;
    engine::Object* drivingControls = nullptr;
    engine::Object* doorButton = nullptr;
    engine::Object* fastForward = nullptr;
    engine::Object* wrongWay = nullptr;
    engine::Object* rain = nullptr;
    engine::Object* miniMap = nullptr;

    /// Builds the level; with physics the bus gets a body and a trigger of `triggerSize` (m) round its cabin;
    /// with a road the bus drives a straight spline of that length along +Z, its head starting 10 m along.
    void build(bool physics = false, glm::vec3 triggerSize = {2.5f, 3.0f, 10.0f}, float road = 0);
    splines::TrainController* train = nullptr;
    /// Runs frames for about `s` scaled seconds at time scale 1.
    void seconds(float s);
    void frames(int n);

    /// An object with a trigger box, tagged, at a place.
    engine::Object& zone(const std::string& name, const std::string& tag, glm::vec3 at = {}, glm::vec3 size = {4, 4, 4},
                         engine::Object* parent = nullptr);
    /// The zone's collider, to send contacts by hand.
    static engine::Collider& collider(engine::Object& o);
    void touch(engine::Object& o) { bus->onTriggerEnter(collider(o)); }
    void stay(engine::Object& o) { bus->onTriggerStay(collider(o)); }
    void leave(engine::Object& o) { bus->onTriggerExit(collider(o)); }

    /// A station zone tagged "parking" with its stop marker and, when `groups` is not empty, a child
    /// "passengers" holding one group per bus with that many passengers each.
    engine::Object& station(const std::string& name, const std::vector<int>& groups, glm::vec3 at = {});
    /// A passenger tagged "passenger" with a collider, a path follower on `path` (may be null) and an animator.
    PassengerController& passenger(const std::string& name, engine::Object& parent, waypoints::WaypointPath* path,
                                   glm::vec3 at = {});
    /// A waypoint path through these points.
    waypoints::WaypointPath& path(const std::string& name, const std::vector<glm::vec3>& points,
                                  engine::Object* parent = nullptr);
    /// The player presses the door button.
    void pressDoor();

    /// Whether the game's log has this exact line.
    static bool logged(const std::string& line);
    static size_t loggedCount(const std::string& line);
    /// The camera rig shows the door view (view 3 of the bus's views).
    bool doorView() const { return camera->campositions->child(3)->activeSelf(); }
};

}  // namespace busrig
