// BusWorking: fields, creation step, door subscription and the contact dispatch tables.
#include "game/driving/bus_working.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/timeer_script.h"
#include "game/driving/vehicle_manager.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/sound_manager.h"
#include "game/shared/tags.h"
#include "packages/splines/spline_controller.h"

// Finds the bus's own parts at creation, listens for the door event while enabled, and turns
// physics contacts into reactions. A trigger contact goes from its callback to dispatch, which
// compares the other object's tag with the enter, stay or exit table and calls the matching member
// functions; solid collisions bypass the tables. The sitting count is static and so shared between
// buses, which is why both awake and start put it back to zero.
int BusWorking::passengerSittingCount = 0;

namespace {
// Where the creation step finds its parts, below the bus root.
constexpr const char* kHolderName = "passengers";

// Each level is tested before the next is read, so a root without children yields nullptr. awake
// and validate share this lookup, so the scene check looks exactly where the creation step does.
engine::Object* splineCarOf(const engine::Object& root) {
    engine::Object* first = root.child(0);
    return first ? first->child(0) : nullptr;
}
// Goes from the root to child 1, its child 0, then searches by name. The first two steps count by
// index, so reordering the children breaks the lookup.
engine::Object* holderOf(const engine::Object& root) {
    engine::Object* second = root.child(1);
    engine::Object* inner = second ? second->child(0) : nullptr;
    return inner ? inner->findChild(kHolderName) : nullptr;
}
}  // namespace

// Ties each member to the string it is known by. Values given to passengers or splineSpeed in the
// scene do not last, since awake overwrites both.
void BusWorking::describe(engine::TypeBuilder<BusWorking>& t) {
    t.field("camcontrol", &BusWorking::camcontrol, "camera rig: door view at a stop");
    t.field("doors", &BusWorking::doors, "the doors, with an animator (dooropen, doorclose)");
    t.field("passengers", &BusWorking::passengers, "code: holder of the boarded passengers");
    t.field("parkingobj", &BusWorking::parkingobj, "code: station zone of the current stop");
    t.field("stationPassengers", &BusWorking::stationPassengers, "code: that zone's child \"passengers\"");
    t.field("vehicleControls", &BusWorking::vehicleControls, "root of the on-screen driving controls");
    t.field("busdoorbtn", &BusWorking::busdoorbtn, "the door button");
    t.field("passengersTotalCount", &BusWorking::passengersTotalCount, "passengers that boarded in this level");
    t.field("inBusPassengersTotalCount", &BusWorking::inBusPassengersTotalCount, "passengers that got off");
    t.field("rand", &BusWorking::rand, "passengers selected at the current stop");
    t.field("gamecond", &BusWorking::gamecond, "level end: fail and complete");
    t.field("TurnArround", &BusWorking::TurnArround, "the wrong-way indicator");
    t.field("controller", &BusWorking::controller, "drive controls");
    t.field("fuelBars", &BusWorking::fuelBars, "fuel panel, with an animator (open)");
    t.field("time", &BusWorking::time, "timer and fuel: refills at the pump");
    t.field("SpeedUppassengers", &BusWorking::SpeedUppassengers, "fast-forward button");
    t.field("MiniMap", &BusWorking::MiniMap, "the minimap");
    t.field("sound", &BusWorking::sound, "sound board");
    t.field("rainEffect", &BusWorking::rainEffect, "the rain effect");
    t.field("directionalLight", &BusWorking::directionalLight, "the sun, with an animator (islight, isdim)");
    t.field("warningText", &BusWorking::warningText, "warning banner; its object's first child is a marker");
    t.field("splineSpeed", &BusWorking::splineSpeed, "code: the spline car whose speed decides a stop");
    t.field("failedReason", &BusWorking::failedReason, "reason line of the fail dialog");
    t.field("passengerInCount", &BusWorking::passengerInCount, "passengers let out at the last door opening");
    t.field("checkPassengers", &BusWorking::checkPassengers, "the seated check is running");
    t.field("passengersBoardedHere", &BusWorking::passengersBoardedHere,
            "code: passengers that entered since the last completed boarding");
    t.field("alighting", &BusWorking::alighting, "code: the current stop lets the passengers on board off");
    t.op("WarningDisable", &BusWorking::WarningDisable);
    t.op("SetFuelBar", &BusWorking::SetFuelBar);
    t.op("CheckParkingCompletion", &BusWorking::CheckParkingCompletion);
    t.op("selectPassengers", &BusWorking::selectPassengers);
    t.op("OpenDoor", &BusWorking::OpenDoor);
    t.op("checkpassengerSitting", &BusWorking::checkpassengerSitting);
    t.op("DoorClose", &BusWorking::DoorClose);
    t.op("BackToControls", &BusWorking::BackToControls);
    t.op("GameComplete", &BusWorking::GameComplete);
    t.op("miniMapDelay_Off", &BusWorking::miniMapDelay_Off);
}

// A part that is not found is reported and left null rather than stopping the bus, so code that
// uses splineSpeed or passengers has to allow for null.
void BusWorking::awake() {
    passengersTotalCount = 0;
    passengerSittingCount = 0;
    engine::Object& root = object();
    engine::Object* car = splineCarOf(root);
    splineSpeed = car ? car->getComponent<splines::SplineController>() : nullptr;
    if (!splineSpeed)
        engine::sceneError(typeName(), "splineSpeed", root.path(),
                           "the bus root's first child's first child carries no SplineController; stops are never "
                           "accepted");
    passengers = holderOf(root);
    if (!passengers)
        engine::sceneError(typeName(), "passengers", root.path(),
                           "the bus root's second child's first child has no child named \"passengers\"; nobody "
                           "can board");
}

