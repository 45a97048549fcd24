// Scene builders for spline and waypoint content, shared by the package tests and the benchmarks.
#pragma once
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "packages/splines/spline.h"
#include "packages/splines/spline_controller.h"
#include "packages/splines/train_controller.h"

namespace track {

/// "P3", "Car2": child names by index (appended, which also keeps GCC 12's -Wrestrict false alarm away).
inline std::string numbered(const char* prefix, size_t i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

/// A new object at a local position.
inline engine::Object& object(engine::Scene& scene, const std::string& name, engine::Object* parent = nullptr,
                              glm::vec3 at = {}) {
    engine::Object& o = scene.createObject(name, parent);
    o.transform().localPosition = at;
    return o;
}

/// An object with a Spline through control points at the given local positions (children "P0", "P1", ...).
inline splines::Spline& spline(engine::Scene& scene, const std::string& name, const std::vector<glm::vec3>& points,
                               bool closed = false, engine::Object* parent = nullptr) {
    engine::Object& o = object(scene, name, parent);
    for (size_t i = 0; i < points.size(); ++i) object(scene, numbered("P", i), &o, points[i]);
    auto& s = o.addComponent<splines::Spline>();
    s.closed = closed;
    return s;
}

/// A spline vehicle with one car per entry of `behind` (children "Car0", "Car1", ...).
inline splines::TrainController& vehicle(engine::Scene& scene, const std::string& name, splines::Spline& on,
                                         float start, const std::vector<float>& behind = {0}) {
    engine::Object& root = object(scene, name);
    auto& t = root.addComponent<splines::TrainController>();
    t.spline = &on;
    t.startPosition = start;
    for (size_t i = 0; i < behind.size(); ++i)
        object(scene, numbered("Car", i), &root).addComponent<splines::SplineController>().distanceBehindHead =
            behind[i];
    return t;
}

}  // namespace track
