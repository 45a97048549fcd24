// Layout: anchors, pivot, offset and size, resolved from the canvas down.
#include "engine/ui/layout.h"

#include <glm/common.hpp>
#include <optional>

#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

namespace {

/// An object's unscaled rectangle in its parent's layout space, and the map from that space to the canvas:
/// canvas point = offset + scale * local point (layout units, y up).
struct Frame {
    glm::vec2 min{0}, size{0};
    glm::vec2 offset{0}, scale{1};
    float canvasHeight = 0;  // of the root canvas, to turn y up into screen y down
    float pixels = 1;        // screen pixels per canvas unit
};

bool hasCanvasAbove(const Object& o) {
    for (Object* p = o.parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return true;
    return false;
}

std::optional<Frame> frameOf(const Object& o) {
    if (auto* canvas = o.getComponent<Canvas>(); canvas && !hasCanvasAbove(o)) {
        glm::vec2 screen = Input::screenSize();
        Frame f;
        f.pixels = canvas->scaleFactor(screen);
        f.size = screen / f.pixels;
        f.canvasHeight = f.size.y;
        return f;
    }
    if (!o.parent()) return std::nullopt;
    std::optional<Frame> parent = frameOf(*o.parent());
    if (!parent) return std::nullopt;
    auto* rt = o.getComponent<RectTransform>();
    if (!rt) return parent;

    Frame f = *parent;
    glm::vec2 anchorLow = parent->min + rt->anchorMin * parent->size;
    glm::vec2 anchorHigh = parent->min + rt->anchorMax * parent->size;
    f.size = glm::max(anchorHigh - anchorLow + rt->sizeDelta, glm::vec2(0));
    glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * rt->pivot + rt->anchoredPosition;
    f.min = pivotPoint - rt->pivot * f.size;
    // The object's own scale works about its pivot, on itself and everything below it.
    glm::vec2 s(o.transform().localScale.x, o.transform().localScale.y);
    f.offset = parent->offset + parent->scale * (pivotPoint - s * pivotPoint);
    f.scale = parent->scale * s;
    return f;
}

}  // namespace

Canvas* canvasOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>()) return c;
    return nullptr;
}

Rect screenRect(const Object& o) {
    std::optional<Frame> f = frameOf(o);
    if (!f) return {};
    glm::vec2 a = f->offset + f->scale * f->min;
    glm::vec2 b = f->offset + f->scale * (f->min + f->size);
    glm::vec2 low = glm::min(a, b), high = glm::max(a, b);  // a negative scale mirrors
    Rect r;
    r.min = {low.x * f->pixels, (f->canvasHeight - high.y) * f->pixels};
    r.size = (high - low) * f->pixels;
    return r;
}

glm::vec2 pixelsPerUnit(const Object& o) {
    std::optional<Frame> f = frameOf(o);
    return f ? glm::abs(f->scale) * f->pixels : glm::vec2(0);
}

void checkPlacement(const Component& c, SceneCheck& check) {
    if (!c.object().getComponent<RectTransform>() && !c.object().getComponent<Canvas>())
        check.problem("", "needs a RectTransform on the same object to have a place on the screen");
    if (!canvasOf(c.object())) check.problem("", "is under no Canvas, so it is never drawn or touched");
}

}  // namespace engine::ui
