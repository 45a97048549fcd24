// The checks a touch passes on its way to a widget, in the order a player would notice them.
#include "engine/ui/reach.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/layout.h"
#include "engine/ui/widget.h"

namespace engine::ui {

std::string whyUntouchable(const Widget& widget, glm::vec2 point) {
    const Object& o = widget.object();
    const std::string path = o.path();
    if (&o.scene() != SceneManager::active()) return path + " is not in the active scene";
    if (!o.activeInHierarchy()) return path + " is not shown (inactive)";
    if (!widget.enabled()) return path + " " + std::string(widget.typeName()) + " is disabled";
    if (!widget.interactable) return path + " " + std::string(widget.typeName()) + " is not interactable";
    if (!canvasOf(o)) return path + " is under no Canvas";
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && !c->enabled()) return path + " is under the disabled Canvas " + p->path();
    Rect r = widget.screenRect();
    glm::vec2 screen = Input::screenSize();
    if (r.empty() || r.max().x < 0 || r.max().y < 0 || r.min.x > screen.x || r.min.y > screen.y)
        return path + " has no area on the screen";
    Hit hit = hitTest(o.scene(), point);
    if (hit.widget != &widget)
        return hit.object ? path + " is covered at the touch point by " + hit.object->path()
                          : path + " takes no touch at its touch point";
    return {};
}

}  // namespace engine::ui
