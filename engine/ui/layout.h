// Screen layout of UI objects: each object's rectangle through its parents' RectTransforms up to its Canvas,
// scaled from the canvas's reference resolution to engine::Input::screenSize().
#pragma once
#include <glm/vec2.hpp>

#include "engine/ui/rect.h"

namespace engine {
class Component;
class Object;
class SceneCheck;
}  // namespace engine

namespace engine::ui {

class Canvas;

/// The nearest Canvas on the object or above it, or nullptr.
Canvas* canvasOf(const Object& o);
/// The object's rectangle on the screen, px. An object without a RectTransform fills its parent's rectangle;
/// a Canvas with none above fills the screen; an object under no Canvas has an empty rectangle.
Rect screenRect(const Object& o);
/// Screen pixels per layout unit at the object (the canvas scale times every scale on the way down).
glm::vec2 pixelsPerUnit(const Object& o);
/// Scene contract of a drawn or touched UI component: a RectTransform on its object and a Canvas above it.
void checkPlacement(const Component& c, SceneCheck& check);

}  // namespace engine::ui
