// What a touch at a screen point lands on: the topmost object that takes touches there (an enabled widget, or
// an image with raycastTarget), and the widget that receives it (the nearest enabled one on that object or
// above it). A plain image on top receives nothing and shields what lies below.
#pragma once
#include <glm/vec2.hpp>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace engine::ui {

class Widget;

struct Hit {
    Object* object = nullptr;  ///< topmost object that takes touches at the point
    Widget* widget = nullptr;  ///< the widget it belongs to, or nullptr
};

/// The touch target at a screen point (px).
Hit hitTest(const Scene& scene, glm::vec2 point);

}  // namespace engine::ui
