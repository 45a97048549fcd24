// Hit testing, front to back through the draw order.
#include "engine/ui/hit_test.h"

#include "engine/core/object.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace engine::ui {

namespace {
// Walks the draw order backwards, so the first object that takes touches and contains the point is
// the topmost one, then climbs its parents for a widget to receive the touch.
Widget* enabledWidget(const Object& o) {
    for (Widget* w : o.getComponents<Widget>())
        if (w->enabled()) return w;
    return nullptr;
}

bool takesTouches(const Object& o) {
    if (enabledWidget(o)) return true;
    for (Image* i : o.getComponents<Image>())
        if (i->enabled() && i->raycastTarget) return true;
    return false;
}
}  // namespace

Hit hitTest(const Scene& scene, glm::vec2 point) {
    std::vector<Object*> order = drawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object& o = **it;
        if (!takesTouches(o) || !screenRect(o).contains(point)) continue;
        Hit hit{&o, nullptr};
        // The climb starts at the object itself and passes over disabled widgets, so a touch on a
        // label image inside a button reaches the button.
        for (Object* p = &o; p && !hit.widget; p = p->parent()) hit.widget = enabledWidget(*p);
        return hit;
    }
    return {};
}

}  // namespace engine::ui
