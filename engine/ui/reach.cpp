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

namespace {

// Decides whether a touch at a point would reach a widget and, if not, puts the reason into words.
// Both public functions run firstMiss, so the yes/no answer and the message come from the same
// checks. The checks stop at the first failure, so a widget that is both hidden and covered is
// reported as hidden.
enum class Miss { None, OtherScene, Hidden, Disabled, NotInteractable, NoCanvas, CanvasOff, NoArea, Covered };

/// The first check a touch at `point` fails; `by` names the canvas that is off or the object that covers.
Miss firstMiss(const Widget& widget, glm::vec2 point, const Object*& by) {
    const Object& o = widget.object();
    if (&o.scene() != SceneManager::active()) return Miss::OtherScene;
    if (!o.activeInHierarchy()) return Miss::Hidden;
    if (!widget.enabled()) return Miss::Disabled;
    if (!widget.interactable) return Miss::NotInteractable;
    if (!canvasOf(o)) return Miss::NoCanvas;
    // The walk goes on to the root instead of stopping at the nearest Canvas, so a disabled Canvas
    // further up counts even when the nearer one is enabled.
    for (const Object* p = &o; p; p = p->parent())
        if (auto* c = p->getComponent<Canvas>(); c && !c->enabled()) return by = p, Miss::CanvasOff;
    Rect r = widget.screenRect();
    glm::vec2 screen = Input::screenSize();
    // A rectangle partly on the screen passes, as does one that merely touches an edge, because
    // the comparisons are strict.
    if (r.empty() || r.max().x < 0 || r.max().y < 0 || r.min.x > screen.x || r.min.y > screen.y) return Miss::NoArea;
    Hit hit = hitTest(o.scene(), point);
    // Anything but this very widget counts as covered, including a hit on no object; `by` is then
    // null.
    if (hit.widget != &widget) return by = hit.object, Miss::Covered;
    return Miss::None;
}

}  // namespace

bool touchable(const Widget& widget, glm::vec2 point) {
    const Object* by = nullptr;
    return firstMiss(widget, point, by) == Miss::None;
}

std::string whyUntouchable(const Widget& widget, glm::vec2 point) {
    const Object* by = nullptr;
    const Miss miss = firstMiss(widget, point, by);
    const std::string path = widget.object().path();
    const std::string type(widget.typeName());
    switch (miss) {
        case Miss::None:
            return {};
        case Miss::OtherScene:
            return path + " is not in the active scene";
        case Miss::Hidden:
            return path + " is not shown (inactive)";
        case Miss::Disabled:
            return path + " " + type + " is disabled";
        case Miss::NotInteractable:
            return path + " " + type + " is not interactable";
        case Miss::NoCanvas:
            return path + " is under no Canvas";
        case Miss::CanvasOff:
            return path + " is under the disabled Canvas " + by->path();
        case Miss::NoArea:
            return path + " has no area on the screen";
        case Miss::Covered:
            // A null `by` means nothing can be named as the cover, hence the second wording.
            return by ? path + " is covered at the touch point by " + by->path()
                      : path + " takes no touch at its touch point";
    }
    return {};
}

}  // namespace engine::ui
