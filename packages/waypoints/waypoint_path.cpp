// WaypointPath: points from children.
#include "packages/waypoints/waypoint_path.h"

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

namespace waypoints {

// The path stores no points: each child object is a waypoint, in child order, and its world
// position is read anew on every call. Moving a child therefore shows in the next `points` call,
// not in a list already taken.
void WaypointPath::describe(engine::TypeBuilder<WaypointPath>& t) {
    t.field("closed", &WaypointPath::closed, "after the last point the path goes on to the first");
}

size_t WaypointPath::pointCount() const { return object().childCount(); }

// Where `child` gives null, the path object's own position stands in.
glm::vec3 WaypointPath::point(size_t index) const {
    engine::Object* c = object().child(index);
    return (c ? c : &object())->transform().position();
}

std::vector<glm::vec3> WaypointPath::points() const {
    std::vector<glm::vec3> out;
    for (engine::Object* c : object().children()) out.push_back(c->transform().position());
    return out;
}

void WaypointPath::validate(engine::SceneCheck& check) const {
    // On a closed path with one point, the next waypoint would be the same one again.
    size_t need = closed ? 2 : 1;
    if (pointCount() < need)
        check.problem("children", std::string(closed ? "a closed" : "a") + " waypoint path needs at least " +
                                      std::to_string(need) + " point(s) (child objects), found " +
                                      std::to_string(pointCount()));
}

BUSLINE_REGISTER(WaypointPath)

}  // namespace waypoints
