// The shapes an Image can name in its `sprite` field. There are no bitmaps: each name is a shape the 2D layer
// draws in the image's rectangle and colour, so round buttons and arrow icons need no art files.
//
//   ""                     a plain rectangle (fill amount and direction apply)
//   "rounded"              corners rounded by a fifth of the shorter side (fill applies)
//   "circle"               a disc in a square, a pill in a longer rectangle (fill applies)
//   "triangle_up" ...      an arrow head pointing up, down, left or right ("triangle_down", ...)
//   "diamond"              a square turned on its corner
//   "icon_pause" ...       the vector icons of engine/ui/icons.h
#pragma once
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace engine::render {
class DrawList2D;
struct Rect2D;
struct RectStyle;
}  // namespace engine::render

namespace engine::ui {

/// Whether the name is one of the shapes above.
bool knownSprite(std::string_view name);
/// Every shape name, for messages: "rounded, circle, ...".
const std::string& spriteNames();
/// Draws the named shape into the rectangle; unknown names draw a plain rectangle.
void drawSprite(render::DrawList2D& list, std::string_view name, const render::Rect2D& rect, const glm::vec4& color,
                render::RectStyle style);

}  // namespace engine::ui
