// Screen rectangles in pixels, origin top-left like pointer positions.
#pragma once
#include <glm/vec2.hpp>

namespace engine::ui {

struct Rect {
    glm::vec2 min{0, 0};   ///< top-left corner, px
    glm::vec2 size{0, 0};  ///< width and height, px

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    bool empty() const { return size.x <= 0 || size.y <= 0; }
    /// Inside or on the edge.
    bool contains(glm::vec2 p) const {
        return !empty() && p.x >= min.x && p.y >= min.y && p.x <= max().x && p.y <= max().y;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
