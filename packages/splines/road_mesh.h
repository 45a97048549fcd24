// The look of roads and rails: a mesh built along a spline when the level starts, drawn by the MeshRenderer on
// the same object. RoadMesh lays asphalt with edge lines and a dashed centre line; RailMesh a gravel bed,
// sleepers and two rails. The mesh is made in the object's own space, so the object may stand anywhere.
#pragma once
#include <glm/vec4.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/mesh.h"

namespace splines {

class Spline;

class RoadMesh : public engine::Component {
    BUSLINE_COMPONENT(RoadMesh)
public:
    engine::Handle<Spline> spline;  ///< the road's line; empty: the Spline on this object
    float width = 7;                ///< m
    float step = 2;                 ///< m between samples along the line
    glm::vec4 color{0.25f, 0.25f, 0.27f, 1};
    glm::vec4 lineColor{0.95f, 0.95f, 0.9f, 1};
    bool edgeLines = true;
    bool centreLine = true;  ///< dashed: 3 m painted, 3 m gap

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    /// The mesh for a line, in the space of `toLocal` (the object's world-to-local matrix); nullptr when the
    /// line gives too few samples.
    std::shared_ptr<const engine::render::Mesh> build(const Spline& line, const glm::mat4& toLocal) const;
};

class RailMesh : public engine::Component {
    BUSLINE_COMPONENT(RailMesh)
public:
    engine::Handle<Spline> spline;  ///< the track's line; empty: the Spline on this object
    float gauge = 1.435f;           ///< m between the rails
    float sleeperSpacing = 0.7f;    ///< m
    float step = 1;                 ///< m between samples along the line
    glm::vec4 bedColor{0.45f, 0.42f, 0.38f, 1};
    glm::vec4 sleeperColor{0.35f, 0.25f, 0.17f, 1};
    glm::vec4 railColor{0.6f, 0.6f, 0.62f, 1};

    void awake() override;
    void validate(engine::SceneCheck& check) const override;

    std::shared_ptr<const engine::render::Mesh> build(const Spline& line, const glm::mat4& toLocal) const;
};

}  // namespace splines
