// Gathering a frame's cameras, meshes and lights, and frustum culling.
#include "engine/render/render_scene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render {

// Turns the scene into the plain lists a frame is drawn from, and tests bounding spheres against a
// view. One walk over the active objects sorts each enabled component by type into cameras, draw
// items, light, rain or environment; the cameras are then put in depth order. Each item carries a
// world bounding sphere in the form sphereInFrustum takes. Cameras, light and objects are raw
// pointers into the scene, so the view must not outlive them.
SceneView gatherScene(const Scene& scene) {
    SceneView view;
    bool haveEnvironment = false;
    scene.forEachObject([&](Object& o) {
        if (!o.activeInHierarchy()) return;
        for (auto& c : o.components()) {
            if (!c->enabled()) continue;
            if (auto* cam = dynamic_cast<const Camera*>(c.get())) {
                view.cameras.push_back(cam);
            } else if (auto* r = dynamic_cast<const MeshRenderer*>(c.get())) {
                auto mesh = r->mesh();
                // A mesh without triangles, such as buildRibbon returns on bad input, makes no
                // item.
                if (!mesh || mesh->indices().empty()) continue;
                DrawItem item;
                item.object = &o;
                item.source = packedId(r->handleId());
                item.model = o.transform().localToWorld();
                item.color = r->color;
                item.castShadows = r->castShadows;
                item.texture = r->texture;
                item.uvScale = {r->uvScaleU, r->uvScaleV};
                item.gloss = r->gloss;
                item.waves = r->waves;
                item.center = glm::vec3(item.model * glm::vec4(mesh->boundsCenter(), 1.0f));
                // The columns' lengths are the scales along the mesh's axes. The largest one is
                // used so that a stretched mesh stays covered: scales 1, 3, 2 turn a radius of 0.5
                // into 1.5.
                const float scale =
                    std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                              glm::length(glm::vec3(item.model[2]))});
                item.radius = mesh->boundsRadius() * scale;
                // Moved last, because the bounds above are still read through this pointer.
                item.mesh = std::move(mesh);
                view.items.push_back(std::move(item));
            } else if (auto* l = dynamic_cast<const Light*>(c.get())) {
                if (!view.light) view.light = l;
            } else if (auto* rain = dynamic_cast<const RainFall*>(c.get())) {
                // A RainFall with 0 drops leaves the place open for a later one.
                if (view.rain.drops == 0) view.rain = rain->look();
            } else if (auto* e = dynamic_cast<const Environment*>(c.get())) {
                // An EnvironmentLook has no value here that marks it as unset, so a flag remembers
                // that the first one was taken.
                if (!haveEnvironment) view.environment = e->look();
                haveEnvironment = true;
            }
        }
    });
    std::stable_sort(view.cameras.begin(), view.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return view;
}

bool sphereInFrustum(const glm::mat4& m, const glm::vec3& center, float radius) {
    // The six planes come from sums and differences of the matrix rows (clip space -w <= x, y, z <= w).
    const glm::vec4 rowX(m[0][0], m[1][0], m[2][0], m[3][0]);
    const glm::vec4 rowY(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 rowZ(m[0][2], m[1][2], m[2][2], m[3][2]);
    const glm::vec4 rowW(m[0][3], m[1][3], m[2][3], m[3][3]);
    // For example -w <= x is the same as w + x >= 0, which gives rowW + rowX; the inside of each
    // plane is its positive side.
    const glm::vec4 planes[6] = {rowW + rowX, rowW - rowX, rowW + rowY, rowW - rowY, rowW + rowZ, rowW - rowZ};
    for (const glm::vec4& p : planes) {
        const float len = glm::length(glm::vec3(p));
        // A plane with no direction bounds nothing, and dividing by its length would spoil the
        // test.
        if (len < 1e-12f) continue;
        // Dividing by len gives a true distance, as the planes are not normalised. A centre 2
        // outside is kept with radius 3 and dropped with radius 1.
        if ((glm::dot(glm::vec3(p), center) + p.w) / len < -radius) return false;
    }
    // A sphere just beyond a corner can be outside the frustum yet pass all six tests; it is then
    // drawn needlessly, not lost.
    return true;
}

}  // namespace engine::render
