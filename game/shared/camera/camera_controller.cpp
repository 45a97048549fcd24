// CameraController: the view cycle, the door view and its return, and the orbit of a parked bus's view point.
#include "game/shared/camera/camera_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/time.h"
#include "game/shared/camera/camera_view.h"
#include "game/shared/camera/door_view.h"
#include "game/shared/camera/mouse_orbit_improved.h"
#include "packages/splines/chase_camera.h"

namespace {
/// The driver's camera is a camera object of its own, shown in place of the chase camera.
constexpr int kDriverPoint = viewNumber(CameraView::Driver);
}  // namespace

// Fields whose help text starts with "code:" are filled at run time, while smooth and orbitCam
// have to be assigned in the scene. The op names are strings that must stay in step with their
// users: RotateCam passes "RotateCamAround" to invoke.
void CameraController::describe(engine::TypeBuilder<CameraController>& t) {
    t.field("smooth", &CameraController::smooth, "the chase camera that drives the main camera in the chase views");
    t.field("orbitCam", &CameraController::orbitCam, "the orbit camera of the orbit view");
    t.field("camnum", &CameraController::camnum, "code: current view");
    t.field("campositions", &CameraController::campositions, "code: the active bus's \"campos\" holder");
    t.field("camAngle", &CameraController::camAngle, "code: number of views");
    t.field("rotatecam", &CameraController::rotatecam, "code: a parked bus's view point is being orbited");
    t.op("SetDefaultCam", &CameraController::SetDefaultCam);
    t.op("CamBtnClick", &CameraController::CamBtnClick);
    t.op("SetDoorCam", &CameraController::SetDoorCam);
    t.op("ResetCamPosition", &CameraController::ResetCamPosition);
    t.op("RotateCam", &CameraController::RotateCam);
    t.op("RotateCamAround", &CameraController::RotateCamAround);
    t.op("CamPosForPassengers", &CameraController::CamPosForPassengers);
}

void CameraController::validate(engine::SceneCheck& check) const {
    if (!smooth) check.problem("smooth", "empty; expected the main camera's ChaseCamera");
    if (!orbitCam) check.problem("orbitCam", "empty; expected the main camera's MouseOrbitImproved");
}

// Resolves an index against whatever holder campositions refers to now, so the same number gives
// another bus's point once SetDefaultCam or RotateCam has stored a new holder. Callers must handle
// nullptr.
engine::Object* CameraController::view(int index) {
    engine::Object* holder = campositions.get();
    if (!holder) {
        missing("campositions");
        return nullptr;
    }
    // The sign is tested before the cast because a negative int would turn into a huge size_t.
    engine::Object* v = index >= 0 ? holder->child(static_cast<size_t>(index)) : nullptr;
    if (!v)
        engine::sceneError(typeName(), "campositions", object().path(),
                           "the view holder " + holder->path() + " has no child " + std::to_string(index) +
                               " (it has " + std::to_string(holder->childCount()) + "); that view is not shown");
    return v;
}

void CameraController::show(int index, bool on) {
    if (engine::Object* v = view(index)) v->setActive(on);
}

// Switches the chase camera's whole object, not just its component. CamBtnClick disables only the
// component for the orbit view, since the orbit camera needs that object to stay active.
void CameraController::showChaseObject(bool on) {
    if (!smooth) {
        missing("smooth");
        return;
    }
    smooth->object().setActive(on);
}

// If the point or the chase camera is missing, both targets keep their earlier values.
// lookAtTarget stays on the holder that SetDefaultCam gave it.
void CameraController::chaseTo(int index) {
    engine::Object* v = view(index);
    if (!v) return;
    if (!smooth) {
        missing("smooth");
        return;
    }
    smooth->moveToTarget = v;
    smooth->rollTarget = v;
}

engine::Object* CameraController::busHolder(engine::Object& bus) {
    engine::Object* body = bus.child(0);
    engine::Object* car = body ? body->child(0) : nullptr;
    return car ? car->findChild("campos") : nullptr;
}

// The bus must not be null. camnum is left alone, so a change of bus keeps the current view
// number.
void CameraController::SetDefaultCam(engine::Object* bus) {
    engine::Object* holder = busHolder(*bus);
    if (!holder) {
        engine::sceneError(typeName(), "campositions", object().path(),
                           "the bus " + bus->path() +
                               " has no \"campos\" holder under the first child of its first child; the camera "
                               "keeps its views");
        // Leaving before the first assignment keeps the holder, the view count and the targets
        // consistent with each other.
        return;
    }
    campositions = holder;
    camAngle = static_cast<int>(holder->childCount());
    // Too few children are only reported; setup continues with the smaller count.
    if (camAngle < kRequiredViews)
        engine::sceneError(typeName(), "campositions", object().path(),
                           "the view holder " + holder->path() + " has " + std::to_string(camAngle) +
                               " children; at least " + std::to_string(kRequiredViews) +
                               " are needed (the fixed and the door camera are children 1 and 3)");
    engine::Object* first = holder->child(0);
    if (smooth) {
        smooth->lookAtTarget = holder;
        smooth->moveToTarget = first;
        smooth->rollTarget = first;
    } else {
        missing("smooth");
    }
    if (orbitCam)
        orbitCam->target = first;
    else
        missing("orbitCam");
}

