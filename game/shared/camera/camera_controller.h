// CameraController: points the main camera at the active bus and switches between the views the bus carries in
// its "campos" holder: chase views, a fixed camera, the orbit view and the door view used while passengers board.
// It only assigns the chase camera's three targets and switches cameras and their objects on and off.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/value.h"
#include "game/shared/camera/camera_view.h"

namespace splines {
class ChaseCamera;
}
class MouseOrbitImproved;

class CameraController : public engine::Component {
    BUSLINE_COMPONENT(CameraController)
public:
    engine::Handle<splines::ChaseCamera> smooth;  ///< drives the main camera in the chase views
    engine::Handle<MouseOrbitImproved> orbitCam;  ///< drives the main camera in the orbit view
    int camnum = viewNumber(CameraView::Chase);   ///< current view (CameraView)
    engine::ObjectRef campositions;               ///< the "campos" holder of the active bus
    int camAngle = 0;                             ///< number of views (children of campositions)
    bool rotatecam = false;                       ///< a parked bus's camera point is being orbited

    /// Takes the views of a bus: its car object's "campos" holder; the chase and orbit cameras aim at view 0.
    void SetDefaultCam(engine::Object* bus);
    /// Next view: 0 chase, 1 fixed camera, 2 chase, 3 orbit, 4 and later chase, then back to 0.
    void CamBtnClick();
    /// The door view while the bus stands at a station.
    void SetDoorCam();
    /// Back from the door view to the view used before it.
    void ResetCamPosition();
    /// Shows a parked bus from the "campos" holder under `target` and starts turning its view point.
    void RotateCam(engine::Object* target);
    /// From now on, turns view point 0 of campositions about the vertical at 35 degrees per scaled second.
    void RotateCamAround();
    /// Kept for the scene's bindings; does nothing.
    void CamPosForPassengers();

    void update() override;
    void validate(engine::SceneCheck& check) const override;

    /// The least number of views a bus's "campos" holder must have (the driver's and the door camera are
    /// addressed directly).
    static constexpr int kRequiredViews = kDoorCameraPoint + 1;
    /// Degrees per scaled second at which a parked bus's view point turns.
    static constexpr float kOrbitSpeed = 35.0f;

private:
    /// View point `index` of campositions, or nullptr with a scene error naming the bus and the index.
    engine::Object* view(int index);
    void show(int index, bool on);
    void showChaseObject(bool on);
    /// The chase camera's move-to and roll targets := view point `index`.
    void chaseTo(int index);
    /// The bus's "campos" holder: on the first child of its first child (its car object), or null.
    static engine::Object* busHolder(engine::Object& bus);
    bool orbiting_ = false;
    // The door view point as the bus carries it, for stops without a station shelter to frame from.
    engine::ObjectRef doorHome_;
    glm::vec3 doorHomePosition_{0};
    glm::quat doorHomeRotation_{1, 0, 0, 0};
};
