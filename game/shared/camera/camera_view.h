// The views of the camera button, numbered as CameraController::camnum counts them and as a bus's "campos" holder
// orders its view points (ChasePoint, DriverCamera, HighChasePoint, DoorCamera, then any more chase points). Every
// view the camera button reaches beyond these is a chase view aimed at its own point.
#pragma once

enum class CameraView : int {
    Chase = 0,      ///< the chase camera behind the bus, where every level starts
    Driver = 1,     ///< the driver's fixed camera: point 1 is a camera of its own
    HighChase = 2,  ///< the chase camera from higher up
    Orbit = 3,      ///< the orbit camera round the bus
};

/// The number camnum holds for a view, which is also the index of its view point.
constexpr int viewNumber(CameraView v) { return static_cast<int>(v); }

/// The index of the door camera in a bus's "campos" holder: shown while the bus stands at a stop.
inline constexpr int kDoorCameraPoint = 3;
