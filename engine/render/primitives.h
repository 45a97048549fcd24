// Generators of the built-in shapes (internal to the render module; use Mesh::primitive).
#pragma once
#include <memory>

#include "engine/render/mesh.h"

namespace engine::render {

/// A fresh mesh of a built-in shape: low-poly, smooth-shaded curved sides, flat caps and faces.
std::shared_ptr<const Mesh> makePrimitive(Shape s);

}  // namespace engine::render
