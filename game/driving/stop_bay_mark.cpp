// StopBayMark: the bay's colour from where the player's bus is and how fast it goes.
#include "game/driving/stop_bay_mark.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/driving/bus_working.h"
#include "game/driving/station_bay.h"
#include "packages/splines/spline_controller.h"

// Repaints a station's bay to match where the player's bus is and how fast it goes. On each update
// the bus's middle is measured against the parent object's box through station_bay::distance, the
// spline speed is compared with kStopSpeed, and the two flags that result pick one of three
// colours for the MeshRenderer on this object. The flags are computed afresh each time, so nothing
// carries over between frames.
void StopBayMark::describe(engine::TypeBuilder<StopBayMark>& t) {
    t.field("idleColor", &StopBayMark::idleColor, "the bay's paint");
    t.field("tooFastColor", &StopBayMark::tooFastColor, "inside the bay but too fast to stop");
    t.field("readyColor", &StopBayMark::readyColor, "inside the bay and slow enough to stop");
    t.field("inside", &StopBayMark::inside, "code: the bus is inside the bay");
    t.field("ready", &StopBayMark::ready, "code: inside and slow enough to stop");
}

void StopBayMark::update() {
    const engine::Object* zone = object().parent();
    const BusWorking* bus = BusWorking::player();
    // Comparing with exactly 0 works because distance clamps to zero inside the box, while a zone
    // without a box gives -1 and so counts as outside.
    inside = zone && bus && station_bay::distance(*zone, bus->middle()) == 0.0f;
    // Without a speed to read, the limit itself stands in; the strict comparisons below then leave
    // ready false. A speed of 0.9 or -0.9 is ready, 1.0 is not.
    const float speed = inside && bus->splineSpeed ? bus->splineSpeed->speed : station_bay::kStopSpeed;
    ready = inside && speed > -station_bay::kStopSpeed && speed < station_bay::kStopSpeed;
    if (auto* paint = object().getComponent<engine::MeshRenderer>())
        paint->color = ready ? readyColor : inside ? tooFastColor : idleColor;
}

void StopBayMark::validate(engine::SceneCheck& check) const {
    if (!object().getComponent<engine::MeshRenderer>())
        check.problem("", "needs a MeshRenderer on the same object (the bay's paint)");
    if (!object().parent() || !object().parent()->getComponent<engine::BoxCollider>())
        check.problem("", "must sit below a station zone with a BoxCollider (the bay it paints)");
}

BUSLINE_REGISTER(StopBayMark)
