// Road and rail meshes from spline samples.
#include "packages/splines/road_mesh.h"

#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/value.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "packages/splines/spline.h"

namespace splines {

namespace {

constexpr float kDash = 3.0f, kDashGap = 3.0f;  // m
constexpr float kLineWidth = 0.15f;             // m
constexpr float kPaintLift = 0.02f;             // m: paint lies just over the asphalt

// Parallel arrays: index i is the same sample in all three. Distances stay in the spline's own
// metres even if the object is scaled, and the dash pattern is measured with them.
struct Samples {
    std::vector<glm::vec3> points, tangents;
    std::vector<float> distances;
};

Samples sampled(const Spline& line, float step, const glm::mat4& toLocal) {
    Samples s;
    for (const SplineSample& x : line.sampleEvery(step)) {
        // The w of 1 lets the matrix move the point; the tangent below uses 0, so only rotation
        // and scale reach it. Scale can change its length, hence the normalize.
        s.points.push_back(glm::vec3(toLocal * glm::vec4(x.position, 1)));
        s.tangents.push_back(glm::normalize(glm::vec3(toLocal * glm::vec4(x.tangent, 0))));
        s.distances.push_back(x.distance);
    }
    return s;
}

/// The spline to build from: the field, else the one on the object; reported once when there is none.
const Spline* lineOf(const engine::Component& c, const engine::Handle<Spline>& field) {
    if (const Spline* s = field.get()) return s;
    if (const Spline* s = c.object().getComponent<Spline>()) return s;
    c.missing("spline");
    return nullptr;
}

// Shared start-up step of both mesh components: find the line, find the renderer, build, hand
// over. A missing line is reported before a missing renderer, so one call reports at most one of
// them. When build returns nullptr the renderer keeps whatever mesh it had.
void install(engine::Component& c, const engine::Handle<Spline>& field,
             const std::function<std::shared_ptr<const engine::render::Mesh>(const Spline&, const glm::mat4&)>& build) {
    const Spline* line = lineOf(c, field);
    auto* renderer = c.object().getComponent<engine::MeshRenderer>();
    if (!line) return;
    if (!renderer) {
        engine::sceneError(c.typeName(), "MeshRenderer", c.object().path(),
                           "no MeshRenderer on this object to draw the mesh; nothing is drawn");
        return;
    }
    // The inverse cancels the object's own transform: samples are in world space, and drawing
    // applies localToWorld again, so the mesh lands on the spline wherever the object stands at
    // this moment. Moving the object later takes the mesh along, away from the line.
    if (auto mesh = build(*line, glm::inverse(c.object().transform().localToWorld())))
        renderer->setMesh(std::move(mesh));
}

void checkCommon(const engine::Component& c, const engine::Handle<Spline>& field, float step,
                 engine::SceneCheck& check) {
    if (!field && !c.object().getComponent<Spline>())
        check.problem("spline", "empty and no Spline on this object; expected the line to build along");
    if (!c.object().getComponent<engine::MeshRenderer>())
        check.problem("MeshRenderer", "missing; the mesh is drawn by a MeshRenderer on the same object");
    // Written as a negated comparison so that NaN is reported too; step <= 0 would let it through.
    // The build methods test their sizes in the same way.
    if (!(step > 0)) check.problem("step", "is " + engine::formatFloat(step) + "; must be above 0 m");
}

}  // namespace

void RoadMesh::describe(engine::TypeBuilder<RoadMesh>& t) {
    t.field("spline", &RoadMesh::spline, "the road's line; empty: the Spline on this object");
    t.field("width", &RoadMesh::width, "road width", "m");
    t.field("step", &RoadMesh::step, "distance between samples along the line", "m");
    t.field("color", &RoadMesh::color, "asphalt colour");
    t.field("lineColor", &RoadMesh::lineColor, "colour of the painted lines");
    t.field("edgeLines", &RoadMesh::edgeLines, "solid lines along both edges");
    t.field("centreLine", &RoadMesh::centreLine, "a dashed line in the middle");
}

// Runs once and needs no particular order against the spline's own awake, since a Spline builds
// its curve on the first query.
void RoadMesh::awake() {
    install(*this, spline, [this](const Spline& s, const glm::mat4& m) { return build(s, m); });
}

// The asphalt comes first and decides the result: if its ribbon cannot be made, no paint is tried
// and the caller gets nullptr. Each colour has to be set before the strips that use it.
std::shared_ptr<const engine::render::Mesh> RoadMesh::build(const Spline& line, const glm::mat4& toLocal) const {
    if (!(step > 0) || !(width > 0)) return nullptr;
    const Samples s = sampled(line, step, toLocal);
    engine::render::MeshBuilder b;
    if (!b.color(color).ribbon(s.points, s.tangents, width)) return nullptr;
    b.color(lineColor);
    if (edgeLines) {
        // The offset of the line's middle from the road's centre. For a width of 7 it is 3.5 - 0.3
        // = 3.2 m, so a 0.15 m line covers 3.125 to 3.275 m on each side.
        const float inset = width * 0.5f - 0.3f;
        b.ribbon(s.points, s.tangents, kLineWidth, -inset, kPaintLift);
        b.ribbon(s.points, s.tangents, kLineWidth, inset, kPaintLift);
    }
    if (centreLine) {
        // Dashes from a finer sampling, so that each one is straight enough and starts where it should.
        const Samples fine = sampled(line, 0.5f, toLocal);
        std::vector<glm::vec3> dashPoints, dashTangents;
        // Draws the dash collected so far and empties both lists for the next one. A ribbon needs
        // two points, so a lone sample is dropped: on a 12 m line the last sample starts a new
        // dash at 12 and is not painted.
        auto flush = [&] {
            if (dashPoints.size() >= 2) b.ribbon(dashPoints, dashTangents, kLineWidth, 0, kPaintLift);
            dashPoints.clear(), dashTangents.clear();
        };
        for (size_t i = 0; i < fine.points.size(); ++i) {
            // The pattern repeats every 6 m. Samples at 0, 0.5 up to 3 belong to a dash, 3.5 to
            // 5.5 to the gap, and 6 starts the next dash. The <= keeps the sample at 3, without
            // which the dash would be only 2.5 m long.
            if (std::fmod(fine.distances[i], kDash + kDashGap) <= kDash) {
                dashPoints.push_back(fine.points[i]);
                dashTangents.push_back(fine.tangents[i]);
            } else {
                // Called for each gap sample, but only the first after a dash finds points to
                // draw; the others meet empty lists.
                flush();
            }
        }
        // Paints a dash that the end of the line cuts short: on an 8 m line the samples from 6 to
        // 8 are still waiting here.
        flush();
    }
    return b.build(object().name() + " road");
}

void RoadMesh::validate(engine::SceneCheck& check) const {
    checkCommon(*this, spline, step, check);
    if (!(width > 0)) check.problem("width", "is " + engine::formatFloat(width) + "; must be above 0 m");
}

void RailMesh::describe(engine::TypeBuilder<RailMesh>& t) {
    t.field("spline", &RailMesh::spline, "the track's line; empty: the Spline on this object");
    t.field("gauge", &RailMesh::gauge, "distance between the rails", "m");
    t.field("sleeperSpacing", &RailMesh::sleeperSpacing, "distance between sleepers", "m");
    t.field("step", &RailMesh::step, "distance between samples along the line", "m");
    t.field("bedColor", &RailMesh::bedColor, "gravel bed colour");
    t.field("sleeperColor", &RailMesh::sleeperColor, "sleeper colour");
    t.field("railColor", &RailMesh::railColor, "rail colour");
}

void RailMesh::awake() {
    install(*this, spline, [this](const Spline& s, const glm::mat4& m) { return build(s, m); });
}

// Bed, sleepers and rails share one builder and so end up in one mesh. Bed and rails follow
// samples taken every step metres, while sleepers have their own sampling, so changing step does
// not move them.
std::shared_ptr<const engine::render::Mesh> RailMesh::build(const Spline& line, const glm::mat4& toLocal) const {
    if (!(step > 0) || !(gauge > 0) || !(sleeperSpacing > 0)) return nullptr;
    const Samples s = sampled(line, step, toLocal);
    engine::render::MeshBuilder b;
    // The bed: a low bank, wider at the foot.
    const float foot = gauge + 1.6f, top = gauge + 0.9f;
    if (!b.color(bedColor).sweep(s.points, s.tangents,
                                 {{-foot / 2, 0}, {-top / 2, 0.2f}, {top / 2, 0.2f}, {foot / 2, 0}}, false))
        return nullptr;
    // Sleepers across the track.
    b.color(sleeperColor);
    const Samples ties = sampled(line, sleeperSpacing, toLocal);
    for (size_t i = 0; i < ties.points.size(); ++i) {
        // The sideways axis is level and square to the track. It needs a tangent that is not
        // vertical, because the cross product would otherwise be zero and could not be normalized.
        const glm::vec3 f = ties.tangents[i], r = glm::normalize(glm::cross(glm::vec3(0, 1, 0), f));
        glm::mat4 at(glm::vec4(r, 0), glm::vec4(0, 1, 0, 0), glm::vec4(f, 0),
                     glm::vec4(ties.points[i] + glm::vec3(0, 0.25f, 0), 1));
        b.shape(engine::render::Shape::Box, glm::scale(at, {gauge + 0.6f, 0.1f, 0.25f}));
    }
    // Two rails on the sleepers.
    b.color(railColor);
    for (float side : {-0.5f, 0.5f}) {
        // The rail's middle, at -0.7175 and 0.7175 m for the default gauge. Each rail is 0.08 m
        // wide and spans heights 0.3 to 0.45 m, above the sleepers' centre height of 0.25 m.
        const float x = side * gauge;
        b.sweep(s.points, s.tangents, {{x - 0.04f, 0.3f}, {x - 0.04f, 0.45f}, {x + 0.04f, 0.45f}, {x + 0.04f, 0.3f}},
                true);
    }
    return b.build(object().name() + " rails");
}

void RailMesh::validate(engine::SceneCheck& check) const {
    checkCommon(*this, spline, step, check);
    if (!(gauge > 0)) check.problem("gauge", "is " + engine::formatFloat(gauge) + "; must be above 0 m");
    if (!(sleeperSpacing > 0))
        check.problem("sleeperSpacing", "is " + engine::formatFloat(sleeperSpacing) + "; must be above 0 m");
}

BUSLINE_REGISTER(RoadMesh)
BUSLINE_REGISTER(RailMesh)

}  // namespace splines
