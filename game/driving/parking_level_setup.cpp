// ParkingLevelSetup: the quota and the final bay handed to the level set-up, the buses' parking checks switched
// on and the parking bar.
#include "game/driving/parking_level_setup.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/driving/checkparking.h"
#include "game/driving/level_manager.h"

// Passes the level's quota and final bay into LevelManager's static fields, then enables the
// buses' parking checks and shows the bar. All of this happens once, in start(), while validate()
// looks for mistakes in the same fields beforehand and changes nothing.
void ParkingLevelSetup::describe(engine::TypeBuilder<ParkingLevelSetup>& t) {
    t.field("passengerQuota", &ParkingLevelSetup::passengerQuota, "walkers to carry before the final bay shows");
    t.field("finalBay", &ParkingLevelSetup::finalBay, "the final bay, hidden until the quota is carried");
    t.field("vehicles", &ParkingLevelSetup::vehicles,
            "holder of the buses whose parking checks are switched on (empty: left as they are)");
    t.field("parkingBar", &ParkingLevelSetup::parkingBar, "the parking bar, shown while the level plays (empty: none)");
}

void ParkingLevelSetup::start() {
    // Both values are static and shared, so a later write by another component replaces them.
    LevelManager::passenger = passengerQuota;
    LevelManager::lastparking = finalBay;
    // Looks at the holder's direct children and enables the check on each one that has it; a child
    // without one is passed over.
    if (engine::Object* buses = vehicles.get())
        for (engine::Object* bus : buses->children())
            if (auto* check = bus->getComponent<checkparking>()) check->setEnabled(true);
    if (parkingBar) parkingBar->setActive(true);
}

void ParkingLevelSetup::validate(engine::SceneCheck& check) const {
    // The order matters: the later tests use finalBay and need it set. One problem is reported at
    // a time.
    if (!finalBay)
        check.problem("finalBay", "empty; expected the level's final parking bay");
    else if (finalBay->activeSelf())
        check.problem("finalBay",
                      finalBay->path() + " is shown from the start; keep it hidden until the quota is carried");
    else if (finalBay->childCount() < 3)
        check.problem("finalBay", finalBay->path() + " needs a child 2: the point the alighting passengers walk to");
    // A quota of 0 is accepted.
    if (passengerQuota < 0) check.problem("passengerQuota", std::to_string(passengerQuota) + "; expected 0 or more");
    if (vehicles) {
        bool any = false;
        // One bus with the check is enough; an empty holder is reported too.
        for (const engine::Object* bus : vehicles->children()) any |= bus->getComponent<checkparking>() != nullptr;
        if (!any)
            check.problem("vehicles", vehicles->path() + " holds no bus with a checkparking; nothing would be parked");
    }
}

BUSLINE_REGISTER(ParkingLevelSetup)
