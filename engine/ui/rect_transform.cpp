// RectTransform fields.
#include "engine/ui/rect_transform.h"

#include "engine/core/reflection.h"
#include "engine/ui/layout.h"
#include "engine/ui/vec2_field.h"

namespace engine::ui {

// Publishes the placement fields under their scene names and asks layout for the pixel rectangle
// on every call, since the component stores no rectangle itself.
void RectTransform::describe(TypeBuilder<RectTransform>& t) {
    t.field("anchorMin", &RectTransform::anchorMin, "lower-left anchor, fractions of the parent rectangle");
    t.field("anchorMax", &RectTransform::anchorMax, "upper-right anchor, fractions of the parent rectangle");
    t.field("pivot", &RectTransform::pivot, "reference point of position and scale, fractions of itself");
    t.field("anchoredPosition", &RectTransform::anchoredPosition, "pivot offset from the anchors (y up)", "units");
    t.field("sizeDelta", &RectTransform::sizeDelta, "size beyond the span of the anchors", "units");
}

// The ui:: is needed: inside the class the plain name finds this member, which takes no argument,
// and not the layout function.
Rect RectTransform::screenRect() const { return ui::screenRect(object()); }

BUSLINE_REGISTER(RectTransform)

}  // namespace engine::ui
