// A coloured rectangle (or a named sprite/shape the renderer knows), filled to a fraction along a direction:
// progress bars, stat bars, backgrounds. With raycastTarget it takes touches: presses on it reach the widget
// it belongs to, and nothing below it.
#pragma once
#include <glm/vec4.hpp>
#include <string>

#include "engine/core/component.h"
#include "engine/ui/names.h"
#include "engine/ui/rect.h"

namespace engine::ui {

class Image : public Component {
    BUSLINE_COMPONENT(Image)
public:
    glm::vec4 color{1, 1, 1, 1};
    std::string fillDirection = "LeftToRight";
    std::string sprite;         ///< optional sprite or shape name for the renderer; empty: a plain rectangle
    bool raycastTarget = true;  ///< takes touches (and so covers what lies below)

    float fillAmount() const { return fillAmount_; }
    /// Sets the shown fraction, held within 0..1.
    void setFillAmount(float f);
    Direction fillDirectionKind() const;
    /// The part of the image's screen rectangle that the fill shows, px.
    Rect filledRect() const;

    void validate(SceneCheck& check) const override;

private:
    float fillAmount_ = 1;
};

}  // namespace engine::ui
