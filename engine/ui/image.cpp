// Image fill.
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/core/scene_check.h"
#include "engine/core/value.h"
#include "engine/ui/layout.h"
#include "engine/ui/sprites.h"

namespace engine::ui {

// Cuts an image's screen rectangle down to its filled fraction and checks the designer's fields
// behind it. The layout supplies the full rectangle, and filledRect keeps the part on the side
// where the fill starts. The field is bound straight to fillAmount_ and so does not name the
// clamping setter; validate therefore reports a value out of range, and filledRect clamps again.
void Image::describe(TypeBuilder<Image>& t) {
    t.field("color", &Image::color, "tint, [r, g, b, a] 0..1");
    t.field("fillAmount", &Image::fillAmount_, "shown fraction, 0..1");
    t.field("fillDirection", &Image::fillDirection, "LeftToRight, RightToLeft, BottomToTop or TopToBottom");
    t.field("sprite", &Image::sprite, "shape name (engine/ui/sprites.h); empty: a plain rectangle");
    t.field("raycastTarget", &Image::raycastTarget, "takes touches and covers what lies below");
    t.op("SetFillAmount", &Image::setFillAmount);
}

// NaN is tested first because clamp's comparisons are false for it and would let it through.
void Image::setFillAmount(float f) { fillAmount_ = std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); }

Direction Image::fillDirectionKind() const {
    return parseName(kDirections, fillDirection).value_or(Direction::LeftToRight);
}

Rect Image::filledRect() const {
    Rect r = screenRect(object());
    float f = std::clamp(fillAmount_, 0.0f, 1.0f);
    switch (fillDirectionKind()) {
        case Direction::LeftToRight:
            r.size.x *= f;
            break;
        case Direction::RightToLeft:
            // The edge moves before the width shrinks, as the shift needs the full width: 200 px
            // at x = 100 with f = 0.25 becomes 50 px at x = 250.
            r.min.x += r.size.x * (1 - f);
            r.size.x *= f;
            break;
        case Direction::TopToBottom:
            r.size.y *= f;
            break;
        case Direction::BottomToTop:
            r.min.y += r.size.y * (1 - f);
            r.size.y *= f;
            break;
    }
    return r;
}

void Image::validate(SceneCheck& check) const {
    checkPlacement(*this, check);
    // Written as a negation so that NaN is reported too.
    if (!(fillAmount_ >= 0 && fillAmount_ <= 1))
        check.problem("fillAmount", "is " + formatFloat(fillAmount_) + "; must lie within 0..1");
    if (!parseName(kDirections, fillDirection))
        check.problem("fillDirection", "is \"" + fillDirection + "\"; expected " + allowedNames(kDirections));
    if (!knownSprite(sprite))
        check.problem("sprite", "is \"" + sprite + "\"; expected empty (a rectangle) or one of " + spriteNames());
}

BUSLINE_REGISTER(Image)

}  // namespace engine::ui
