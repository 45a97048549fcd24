// Button events.
#include "engine/ui/button.h"

#include "engine/core/object.h"

namespace engine::ui {

// Each pointer handler runs its own binding list at once and ignores the position; no press state
// is kept here, so whoever calls the handlers decides when a press and release count as a click.
void Button::describe(TypeBuilder<Button>& t) {
    describeWidget(t);
    t.field("onClick", &Button::onClick, "runs when a press is released on the button");
    t.field("onPointerDown", &Button::onPointerDown, "runs when the button is pressed");
    t.field("onPointerUp", &Button::onPointerUp, "runs when the press ends, on the button or elsewhere");
}

void Button::pointerDown(glm::vec2) { invokeBindings(onPointerDown, ObjectRef(&object())); }
void Button::pointerUp(glm::vec2) { invokeBindings(onPointerUp, ObjectRef(&object())); }
void Button::pointerClick() { invokeBindings(onClick, ObjectRef(&object())); }

BUSLINE_REGISTER(Button)

}  // namespace engine::ui
