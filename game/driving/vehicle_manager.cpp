// VehicleManager: the spawn sequence (creation: which bus and where; start: activation and hand-over), the bus
// contract each child must keep, and the two operations for scene events.
#include "game/driving/vehicle_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/saved_keys.h"
#include "game/shared/single_instance.h"
#include "game/shared/tags.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"

// Puts the player's chosen bus into the level and hands it over to the camera and the controls.
// The work is split in two: awake resolves the saved index to a child object and writes the
// level's spline and start position into its TrainController, then start activates that bus
// through takeBus. The placement therefore stands before the bus becomes active. selectedVehicle
// and vehiclenum carry the choice between the steps, and NextVehicle changes both together before
// it goes through takeBus again.
int VehicleManager::vNo = 0;
engine::Handle<VehicleManager> VehicleManager::vehicleManager;

void VehicleManager::describe(engine::TypeBuilder<VehicleManager>& t) {
    // After the level manager's creation (the level row it reads), before every start step.
    t.executionOrder(-10);
    t.field("levelmanager", &VehicleManager::levelmanager, "the object that carries the LevelManager");
    t.field("campos", &VehicleManager::campos, "camera rig");
    t.field("selectedVehicle", &VehicleManager::selectedVehicle, "code: the active bus");
    t.field("controls", &VehicleManager::controls, "drive controls");
    t.field("vehiclenum", &VehicleManager::vehiclenum, "code: index of the active bus");
    t.op("StopVehicle", &VehicleManager::StopVehicle);
    t.op("NextVehicle", &VehicleManager::NextVehicle);
}

void VehicleManager::validate(engine::SceneCheck& check) const {
    if (!levelmanager || !levelmanager->getComponent<LevelManager>())
        check.problem("levelmanager", "expected the object that carries the LevelManager");
    if (!campos) check.problem("campos", "empty; expected the scene's CameraController");
    if (!controls) check.problem("controls", "empty; expected the scene's GameControl");
    if (object().childCount() == 0) check.problem("children", "no bus; every playable bus is a child of this object");
    // The checks follow the path the bus layout is built on: TrainController and "Audio" on or
    // right below the root, then first child, its first child as the front car, and "campos" below
    // that car.
    for (engine::Object* bus : object().children()) {
        auto bad = [&](const std::string& what) { check.problem("children", "bus " + bus->path() + ": " + what); };
        if (!bus->getComponent<splines::TrainController>()) bad("no TrainController on its root");
        if (!bus->findChild("Audio")) bad("no child named \"Audio\"");
        engine::Object* car = bus->child(0) ? bus->child(0)->child(0) : nullptr;
        if (!car || !car->getComponent<splines::SplineController>()) {
            bad("the first child of its first child needs a SplineController (the bus's first car)");
            // Without the front car there is nothing to search for "campos", so the remaining
            // checks of this bus are skipped and the next bus is still examined.
            continue;
        }
        engine::Object* views = car->findChild("campos");
        if (!views)
            bad("no \"campos\" holder under the first child of its first child");
        else if (views->childCount() < CameraController::kRequiredViews)
            bad("\"campos\" has " + std::to_string(views->childCount()) + " children; at least " +
                std::to_string(CameraController::kRequiredViews) + " camera views are needed");
    }
}

// Each early return leaves the bus selected but not placed; start still activates it, since it
// only asks for selectedVehicle.
void VehicleManager::awake() {
    vehiclenum = engine::Prefs::getInt(keys::vehicle);
    int buses = static_cast<int>(object().childCount());
    // With five buses the valid values are 0 to 4, so a saved 5 or -1 falls back to bus 0. The
    // saved preference itself is not rewritten, and the error returns at each level start until
    // another value is saved.
    if (vehiclenum < 0 || vehiclenum >= buses) {
        engine::Log::error(object().path() + " VehicleManager: \"vehicle\" holds " + std::to_string(vehiclenum) +
                           ", which names no bus (0 to " + std::to_string(buses - 1) + "); bus 0 is driven");
        vehiclenum = 0;
    }
    // Known from here on: the stations that the level manager's start step switches on show the passenger group
    // of this bus when they are created, before this component's own start step.
    vNo = vehiclenum;
    selectedVehicle = object().child(static_cast<size_t>(vehiclenum));
    if (!selectedVehicle) return;
    auto* train = selectedVehicle->getComponent<splines::TrainController>();
    auto* levels = levelmanager ? levelmanager->getComponent<LevelManager>() : nullptr;
    if (!levels) {
        missing("levelmanager");
        return;
    }
    if (!train) {
        engine::sceneError(typeName(), "selectedVehicle", object().path(),
                           "the bus " + selectedVehicle->path() + " has no TrainController; it cannot be placed");
        return;
    }
    // currentLevelInfo must be filled in by now, which is why describe orders this component after
    // the level manager.
    train->spline = levels->currentLevelInfo.spline;
    train->startPosition = levels->currentLevelInfo.position;
}

void VehicleManager::start() {
    // Registered before the bus is looked at, so the static handle is set even in a level where no
    // bus could be selected.
    vehicleManager = this;
    vNo = vehiclenum;
    engine::Object* bus = selectedVehicle.get();
    if (!bus) {
        missing("selectedVehicle");
        return;
    }
    takeBus(*bus);
    // Only the "Audio" child is switched off; the rest of the bus stays active. This runs once at
    // the start, so a bus taken later by NextVehicle does not pass through here.
    if (keys::switchedOff(keys::sounds)) {
        if (engine::Object* audio = bus->findChild("Audio"))
            audio->setActive(false);
        else
            engine::sceneError(typeName(), "selectedVehicle", object().path(),
                               "the bus " + bus->path() + " has no child \"Audio\" to silence");
    }
}

// The bus is active and tagged before the camera rig and the controls receive it. A missing camera
// rig is reported but does not keep the controls from being handed over, and the bus is active
// either way.
void VehicleManager::takeBus(engine::Object& bus) {
    bus.setActive(true);
    bus.setTag(std::string(tags::Player));
    if (campos)
        campos->SetDefaultCam(&bus);
    else
        missing("campos");
    if (controls)
        controls->setDefaultControls(&bus);
    else
        missing("controls");
}

void VehicleManager::onDisable() { destroyRegistered(vehicleManager); }

// Needs a Rigidbody on the root of the bus. validate does not ask for one, so its absence is first
// reported here, when the operation is called.
void VehicleManager::StopVehicle(bool stop) {
    engine::Object* bus = selectedVehicle.get();
    auto* body = bus ? bus->getComponent<engine::Rigidbody>() : nullptr;
    if (!body) {
        engine::sceneError(typeName(), "selectedVehicle", object().path(),
                           bus ? "the bus " + bus->path() + " has no Rigidbody to stop" : "no active bus to stop");
        return;
    }
    body->isKinematic = stop;
}

void VehicleManager::NextVehicle() {
    int buses = static_cast<int>(object().childCount());
    // Leaving early keeps the dereference of selectedVehicle below valid: with at least one child
    // the index computed next names an existing bus.
    if (buses == 0) return;
    // With three buses the index runs 0, 1, 2 and back to 0. vNo is not changed along with it and
    // keeps the index from the level's start.
    vehiclenum = vehiclenum + 1 < buses ? vehiclenum + 1 : 0;
    selectedVehicle = object().child(static_cast<size_t>(vehiclenum));
    takeBus(*selectedVehicle);
}

BUSLINE_REGISTER(VehicleManager)
