// VehicleManager: run-wide bus index and the registered manager.
#include "game/driving/vehicle_manager.h"

#include "engine/core/reflection.h"

int VehicleManager::vNo = 0;
engine::Handle<VehicleManager> VehicleManager::vehicleManager;

void VehicleManager::describe(engine::TypeBuilder<VehicleManager>& t) {
    // After the level manager's creation (the level row it reads), before every start step.
    t.executionOrder(-10);
}

BUSLINE_REGISTER(VehicleManager)
