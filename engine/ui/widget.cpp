// Widget defaults: a key acts as a finger pressed and lifted on the widget's centre.
#include "engine/ui/widget.h"

#include "engine/ui/layout.h"

namespace engine::ui {

Rect Widget::screenRect() const { return ui::screenRect(object()); }

void Widget::release() {
    pointerUp(screenRect().centre());
    // A key release always lands where it pressed.
    if (acceptsInput()) pointerClick();
}

void Widget::keyDown(const KeyBinding&) { press(); }

void Widget::keyUp(const KeyBinding&) { release(); }

void Widget::validate(SceneCheck& check) const { checkPlacement(*this, check); }

}  // namespace engine::ui
