// BusWorking's station stop: the bus stands still in a "parking" zone, the selected passengers board and sit,
// the doors close and the controls come back; at the drop-off station they walk out, and the level is complete
// once every boarded passenger has left the bus.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/slider.h"
#include "game/driving/bus_working.h"
#include "game/driving/driving_record.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/passenger_controller.h"
#include "game/driving/station_bay.h"
#include "game/driving/vehicle_manager.h"
#include "game/shared/camera/camera_controller.h"
#include "game/shared/sound_manager.h"
#include "game/shared/tags.h"
#include "packages/splines/spline_controller.h"

namespace {
/// How often the stop looks whether everybody who boarded has sat down, scaled s (docs/driving.md, "Timings").
constexpr float kSeatedCheckInterval = 1.0f;
/// From entering the bus to counting as on board ("inbuspassenger"), scaled s (docs/driving.md, "Timings").
constexpr double kBoardingToOnBoard = 1.0;
/// From the last boarder sitting down to the door closing, scaled s (docs/driving.md, "Timings").
constexpr float kDoorCloseDelay = 3.0f;
/// From the last boarder sitting down to the driving controls coming back, scaled s (docs/driving.md, "Timings").
constexpr float kControlsBackDelay = 5.0f;
constexpr int kFewestSelected = 3;
}  // namespace

void BusWorking::stopTest(engine::Object& zone) {
    if (!splineSpeed) return;  // reported at creation
    // Standing still is any speed whose whole part is 0; infinities and NaN never are.
    float s = splineSpeed->speed;
    if (!(s > -station_bay::kStopSpeed && s < station_bay::kStopSpeed)) return;
    zone.setTag(std::string(tags::Untagged));
    if (engine::Object* marker = zone.child(0))
        zone.scene().destroy(*marker);
    else
        engine::sceneError(typeName(), "parking", zone.path(), "a station zone's first child is its stop marker; none");
    parkingobj = &zone;
    CheckParkingCompletion();
    if (controller) {
        controller->currentSpeed = 0;
        if (controller->trainSlider)
            controller->trainSlider->setValue(0);
        else
            engine::sceneError("GameControl", "trainSlider", controller->object().path(),
                               "the reference is empty; the throttle is not set back to 0");
    } else {
        missing("controller");
    }
    GameControl::speedChangeEvent.raise(0);
    if (DrivingRecord* record = DrivingRecord::current.get()) record->stopTaken(station_bay::offCentre(zone, middle()));
    if (sound)
        sound->passengerSounds();
    else
        missing("sound");
}

void BusWorking::CheckParkingCompletion() {
    show(vehicleControls, "vehicleControls", false);
    if (parkingobj)
        if (engine::Object* waiting = parkingobj->findChild("passengers")) stationPassengers = waiting;
    if (camcontrol)
        camcontrol->SetDoorCam();
    else
        missing("camcontrol");
    selectPassengers();
}

engine::Object* BusWorking::groupToServe() {
    // A station with people of its own waiting is a pick-up, however many ride already, so a level may have
    // several; at one without, those on board get off.
    const bool ownGroup = parkingobj && parkingobj->findChild("passengers");
    alighting = !ownGroup && passengers && passengers->childCount() > 0;
    if (alighting) return passengers.get();
    if (!stationPassengers) {
        engine::sceneError(typeName(), "stationPassengers", parkingobj ? parkingobj->path() : object().path(),
                           "the bus is empty and no station so far had a child named \"passengers\"; nobody is "
                           "selected");
        return nullptr;
    }
    engine::Object* group = VehicleManager::vNo >= 0 ? stationPassengers->child(size_t(VehicleManager::vNo)) : nullptr;
    if (!group)
        engine::sceneError(
            typeName(), "stationPassengers", stationPassengers->path(),
            "has no passenger group for bus " + std::to_string(VehicleManager::vNo) + "; nobody is selected");
    return group;
}

