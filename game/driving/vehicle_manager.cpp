// VehicleManager: run-wide bus index and the registered manager.
#include "game/driving/vehicle_manager.h"

#include "engine/core/reflection.h"
#include "engine/physics/rigidbody.h"

int VehicleManager::vNo = 0;
engine::Handle<VehicleManager> VehicleManager::vehicleManager;

void VehicleManager::describe(engine::TypeBuilder<VehicleManager>& t) {
    // After the level manager's creation (the level row it reads), before every start step.
    t.executionOrder(-10);
    t.field("selectedVehicle", &VehicleManager::selectedVehicle, "the active bus");
    t.op("StopVehicle", &VehicleManager::StopVehicle);
}

void VehicleManager::StopVehicle(bool stop) {
    if (!selectedVehicle) return (void)missing("selectedVehicle");
    if (auto* body = selectedVehicle->getComponent<engine::Rigidbody>()) body->isKinematic = stop;
}

BUSLINE_REGISTER(VehicleManager)
