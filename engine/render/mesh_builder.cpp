// Mesh building: placed primitives and strips swept along sampled paths.
#include "engine/render/mesh_builder.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/log.h"
#include "engine/render/color_bytes.h"

namespace engine::render {

namespace {
bool finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

/// The right and up directions of the path at every sample. The path's own up follows world up, so a road
/// stays level across; a vertical stretch keeps the sideways direction it had before it.
struct Frames {
    std::vector<glm::vec3> right, up;
};
Frames pathFrames(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents) {
    Frames f;
    glm::vec3 lastRight(1, 0, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        glm::vec3 t = tangents[i];
        if (glm::length(t) < 1e-6f)  // a stopped spline sample: the direction to the neighbour serves
            t = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        glm::vec3 forward = glm::length(t) < 1e-6f ? glm::vec3(0, 0, 1) : glm::normalize(t);
        glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), forward);
        r = glm::length(r) < 1e-4f ? lastRight : glm::normalize(r);
        lastRight = r;
        f.right.push_back(r);
        f.up.push_back(glm::normalize(glm::cross(forward, r)));
    }
    return f;
}

bool checkPath(const char* what, const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents) {
    std::string problem;
    if (points.size() != tangents.size())
        problem = std::to_string(points.size()) + " points but " + std::to_string(tangents.size()) + " tangents";
    else if (points.size() < 2)
        problem = "needs at least 2 points, got " + std::to_string(points.size());
    for (size_t i = 0; problem.empty() && i < points.size(); ++i)
        if (!finite(points[i]) || !finite(tangents[i]))
            problem = "sample " + std::to_string(i) + " is not a finite number";
    if (problem.empty()) return true;
    Log::error(std::string("mesh ") + what + ": " + problem + "; nothing added");
    return false;
}
}  // namespace

MeshBuilder& MeshBuilder::color(const glm::vec4& rgba) {
    color_ = toBytes(rgba);
    return *this;
}

MeshBuilder& MeshBuilder::uvScale(const glm::vec2& scale) {
    uvScale_ = scale;
    return *this;
}

MeshBuilder& MeshBuilder::shape(Shape s, const glm::mat4& at) { return append(*Mesh::primitive(s), at); }

MeshBuilder& MeshBuilder::append(const Mesh& mesh, const glm::mat4& at) {
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    // Normals go through the inverse transpose so that a squashed sphere still shades round.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(at)));
    const bool mirrored = glm::determinant(glm::mat3(at)) < 0;
    for (const Vertex& v : mesh.vertices()) {
        Vertex o;
        o.position = glm::vec3(at * glm::vec4(v.position, 1.0f));
        o.normal = glm::normalize(normalMatrix * v.normal);
        o.color = glm::u8vec4((glm::u16vec4(v.color) * glm::u16vec4(color_) + glm::u16vec4(127)) / glm::u16vec4(255));
        o.uv = v.uv * uvScale_;
        vertices_.push_back(o);
    }
    const auto& idx = mesh.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        // A mirroring matrix turns the winding inside out; swapping two corners turns it back.
        indices_.push_back(base + idx[i]);
        indices_.push_back(base + idx[mirrored ? i + 2 : i + 1]);
        indices_.push_back(base + idx[mirrored ? i + 1 : i + 2]);
    }
    return *this;
}

bool MeshBuilder::ribbon(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents, float width,
                         float offset, float lift) {
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(offset) || !std::isfinite(lift)) {
        Log::error("mesh ribbon: width must be a positive number of metres, got " + std::to_string(width) +
                   "; nothing added");
        return false;
    }
    if (!checkPath("ribbon", points, tangents)) return false;
    return sweep(points, tangents, {{offset - width * 0.5f, lift}, {offset + width * 0.5f, lift}}, false);
}

bool MeshBuilder::sweep(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                        const std::vector<glm::vec2>& profile, bool closed) {
    if (!checkPath("sweep", points, tangents)) return false;
    if (profile.size() < 2) {
        Log::error("mesh sweep: the cross-section needs at least 2 points, got " + std::to_string(profile.size()) +
                   "; nothing added");
        return false;
    }
    const Frames f = pathFrames(points, tangents);
    // Texture coordinates in metres: v along the path, u around the profile from its first point's offset, so
    // that a flat strip's u is its distance to the right of the path.
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
    float around = profile[0].x;
    const size_t segments = closed ? profile.size() : profile.size() - 1;
    for (size_t k = 0; k < segments; ++k) {
        const glm::vec2 q0 = profile[k], q1 = profile[(k + 1) % profile.size()];
        const glm::vec2 d = q1 - q0;
        if (glm::length(d) < 1e-6f) continue;
        const float u0 = around, u1 = around + glm::length(d);
        around = u1;
        const glm::vec2 outside = glm::normalize(glm::vec2(-d.y, d.x));  // left of the segment
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        for (size_t i = 0; i < points.size(); ++i) {
            const glm::vec3 n = glm::normalize(f.right[i] * outside.x + f.up[i] * outside.y);
            vertices_.push_back({points[i] + f.right[i] * q0.x + f.up[i] * q0.y, n, color_, {u0, along[i]}});
            vertices_.push_back({points[i] + f.right[i] * q1.x + f.up[i] * q1.y, n, color_, {u1, along[i]}});
        }
        for (uint32_t i = 0; i + 1 < points.size(); ++i) {
            // a: this sample's q0, b: the next sample's q0, c: the next q1, d: this q1.
            uint32_t a = base + 2 * i, dd = a + 1, b = a + 2, c = a + 3;
            indices_.insert(indices_.end(), {a, b, c, a, c, dd});
        }
    }
    return true;
}

std::shared_ptr<const Mesh> MeshBuilder::build(std::string name) const {
    return std::make_shared<const Mesh>(std::move(name), vertices_, indices_);
}

std::shared_ptr<const Mesh> buildRibbon(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                                        float width, const glm::vec4& rgba) {
    MeshBuilder b;
    b.color(rgba).ribbon(points, tangents, width);
    return b.build("ribbon");
}

std::shared_ptr<const Mesh> buildRail(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                                      float width, float height, float offset, const glm::vec4& rgba) {
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height) || !std::isfinite(offset)) {
        Log::error("mesh rail: width and height must be positive numbers of metres, got " + std::to_string(width) +
                   " x " + std::to_string(height) + "; nothing built");
        return MeshBuilder().build("rail");
    }
    const float l = offset - width * 0.5f, r = offset + width * 0.5f;
    MeshBuilder b;
    b.color(rgba).sweep(points, tangents, {{l, 0}, {l, height}, {r, height}, {r, 0}}, true);
    return b.build("rail");
}

}  // namespace engine::render