void BusWorking::selectPassengers() {
    if (engine::Object* group = groupToServe()) {
        int n = static_cast<int>(group->childCount());
        // The upper end of the draw is left out, so a group of more than three never boards whole.
        rand = n == kFewestSelected ? kFewestSelected : engine::Random::range(kFewestSelected, n);
        // A bus carrying fewer than three (some were still walking when the doors closed) lets all of them off.
        rand = std::min(rand, n);
        for (int i = 0; i < rand; ++i) {
            engine::Object* person = group->child(static_cast<size_t>(i));
            if (auto* p = person->getComponent<PassengerController>())
                p->ActiveNow = true;
            else
                engine::sceneError(typeName(), "passengers", person->path(),
                                   "a passenger without a PassengerController cannot be selected");
        }
    }
    // The door press raises the door flag flipped: set so that it sends this stop's people in, or the riders out.
    if (controller) controller->temp = alighting;
    show(busdoorbtn, "busdoorbtn", true);
}

void BusWorking::OpenDoor(bool temp) {
    engine::Animator* door = doors ? animatorOf(doors.get(), "doors") : nullptr;
    if (!doors) missing("doors");
    if (!temp) {
        if (sound)
            sound->BusDoorOpenSound(false);
        else
            missing("sound");
        if (door) {
            door->SetBool("dooropen", false);
            door->SetBool("doorclose", true);
        }
        return;
    }
    if (door) {
        door->SetBool("doorclose", false);
        door->SetBool("dooropen", true);
    }
    // Passengers on board ride on through a pick-up.
    if (!alighting || !passengers || passengers->childCount() == 0) return;
    // Let everyone out of the holder: they keep their place and no longer ride with the bus.
    passengerInCount = static_cast<int>(passengers->childCount());
    for (int i = 0; i < passengerInCount && passengers->childCount() > 0; ++i)
        passengers->child(0)->setParent(nullptr, true);
}

void BusWorking::board(engine::Object& passenger) {
    if (!passengers) return (void)missing("passengers");
    passenger.setParent(passengers.get(), true);
    passenger.setTag(std::string(tags::Untagged));
    startRoutine(InBusPassengersTag(&passenger));
    ++passengersTotalCount;
    ++passengersBoardedHere;
    if (!checkPassengers) {
        checkPassengers = true;
        invokeRepeating("checkpassengerSitting", kSeatedCheckInterval, kSeatedCheckInterval);
    }
}

engine::Routine BusWorking::InBusPassengersTag(engine::ObjectRef passenger) {
    co_await engine::seconds(kBoardingToOnBoard);
    if (passenger) passenger->setTag(std::string(tags::inbuspassenger));
}

void BusWorking::checkpassengerSitting() {
    if (passengersBoardedHere < 1 || passengersBoardedHere != passengerSittingCount) return;
    passengerSittingCount = 0;
    passengersBoardedHere = 0;
    invoke("BackToControls", kControlsBackDelay);
    checkPassengers = false;
    invoke("DoorClose", kDoorCloseDelay);
    cancelInvoke("checkpassengerSitting");
}

void BusWorking::DoorClose() { GameControl::BusDoorEvent.raise(false); }

void BusWorking::BackToControls() {
    show(vehicleControls, "vehicleControls", true);
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->constraints = {};
    if (controller) {
        controller->BreakButtonPressed();
        controller->BreakButtonReleased();
    } else {
        missing("controller");
    }
    if (camcontrol)
        camcontrol->ResetCamPosition();
    else
        missing("camcontrol");
    show(SpeedUppassengers, "SpeedUppassengers", false);
    engine::Time::setTimeScale(1);
}

void BusWorking::deliver(engine::Object& passenger) {
    passenger.setTag(std::string(tags::Untagged));
    ++inBusPassengersTotalCount;
    // Only a level in which somebody boarded can be completed by delivery.
    if (passengersTotalCount > 0 && inBusPassengersTotalCount == passengersTotalCount) GameComplete();
}

void BusWorking::crossedStation(engine::Object&) {
    failLevel("You Crossed the station without Stoping the train", FailCause::StationPassed);
}

void BusWorking::GameComplete() {
    if (!gamecond) return (void)missing("gamecond");
    gamecond->LevelComplete();
}

void BusWorking::miniMapDelay_Off() { show(MiniMap, "MiniMap", false); }
