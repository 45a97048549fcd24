// Where a UI object sits: anchors into its parent's rectangle, a pivot, an offset and a size, in the canvas's
// layout units with y pointing up (anchor (0, 0) is the parent's lower-left corner). The object's own scale
// (x, y) shrinks or grows the rectangle about its pivot, children included (a pressed button at 0.8).
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class RectTransform : public Component {
    BUSLINE_COMPONENT(RectTransform)
public:
    glm::vec2 anchorMin{0.5f, 0.5f};   ///< lower-left anchor, as fractions of the parent's rectangle
    glm::vec2 anchorMax{0.5f, 0.5f};   ///< upper-right anchor
    glm::vec2 pivot{0.5f, 0.5f};       ///< the point the position and the scale refer to, as fractions of itself
    glm::vec2 anchoredPosition{0, 0};  ///< pivot offset from the anchors' reference point, layout units
    glm::vec2 sizeDelta{100, 100};     ///< size beyond the anchors' span, layout units

    /// The rectangle on the screen, in pixels (origin top-left); empty when no Canvas is above.
    Rect screenRect() const;
};

}  // namespace engine::ui
