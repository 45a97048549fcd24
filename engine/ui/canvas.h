// The root of a screen interface: its layout is designed at a reference resolution and scaled to the real screen,
// matching the width, the height or a blend of both. Canvases with a higher sort order draw (and take touches)
// on top of lower ones.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine::ui {

class Canvas : public Component {
    BUSLINE_COMPONENT(Canvas)
public:
    glm::vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0;  ///< 0 scales with the width, 1 with the height, between: a blend
    int sortOrder = 0;

    /// Screen pixels per layout unit on a screen of this size (pixels).
    float scaleFactor(glm::vec2 screen) const;

    void validate(SceneCheck& check) const override;
};

}  // namespace engine::ui
