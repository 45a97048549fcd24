// CameraController: door view on and off.
#include "game/shared/camera/camera_controller.h"

#include "engine/core/reflection.h"

void CameraController::describe(engine::TypeBuilder<CameraController>& t) {
    t.field("doorView", &CameraController::doorView, "the camera looks at the bus door");
    t.op("SetDoorCam", &CameraController::SetDoorCam);
    t.op("ResetCamPosition", &CameraController::ResetCamPosition);
}

void CameraController::SetDoorCam() { doorView = true; }
void CameraController::ResetCamPosition() { doorView = false; }

BUSLINE_REGISTER(CameraController)