void BusWorking::start() { passengerSittingCount = 0; }

// Besides the time before a choice is made, the result is also nullptr when the selected vehicle
// carries no BusWorking, so callers must test it.
BusWorking* BusWorking::player() {
    const VehicleManager* manager = VehicleManager::vehicleManager.get();
    return manager && manager->selectedVehicle ? manager->selectedVehicle->getComponent<BusWorking>() : nullptr;
}

// The box centre is in local space and transformPoint takes it to the world: centre (0, 1, -4)
// under an unrotated, unscaled root at (10, 0, 20) gives (10, 1, 16). Without a box the result is
// the root's own position.
glm::vec3 BusWorking::middle() const {
    const auto* box = object().getComponent<engine::BoxCollider>();
    const glm::vec3 centre = box ? box->center : glm::vec3(0.0f);
    return object().transform().transformPoint(centre);
}

void BusWorking::validate(engine::SceneCheck& check) const {
    const engine::Object& root = object();
    engine::Object* car = splineCarOf(root);
    if (!car || !car->getComponent<splines::SplineController>())
        check.problem("splineSpeed", "expected a SplineController on the first child of the root's first child");
    if (!holderOf(root))
        check.problem("passengers",
                      "expected a child named \"passengers\" under the first child of the root's "
                      "second child");
}

void BusWorking::onEnable() {
    // The lambda holds a raw this, so the subscription must not outlive the component; onDisable
    // removes it under the same key, *this.
    GameControl::BusDoorEvent.add(*this, [this](bool open) { OpenDoor(open); });
}

void BusWorking::onDisable() { GameControl::BusDoorEvent.remove(*this); }

// The order of each table is the order in which one contact is tested: a reaction that untags the zone keeps the
// rows after it from matching.
const BusWorking::TagReaction BusWorking::enterTable[] = {
    {tags::passenger, &BusWorking::board},
    {tags::pumpparking, &BusWorking::fuelPump},
    {tags::checkdirection, &BusWorking::checkDirection},
    {tags::water, &BusWorking::water},
    {tags::rain, &BusWorking::rainBegins},
    {tags::checkpost, &BusWorking::openBarrier},
    {tags::checkpostarmy, &BusWorking::guardSalutes},
    {tags::speedwarning, &BusWorking::speedWarning},
    {tags::stopwarning, &BusWorking::stopWarning},
    {tags::over, &BusWorking::hitTrain},
    {tags::activetrain, &BusWorking::startTrain},
    {tags::signal, &BusWorking::signalAhead},
};
// A bus comes to rest some time after it crosses the zone's edge, so the stop is tested on every
// stay contact and not once on entry.
const BusWorking::TagReaction BusWorking::stayTable[] = {
    {tags::parking, &BusWorking::stopTest},
};
// A passenger counts as delivered only under the tag "inbuspassenger", not under the "passenger"
// tag it boards with, so the same person matches different rows on the way in and on the way out.
const BusWorking::TagReaction BusWorking::exitTable[] = {
    {tags::parking, &BusWorking::crossedStation}, {tags::rain, &BusWorking::rainEnds},
    {tags::checkpost, &BusWorking::closeBarrier}, {tags::checkpostarmy, &BusWorking::leaveArmyPost},
    {tags::inbuspassenger, &BusWorking::deliver},
};

// A reaction may destroy the zone or the bus itself, so both are held through handles and tested
// again before each row. The loop does not stop at a match: a zone that a reaction retags to the
// tag of a later row also gets that row's reaction within the same contact.
void BusWorking::dispatch(std::span<const TagReaction> table, engine::Object& other) {
    engine::ObjectRef ref = &other;
    engine::Handle<BusWorking> self = this;
    for (const TagReaction& row : table) {
        if (!ref || !self) return;
        if (ref->compareTag(row.tag)) (this->*row.react)(*ref);
    }
}

void BusWorking::onTriggerEnter(engine::Collider& other) { dispatch(enterTable, other.object()); }
void BusWorking::onTriggerStay(engine::Collider& other) { dispatch(stayTable, other.object()); }
void BusWorking::onTriggerExit(engine::Collider& other) { dispatch(exitTable, other.object()); }

void BusWorking::onCollisionEnter(const engine::Collision& collision) {
    // The other object can be null here, so it is tested before its tag is read. Solids with other
    // tags are ignored.
    engine::Object* person = collision.object.get();
    if (person && person->compareTag(tags::armedperson)) hitArmedPerson(*person);
}

// The report tells two failures apart: an object without an Animator is named by its own path, a
// missing object by the path of the bus. Callers get nullptr in both cases and must skip the
// animation.
engine::Animator* BusWorking::animatorOf(engine::Object* o, std::string_view what) const {
    engine::Animator* a = o ? o->getComponent<engine::Animator>() : nullptr;
    if (!a)
        engine::sceneError(typeName(), what, o ? o->path() : object().path(),
                           o ? "expected an Animator on this object; the animation is skipped"
                             : "the object is missing; the animation is skipped");
    return a;
}

void BusWorking::show(const engine::ObjectRef& o, std::string_view field, bool on) const {
    // The field name serves only the report, so it should match the member passed in. The cast
    // drops the result of missing so that a void function can return on the same line.
    if (!o) return (void)missing(field);
    o->setActive(on);
}

BUSLINE_REGISTER(BusWorking)
