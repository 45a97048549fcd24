// Builds meshes in code: primitive shapes placed by a matrix, and strips swept along a sampled path (roads from
// spline samples, rails, kerbs). Parts added to one builder become one mesh, drawn in one call.
#pragma once
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine::render {

class MeshBuilder {
public:
    /// Colour of the parts added from now on (0..1 per channel).
    MeshBuilder& color(const glm::vec4& rgba);
    /// Scale of the texture coordinates of the meshes appended from now on (a renderer's uvScale baked in).
    MeshBuilder& uvScale(const glm::vec2& scale);
    /// Adds a built-in shape, placed by a local-to-mesh matrix.
    MeshBuilder& shape(Shape s, const glm::mat4& at = glm::mat4(1.0f));
    /// Adds another mesh's triangles, placed by a matrix (its vertex colours times the current colour; its
    /// texture coordinates times the current uvScale).
    MeshBuilder& append(const Mesh& mesh, const glm::mat4& at = glm::mat4(1.0f));

    /// Adds a flat strip of `width` metres facing up along the path, its centre `offset` metres to the right of
    /// the path (negative: left) and `lift` metres above it (road markings sit a little over the road). Points
    /// and tangents come in pairs (a spline's samples); false (nothing added, an error logged) when they do not
    /// pair up or there are fewer than two.
    bool ribbon(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents, float width,
                float offset = 0.0f, float lift = 0.0f);
    /// Sweeps a cross-section along the path: profile points are metres (right, up) of the path, running
    /// clockwise so that each segment's outside is on its left; `closed` joins the last point to the first.
    /// Each profile segment is shaded flat across the path. Texture coordinates are metres: v along the path, u
    /// around the profile starting from its first point's offset. Same input rules as ribbon().
    bool sweep(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
               const std::vector<glm::vec2>& profile, bool closed);

    size_t vertexCount() const { return vertices_.size(); }
    size_t triangleCount() const { return indices_.size() / 3; }
    /// The mesh built so far; the builder can go on adding.
    std::shared_ptr<const Mesh> build(std::string name) const;

private:
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    glm::u8vec4 color_{255, 255, 255, 255};
    glm::vec2 uvScale_{1.0f};
};

/// A road-like strip as its own mesh (see MeshBuilder::ribbon); empty mesh on bad input.
std::shared_ptr<const Mesh> buildRibbon(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                                        float width, const glm::vec4& rgba = glm::vec4(1.0f));
/// A rail-like bar of `width` x `height` metres whose bottom centre follows the path, `offset` metres to the right.
std::shared_ptr<const Mesh> buildRail(const std::vector<glm::vec3>& points, const std::vector<glm::vec3>& tangents,
                                      float width, float height, float offset = 0.0f,
                                      const glm::vec4& rgba = glm::vec4(1.0f));

}  // namespace engine::render
