// What the level tool's writers share: numbers as the level files write them, and the roads of a level (their
// control points, their curve and the scene path of their spline).
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "packages/splines/curve.h"
#include "tools/levelgen/json_text.h"

namespace levelgen {

/// A number to centimetres; whole numbers are written without a fraction.
Json num(float v);
Json vec(float x, float y, float z);
Json color(const glm::vec4& c);
/// Heading in degrees of a horizontal direction (0 along +Z, 90 along +X).
float headingOf(const glm::vec3& d);
/// Plan points (x, z) on the ground.
std::vector<glm::vec3> points3(const std::vector<glm::vec2>& pts);

/// A line of a level on the ground: a road, a street, a traffic loop or rails.
struct RoadLine {
    std::vector<glm::vec3> points;
    splines::Curve curve;
    std::string path;  ///< the scene path of its spline ("" for lines the scene draws otherwise)
};

RoadLine makeRoad(std::vector<glm::vec3> points, std::string path, bool closed = false);

/// Metres from `p` to the nearest of `lines` on the ground.
float distanceToLines(const std::vector<const RoadLine*>& lines, const glm::vec3& p);

}  // namespace levelgen
