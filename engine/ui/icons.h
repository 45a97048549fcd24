// Vector icons an Image can name in its `sprite` field ("icon_horn", ...): each is a few convex shapes drawn in
// the image's colour inside the largest square that fits its rectangle, so a label needs no art files and stays
// sharp at any screen size.
#pragma once
#include <glm/vec4.hpp>
#include <string_view>

namespace engine::render {
class DrawList2D;
struct Rect2D;
}  // namespace engine::render

namespace engine::ui {

/// Whether the name is one of the icons.
bool knownIcon(std::string_view name);
/// Every icon name, for messages: "icon_pause, icon_map, ...".
const char* iconNames();
/// Draws the icon centred in the rectangle; false (nothing drawn) when the name is no icon.
bool drawIcon(render::DrawList2D& list, std::string_view name, const render::Rect2D& rect, const glm::vec4& color);

}  // namespace engine::ui