// Steps camnum, then switches the cameras to match. With five views the order is 0, 1, 2, 3, 4, 0;
// with four, 3 is followed by 0.
void CameraController::CamBtnClick() {
    int n = camnum;
    camnum = n < camAngle - 1 ? n + 1 : viewNumber(CameraView::Chase);
    // Tests the view being left, whereas the orbit test below looks at the one being entered.
    if (n == viewNumber(CameraView::Chase)) {
        showChaseObject(false);
        show(kDriverPoint, true);
        return;
    }
    // Orbit is entered from view 2, whose own step already turned the chase object on and the
    // driver's camera off, so only the two components swap here. Child 3 is the door camera and is
    // not shown for this view, although the number is the same.
    if (camnum == viewNumber(CameraView::Orbit)) {
        if (smooth)
            smooth->setEnabled(false);
        else
            missing("smooth");
        if (orbitCam)
            orbitCam->setEnabled(true);
        else
            missing("orbitCam");
        return;
    }
    if (smooth)
        smooth->setEnabled(true);
    else
        missing("smooth");
    if (orbitCam)
        orbitCam->setEnabled(false);
    else
        missing("orbitCam");
    // Also undoes the driver view when stepping from 1 to 2.
    showChaseObject(true);
    show(kDriverPoint, false);
    show(kDoorCameraPoint, false);
    chaseTo(camnum);
}

// Leaves camnum untouched, which is how ResetCamPosition knows the view to return to.
void CameraController::SetDoorCam() {
    showChaseObject(false);
    show(kDriverPoint, false);
    show(kDoorCameraPoint, true);
    // Framed from the station where the bus stands; the bus's own door view point serves where there is none.
    engine::Object* door = campositions ? view(kDoorCameraPoint) : nullptr;
    if (!door) return;
    // The pose is saved once per door point, before frameDoorView first moves it. Saving at each
    // stop would record the placement from the previous station instead. Local values keep it
    // relative to the bus.
    if (doorHome_.get() != door) {
        doorHome_ = door;
        doorHomePosition_ = door->transform().localPosition;
        doorHomeRotation_ = door->transform().localRotation;
    }
    // Climbs until the parent is a root object, so the bus is taken to be a direct child of a
    // scene root.
    const engine::Object* bus = door;
    while (bus->parent() && bus->parent()->parent()) bus = bus->parent();
    // frameDoorView returns false without moving the camera when it finds no "Door" or no active
    // "Shelter" within 40 m, so a placement left from an earlier stop has to be undone here.
    if (!frameDoorView(*door, *bus)) {
        door->transform().localPosition = doorHomePosition_;
        door->transform().localRotation = doorHomeRotation_;
    }
}

void CameraController::ResetCamPosition() {
    if (camnum == viewNumber(CameraView::Driver)) {
        showChaseObject(false);
        show(kDoorCameraPoint, false);
        show(kDriverPoint, true);
    } else if (camnum == viewNumber(CameraView::Orbit)) {
        // The orbit view drives the main camera too (its chase component stays off): the camera object must come
        // back on, or the world stays black until the next camera press.
        showChaseObject(true);
        show(kDriverPoint, false);
        show(kDoorCameraPoint, false);
    } else {
        showChaseObject(true);
        show(kDriverPoint, false);
        show(kDoorCameraPoint, false);
        // Covers views 0, 2 and from 4 up, where the chase camera aims at the point numbered
        // camnum.
        chaseTo(camnum);
    }
}

void CameraController::RotateCam(engine::Object* target) {
    showChaseObject(true);
    show(kDriverPoint, false);
    // The parking check hands over the bus itself, whose holder sits on its car object, where SetDefaultCam finds
    // it: a direct child "campos" comes first, then the bus's own holder.
    engine::Object* holder = target->findChild("campos");
    if (!holder) holder = busHolder(*target);
    if (!holder)
        engine::sceneError(typeName(), "campositions", object().path(),
                           "RotateCam: " + target->path() +
                               " has no child \"campos\" and no \"campos\" on its car object; nothing is orbited");
    // A null holder is stored as well; update then finds no point and turns nothing.
    campositions = holder;
    rotatecam = true;
    invoke("RotateCamAround", 0);
}

// Nothing in this class clears the flag again, so the turning lasts as long as the component is
// updated.
void CameraController::RotateCamAround() { orbiting_ = true; }

void CameraController::CamPosForPassengers() {}

void CameraController::update() {
    if (!orbiting_) return;
    engine::Object* holder = campositions.get();
    engine::Object* point = holder ? holder->child(0) : nullptr;
    if (!point) return;
    engine::Transform& tf = point->transform();
    // The pivot is the point's own position, so it turns on the spot. A 0.02 s frame gives 0.7
    // degrees, and a full turn takes about 10.3 s.
    tf.rotateAround(tf.position(), {0, 1, 0}, kOrbitSpeed * engine::Time::deltaTime());
}

BUSLINE_REGISTER(CameraController)
