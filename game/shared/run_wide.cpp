// Every run-wide value and event of the game, reset in one place that joins the engine's runtime; a new one is
// added here with its owner.
#include "game/shared/run_wide.h"

#include "engine/runtime/runtime.h"
#include "game/driving/bus_working.h"
#include "game/driving/checkparking.h"
#include "game/driving/driving_record.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "game/driving/replay_watch.h"
#include "game/driving/vehicle_manager.h"
#include "game/menus/mode_selection.h"
#include "game/shared/constants.h"
#include "game/traffic/check_signals.h"
#include "game/traffic/train_sound_controller.h"

// These are static members, so they outlive the scenes that set them and need an explicit
// assignment to go back. The values here have to agree with the initialisers at their definitions,
// as the two Constants flags do with false, or a reset run would begin differently from a fresh
// process.
void resetRunWideValues() {
    Constants::LevelOver = false;
    Constants::starttime = false;
    GameControl::gameController = nullptr;
    DrivingRecord::current = nullptr;
    LevelManager::LevelNumber = 0;
    LevelManager::passenger = 0;
    LevelManager::lastparking = nullptr;
    BusWorking::passengerSittingCount = 0;
    checkparking::parksucces = false;
    checkparking::passengerloadcount = 0;
    VehicleManager::vNo = 0;
    VehicleManager::vehicleManager = nullptr;
    ModeSelection::FreeMoode = false;
    checkSignals::StopAtSignal = false;
    ReplayWatch::watchRequested = false;
    ReplayWatch::speed = 1;
    ReplayWatch::stopRequested = false;

    // Clearing also drops handlers of components that are still enabled. SoundManager adds its
    // BusDoorEvent handler in onEnable, so it hears the door again only after being enabled anew.
    GameControl::door.clear();
    GameControl::BusDoorEvent.clear();
    GameControl::speedChangeEvent.clear();
    GameControl::junctionControllerEvent.clear();
    TrainSoundController::PauseTrainEvent.clear();
}

// Without this registration the function would still compile, but the runtime's reset would pass
// over the game's values.
BUSLINE_JOIN_RUNTIME(Service::GameValues, nullptr, &resetRunWideValues)
