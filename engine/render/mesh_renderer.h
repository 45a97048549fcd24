// Draws a mesh at its object's transform: a built-in shape named by the designer, or a mesh generated in code.
// Size comes from the transform's scale; a simple model is a prefab of objects carrying these.
#pragma once
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

class MeshRenderer : public Component {
    BUSLINE_COMPONENT(MeshRenderer)
public:
    /// "box", "cylinder", "sphere", "capsule", "plane", or "mesh" for a mesh given in code.
    std::string shape = "box";
    glm::vec4 color{1.0f};  ///< alpha below 1 draws see-through; multiplies the texture
    bool castShadows = true;
    /// A PNG of the content ("textures/asphalt.png"), repeating; none: plain colour.
    std::shared_ptr<const render::Texture> texture;
    /// Repeats of the texture per unit of the mesh's texture coordinates (per face of a shape, per metre of a
    /// strip built along a path).
    float uvScaleU = 1.0f;
    float uvScaleV = 1.0f;
    /// 0 (matte) .. 1: mirrors the sky at grazing angles and catches the sun (water, glass, paint).
    float gloss = 0.0f;
    /// 0 (still) .. 1: small waves ruffle the surface's light and reflections (water).
    float waves = 0.0f;

    /// Gives a generated mesh; it replaces the shape (nullptr goes back to the shape).
    void setMesh(std::shared_ptr<const render::Mesh> mesh);
    /// What to draw: the given mesh, else the named shape; nullptr (reported once) when there is nothing.
    std::shared_ptr<const render::Mesh> mesh() const;

    void validate(SceneCheck& check) const override;

private:
    std::shared_ptr<const render::Mesh> mesh_;
};

}  // namespace engine
