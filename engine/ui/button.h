// A button: bindings for press, release and click (press and release on the same button). Every event passes
// the button's own object as its event value, so "$value" hands the pressed button to the bound operation.
#pragma once
#include "engine/core/binding.h"
#include "engine/ui/widget.h"

namespace engine::ui {

class Button : public Widget {
    BUSLINE_COMPONENT(Button)
public:
    Bindings onClick;
    Bindings onPointerDown;
    Bindings onPointerUp;

    void pointerDown(glm::vec2 position) override;
    void pointerUp(glm::vec2 position) override;
    void pointerClick() override;
};

}  // namespace engine::ui
