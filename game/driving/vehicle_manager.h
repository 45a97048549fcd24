// VehicleManager: the buses of the level scene. Here: the run-wide index of the selected bus and the
// single-instance reference the level's vehicle manager registers.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

class VehicleManager : public engine::Component {
    BUSLINE_COMPONENT(VehicleManager)
public:
    /// Index of the selected bus among the level's buses; set when the vehicle manager starts.
    static int vNo;
    /// The level's vehicle manager, registered when it starts; empty until then or once destroyed.
    static engine::Handle<VehicleManager> vehicleManager;

    engine::ObjectRef selectedVehicle;  ///< the active bus

    /// Makes the active bus's body kinematic (true) or dynamic (false).
    void StopVehicle(bool stop);
};
