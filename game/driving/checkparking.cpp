// checkparking: fields, the start reset and the contacts with bay corners, traffic and train parts.
#include "game/driving/checkparking.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/ui/image.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/tags.h"
#include "packages/waypoints/nav_agent.h"
#include "packages/waypoints/path_follower.h"

// Keeps track of what touches the vehicle in levels built from parking bays. Staying in a corner
// trigger raises that corner's flag and records the bay, while leaving one lowers the flag and
// throws away the parking progress. Traffic cars are stopped on entry and given their speed back
// on exit, and hitting a train part fails the level. The two statics are shared beyond this
// object: each walker that pays raises passengerloadcount, so start must reset them for every
// level.
bool checkparking::parksucces = false;
int checkparking::passengerloadcount = 0;

namespace {
constexpr const char* kTrainPartTag = "over";
}  // namespace

void checkparking::describe(engine::TypeBuilder<checkparking>& t) {
    t.field("park1", &checkparking::park1, "code: corner 1 touches the vehicle");
    t.field("park2", &checkparking::park2, "code: corner 2 touches the vehicle");
    t.field("park3", &checkparking::park3, "code: corner 3 touches the vehicle");
    t.field("park4", &checkparking::park4, "code: corner 4 touches the vehicle");
    t.field("traficspeed", &checkparking::traficspeed, "code: speed of the last traffic car held", "m/s");
    t.field("parkingbar", &checkparking::parkingbar, "the parking bar's Image; its fill shows the progress");
    t.field("controls", &checkparking::controls, "root of the on-screen driving controls");
    t.field("parkingcomplete", &checkparking::parkingcomplete, "code: all four corners touch; the bar fills");
    t.field("parkingobj", &checkparking::parkingobj, "code: the bay being taken");
    t.field("gamecond", &checkparking::gamecond, "the level end: receives LevelFail and LevelComplete");
    t.field("passenger", &checkparking::passenger, "code: the bay's walkers");
    t.field("done", &checkparking::done, "code: the current four-corner contact is counted");
    t.field("campos", &checkparking::campos, "the camera rig");
    t.field("passengerloaded", &checkparking::passengerloaded, "code: the quota is carried");
    t.field("done1", &checkparking::done1, "code: the controls come back when the success clears");
    t.field("controllers", &checkparking::controllers, "the drive controls (brake lights)");
    t.field("count", &checkparking::count, "code: index of the next walker");
}

// Static values outlive the component, so without this reset a replayed level would begin with the
// walkers and the success flag of the last run.
void checkparking::start() {
    passengerloaded = false;
    passengerloadcount = 0;
    parksucces = false;
}

// Returns a pointer into this object, so the stay and exit handlers can write the flag through the
// same lookup. The tag "park3" matches at i = 2 and gives park3; "park5" matches nothing and gives
// nullptr.
bool* checkparking::corner(const std::string& tag) {
    bool* flags[] = {&park1, &park2, &park3, &park4};
    for (int i = 0; i < 4; ++i)
        if (tag == "park" + std::to_string(i + 1)) return flags[i];
    return nullptr;
}

void checkparking::onCollisionEnter(const engine::Collision& c) {
    // The object is tested for null before its tag is read; a crash into anything but a train part
    // has no effect here.
    if (!c.object || !c.object->compareTag(kTrainPartTag)) return;
    if (gamecond)
        gamecond->failBecause(FailCause::Parking);
    else
        missing("gamecond");
}

void checkparking::onTriggerEnter(engine::Collider& other) {
    engine::Object& car = other.object();
    if (!car.compareTag(tags::trafic)) return;
    auto* agent = car.getComponent<waypoints::NavAgent>();
    auto* follower = car.getComponent<waypoints::PathFollower>();
    // Both parts are needed, since the speed is read from the agent but set on the follower. A car
    // that lacks either drives on.
    if (!agent || !follower) {
        engine::sceneError(typeName(), "", car.path(),
                           "a \"trafic\" car needs a NavAgent and a waypoint path follower; it is not held");
        return;
    }
    // Saved before the car is stopped, so that the exit handler has a driving speed to restore: a
    // car at 8 m/s stores 8, stands at 0 inside the volume and gets 8 again on leaving.
    traficspeed = agent->speed;
    follower->SetSpeed(0);
}

void checkparking::onTriggerStay(engine::Collider& other) {
    engine::Object& mark = other.object();
    bool* flag = corner(mark.tag());
    // Anything that is not a corner, such as a held traffic car, ends here and leaves parkingobj
    // alone.
    if (!flag) return;
    *flag = true;
    // Climbs from the corner to its holder and on to the bay, so an extra or missing level in the
    // scene would pick the wrong object or none.
    engine::Object* holder = mark.parent();
    engine::Object* bay = holder ? holder->parent() : nullptr;
    if (!bay)
        engine::sceneError(typeName(), "parkingobj", mark.path(),
                           "a bay corner sits two levels below its bay (corner, holder, bay); this one has no bay");
    // Assigned even when no bay was found, so parkingobj is then empty although the corner flag is
    // already set.
    parkingobj = bay;
}

void checkparking::onTriggerExit(engine::Collider& other) {
    engine::Object& left = other.object();
    if (left.compareTag(tags::trafic)) {
        if (auto* follower = left.getComponent<waypoints::PathFollower>()) follower->SetSpeed(traficspeed);
        // A traffic car is never a corner, so its exit must not reach the reset below.
        return;
    }
    bool* flag = corner(left.tag());
    if (!flag) return;
    *flag = false;
    // Losing one corner is enough to restart the parking: a bar at 0.4 after 8 frames of 0.05
    // drops to 0. The other three flags stay as they are, and clearing done lets the next full
    // contact count again.
    done = false;
    parkingcomplete = false;
    if (parkingbar) parkingbar->setFillAmount(0);
}

void checkparking::validate(engine::SceneCheck& check) const {
    // The empty case comes first because the fill can only be read from a bar that exists.
    if (!parkingbar)
        check.problem("parkingbar", "empty; expected the parking bar's Image");
    else if (parkingbar->fillAmount() != 0)
        check.problem("parkingbar",
                      parkingbar->object().path() + " starts filled to " +
                          engine::formatFloat(parkingbar->fillAmount()) +
                          "; a parking bar starts empty (fillAmount 0), or the first bay is taken at once");
    if (!controls) check.problem("controls", "empty; expected the root of the driving controls");
    if (!gamecond) check.problem("gamecond", "empty; expected the level's GameCompleteScript");
    if (!campos) check.problem("campos", "empty; expected the level's CameraController");
    if (!controllers) check.problem("controllers", "empty; expected the level's GameControl");
    // This child belongs to the vehicle and is spelled with a capital P; the walkers of a bay sit
    // under the bay's own child "passenger".
    if (!object().findChild("Passenger"))
        check.problem("", "needs a child named \"Passenger\" holding the passengers shown at the final bay");
}

BUSLINE_REGISTER(checkparking)
