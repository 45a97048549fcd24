// The order UI objects are drawn in, back to front: canvases by sort order, and within a sort order the scene
// order (depth first), so later objects and children draw over earlier ones. Hit testing walks it front to back.
#pragma once
#include <vector>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace engine::ui {

/// Every object that is active in hierarchy under an enabled Canvas, back to front.
std::vector<Object*> drawOrder(const Scene& scene);

}  // namespace engine::ui
