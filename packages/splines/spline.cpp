// Spline: control points from children, curve cache, junction list, scene checks.
#include "packages/splines/spline.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "packages/splines/junction_marker.h"

namespace splines {

void Spline::describe(engine::TypeBuilder<Spline>& t) {
    t.field("closed", &Spline::closed, "the last control point joins the first");
    t.op("Rebuild", &Spline::Rebuild);
}

void Spline::awake() { Rebuild(); }

// Builds at once instead of waiting for the next query, and replaces the contents behind
// references that curve() and junctions() returned earlier.
void Spline::Rebuild() {
    built_ = false;
    build();
}

const Curve& Spline::curve() const {
    if (!built_) build();
    return curve_;
}

const std::vector<Spline::Junction>& Spline::junctions() const {
    if (!built_) build();
    return junctions_;
}

// Const because const queries call it; the cache it fills is mutable. Setting built_ first means a
// query made during the build returns the unfinished cache instead of recursing.
void Spline::build() const {
    built_ = true;
    std::vector<glm::vec3> points;
    // Every direct child becomes a point, with or without a marker, so child index and curve point
    // index agree. The junction loop relies on this, and on the curve being built before it asks
    // for distances.
    for (engine::Object* c : object().children()) points.push_back(c->transform().position());
    curve_.build(points, closed);
    junctions_.clear();
    const auto& kids = object().children();
    for (size_t i = 0; i < kids.size(); ++i)
        if (auto* m = kids[i]->getComponent<JunctionMarker>()) junctions_.push_back({curve_.pointDistance(i), m});
    // A stable sort keeps markers at equal distances in child order.
    std::stable_sort(junctions_.begin(), junctions_.end(),
                     [](const Junction& a, const Junction& b) { return a.distance < b.distance; });
}

void Spline::validate(engine::SceneCheck& check) const {
    size_t n = object().childCount();
    size_t need = closed ? 3 : 2;
    if (n < need) {
        std::string what = closed ? "a closed" : "an open";
        what += " spline needs at least " + std::to_string(need) + " control points (child objects), found " +
                std::to_string(n);
        check.problem("closed", what);
    }
    // Neighbours to compare: three points give 2 pairs when open and 3 when closed, the last
    // pairing point 2 with point 0 through the modulo. The n > 0 test stops the unsigned n - 1
    // from wrapping round for an empty spline.
    size_t pairs = closed && n > 1 ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < pairs; ++i) {
        engine::Object* a = object().child(i);
        engine::Object* b = object().child((i + 1) % n);
        if (glm::length(a->transform().position() - b->transform().position()) < 0.01f)
            check.problem("children", "control points \"" + a->name() + "\" and \"" + b->name() +
                                          "\" are at the same place; the curve has no direction there");
    }
}

BUSLINE_REGISTER(Spline)

}  // namespace splines
