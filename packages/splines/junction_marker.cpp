// JunctionMarker: the flag, its event subscription and the checks of the connection.
#include "packages/splines/junction_marker.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/value.h"
#include "packages/splines/events.h"
#include "packages/splines/spline.h"

namespace splines {

namespace {
constexpr float kMaxGap = 1.0f;  // metres: a larger jump between the two roads would be seen as a teleport
}

void JunctionMarker::describe(engine::TypeBuilder<JunctionMarker>& t) {
    t.field("UseJunction", &JunctionMarker::UseJunction, "vehicles reaching this point take the connected spline");
    t.field("connectedSpline", &JunctionMarker::connectedSpline, "the spline this point connects to");
    t.field("entryDistance", &JunctionMarker::entryDistance, "where vehicles enter the connected spline", "m");
    t.op("junctionActivate", &JunctionMarker::junctionActivate);
    // Scenes may set the flag by its own name as well.
    t.op("UseJunction", &JunctionMarker::junctionActivate);
    t.op("Toggle", &JunctionMarker::Toggle);
}

// The handler captures this object, so it must not outlive the enabled state; onDisable removes it
// under the same key, the component itself.
void JunctionMarker::onEnable() {
    junctionEvent().add(*this, [this](bool on) { junctionActivate(on); });
}

void JunctionMarker::onDisable() { junctionEvent().remove(*this); }

// Sets the flag instead of flipping it, so raising the event twice with the same value changes
// nothing the second time.
void JunctionMarker::junctionActivate(bool isActive) { UseJunction = isActive; }

void JunctionMarker::Toggle() { UseJunction = !UseJunction; }

// Looks only at the direct parent. That matches Spline::build, which searches a spline's direct
// children for markers: a marker nested deeper would not enter any junction list.
Spline* JunctionMarker::ownerSpline() const {
    engine::Object* p = object().parent();
    return p ? p->getComponent<Spline>() : nullptr;
}

// A missing parent spline is reported and the checks go on. The two early returns stand where
// later checks would have no branch, or no valid point on it, to measure from.
void JunctionMarker::validate(engine::SceneCheck& check) const {
    Spline* own = ownerSpline();
    if (!own) check.problem("", "a junction marker belongs on a control point: its parent object needs a Spline");
    Spline* branch = connectedSpline.get();
    if (!branch) {
        check.problem("connectedSpline", "no spline to connect to");
        return;
    }
    float len = branch->length();
    // Both ends count as on the spline: on an 80 m branch 0 and 80 pass, while 85 is reported and
    // the gap check is skipped.
    if (entryDistance < 0 || entryDistance > len) {
        check.problem("entryDistance", engine::formatFloat(entryDistance) + " m is off the connected spline \"" +
                                           branch->object().path() + "\", which is " + engine::formatFloat(len) +
                                           " m long");
        return;
    }
    glm::vec3 here = object().transform().position();
    float gap = glm::length(branch->positionAt(entryDistance) - here);
    // A gap of exactly 1 m still passes. At 2.5 m the message also gives the branch's nearest
    // distance to this point, a candidate value for entryDistance.
    if (gap > kMaxGap)
        check.problem("entryDistance", "the connected spline at " + engine::formatFloat(entryDistance) + " m is " +
                                           engine::formatFloat(gap) + " m away from this control point (at most " +
                                           engine::formatFloat(kMaxGap) + " m expected); its nearest point is at " +
                                           engine::formatFloat(branch->nearestDistance(here)) + " m");
}

BUSLINE_REGISTER(JunctionMarker)

}  // namespace splines
