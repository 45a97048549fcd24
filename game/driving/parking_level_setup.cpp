// ParkingLevelSetup: the quota and the final bay handed to the level set-up.
#include "game/driving/parking_level_setup.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "game/driving/level_manager.h"

void ParkingLevelSetup::describe(engine::TypeBuilder<ParkingLevelSetup>& t) {
    t.field("passengerQuota", &ParkingLevelSetup::passengerQuota, "walkers to carry before the final bay shows");
    t.field("finalBay", &ParkingLevelSetup::finalBay, "the final bay, hidden until the quota is carried");
}

void ParkingLevelSetup::start() {
    LevelManager::passenger = passengerQuota;
    LevelManager::lastparking = finalBay;
}

void ParkingLevelSetup::validate(engine::SceneCheck& check) const {
    if (!finalBay) check.problem("finalBay", "empty; expected the level's final parking bay");
    else if (finalBay->activeSelf())
        check.problem("finalBay", finalBay->path() + " is shown from the start; keep it hidden until the quota is carried");
    else if (finalBay->childCount() < 3)
        check.problem("finalBay", finalBay->path() + " needs a child 2: the point the alighting passengers walk to");
    if (passengerQuota < 0) check.problem("passengerQuota", std::to_string(passengerQuota) + "; expected 0 or more");
}

BUSLINE_REGISTER(ParkingLevelSetup)
