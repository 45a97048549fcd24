// Draws the UI of a scene on the 2D layer, back to front in ui::drawOrder: images (colour, fill, shape), texts
// (DejaVu, size, alignment, weight) and the key caps of controls with a KeyBinding. Sliders and buttons are
// their images: a slider's fill and handle are re-anchored by the slider, a pressed button is scaled by layout.
// Objects the UI does not know how to draw (the minimap) get drawn by object painters, in the same order.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Object;
class Scene;
}  // namespace engine

namespace engine::render {
class DrawList2D;
}

namespace engine::ui {

/// Draws every UI object of the scene into the list, back to front.
void paint(const Scene& scene, render::DrawList2D& list);

/// Called for each drawn object, after its own image and text; draws whatever the object carries.
using ObjectPainter = std::function<void(const Object&, render::DrawList2D&)>;
/// Adds an object painter; returns its id for removal.
int addObjectPainter(ObjectPainter painter);
void removeObjectPainter(int id);

/// Registers the active scene's UI with the renderer's 2D layer (once; later calls do nothing).
void installPainter();

/// The short label a key cap shows: "Space", "Esc", "F9", "R"; empty for the arrows (drawn as arrow heads).
std::string keyCapLabel(std::string_view key);

}  // namespace engine::ui
