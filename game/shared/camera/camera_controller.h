// CameraController: the camera rig of the level. Here: the door view at a station and the way back.
#pragma once
#include "engine/core/component.h"

class CameraController : public engine::Component {
    BUSLINE_COMPONENT(CameraController)
public:
    bool doorView = false;  ///< the camera looks at the bus door

    /// Switches to the door view.
    void SetDoorCam();
    /// Back to the driving view.
    void ResetCamPosition();
};
