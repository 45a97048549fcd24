// Mesh renderer fields and the choice between a given mesh and a named shape.
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"

namespace engine {

// Publishes the renderer's fields for the designer and settles which mesh it draws. A mesh handed
// over through setMesh wins; without one, mesh() looks the shape name up again at every call, so a
// changed name takes effect the next time gatherScene asks. validate() tests the same name ahead
// of drawing, but lets "mesh" through, because it looks only at the name and not at whether code
// has given a mesh.
void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("shape", &MeshRenderer::shape, "box, cylinder, sphere, capsule, plane, or mesh (given in code)");
    t.field("color", &MeshRenderer::color, "surface colour; alpha below 1 is see-through");
    t.field("castShadows", &MeshRenderer::castShadows, "casts a shadow from the directional light");
    t.field("texture", &MeshRenderer::texture, "a PNG picture of the content, repeating; empty: plain colour");
    t.field("uvScaleU", &MeshRenderer::uvScaleU, "texture repeats across a face of a shape, or per metre of a strip");
    t.field("uvScaleV", &MeshRenderer::uvScaleV, "texture repeats up a face of a shape, or per metre along a strip");
    t.field("gloss", &MeshRenderer::gloss, "0 (matte) .. 1: mirrors the sky and catches the sun");
    t.field("waves", &MeshRenderer::waves, "0 (still) .. 1: small waves ruffle the surface (water)");
}
BUSLINE_REGISTER(MeshRenderer)

void MeshRenderer::setMesh(std::shared_ptr<const render::Mesh> m) { mesh_ = std::move(m); }

std::shared_ptr<const render::Mesh> MeshRenderer::mesh() const {
    if (mesh_) return mesh_;
    if (auto s = render::shapeByName(shape)) return render::Mesh::primitive(*s);
    // Reached only with no given mesh and a name that matches no built-in shape, so "mesh" here
    // means that setMesh was not called or was last given nullptr.
    if (shape == "mesh")
        sceneError("MeshRenderer", "shape", object().path(), "\"mesh\" but no mesh was given in code; nothing drawn");
    else
        sceneError("MeshRenderer", "shape", object().path(),
                   "\"" + shape + "\" is not a shape (" + render::shapeNames() + ", mesh); nothing drawn");
    // gatherScene takes nullptr as nothing to draw and moves on to the next component.
    return nullptr;
}

void MeshRenderer::validate(SceneCheck& check) const {
    if (shape != "mesh" && !render::shapeByName(shape))
        check.problem("shape", "\"" + shape + "\" is not a shape; expected one of " + render::shapeNames() + ", mesh");
}

}  // namespace engine
