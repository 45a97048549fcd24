// VehicleManager: every playable bus waits inactive under this object, in showroom order. At the level's start
// it puts the bus named by the saved "vehicle" on the level's spline at the level's start position, activates
// it, tags it "Player" and hands it to the camera rig and the drive controls.
#pragma once
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"

class CameraController;
class GameControl;

class VehicleManager : public engine::Component {
    BUSLINE_COMPONENT(VehicleManager)
public:
    /// Index of the selected bus among the level's buses; set at the vehicle manager's creation and start.
    static int vNo;
    /// The level's vehicle manager, registered when it starts; empty until then or once destroyed.
    static engine::Handle<VehicleManager> vehicleManager;

    engine::ObjectRef levelmanager;  ///< the object that carries the LevelManager
    engine::Handle<CameraController> campos;
    engine::ObjectRef selectedVehicle;  ///< the active bus
    engine::Handle<GameControl> controls;
    int vehiclenum = 0;  ///< index of the active bus

    void awake() override;
    void start() override;
    void onDisable() override;
    void validate(engine::SceneCheck& check) const override;

    /// true: physics no longer moves the active bus (kinematic); false: physics moves it again.
    void StopVehicle(bool stop);
    /// Hands camera and controls to the next bus (0 after the last); the previous bus stays where it is.
    void NextVehicle();

private:
    /// Activates a bus, tags it "Player" and gives it to the camera rig and the controls.
    void takeBus(engine::Object& bus);
};
