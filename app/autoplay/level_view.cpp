// Finding the level's controls, dialogs, bus and buttons.
#include "app/autoplay/level_view.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "game/driving/bus_working.h"
#include "game/driving/game_complete_script.h"
#include "game/driving/game_control.h"
#include "game/driving/level_manager.h"
#include "packages/splines/train_controller.h"

namespace app::autoplay {

// All or nothing: each failed check returns a fresh empty view rather than the partly filled one,
// so alive() is false for it. On success `why` is left as the caller passed it.
LevelView LevelView::of(engine::Scene& scene, std::string& why) {
    LevelView v;
    v.controls = scene.findComponent<GameControl>();
    v.end = scene.findComponent<GameCompleteScript>();
    v.levels = scene.findComponent<LevelManager>();
    if (!v.controls || !v.end || !v.levels) {
        why = "scene " + scene.name() + " has no GameControl, GameCompleteScript and LevelManager: not a level scene";
        return {};
    }
    // The controls get the bus when the vehicle manager starts: from then on the level is set up.
    v.train = v.controls->trainControls;
    if (!v.train) {
        why = "the level has not handed a bus to the controls yet";
        return {};
    }
    // The bus is reached through the controls' train handle, not by searching the scene, so the
    // view describes the bus the throttle and brake act on.
    engine::Object& bus = v.train->object();
    v.bus = bus.getComponent<BusWorking>();
    auto* body = bus.getComponent<engine::BoxCollider>();
    if (!v.bus || !body) {
        why = bus.path() + " has no BusWorking and BoxCollider";
        return {};
    }
    // The collider's size is in the bus's local units, so its z scale turns it into metres: size
    // 10 at scale 1.2 gives 12. Only the bus's own scale counts, not a parent's.
    v.busLength = body->size.z * bus.transform().localScale.z;
    return v;
}

bool LevelView::alive() const { return controls && end && levels && bus && train; }

bool shown(const engine::ObjectRef& o) { return o && o->activeInHierarchy(); }

namespace {
bool runs(const engine::Bindings& bindings, std::string_view operation) {
    for (const engine::Binding& b : bindings)
        if (b.operation == operation) return true;
    return false;
}
}  // namespace

// Depth first, a parent before its children and siblings in order, so the first match wins when
// several buttons run the operation. Hidden objects are searched too; use shown() to learn whether
// the result is on screen.
engine::Object* buttonFor(engine::Object* root, std::string_view operation) {
    if (!root) return nullptr;
    if (auto* b = root->getComponent<engine::ui::Button>();
        b && (runs(b->onClick, operation) || runs(b->onPointerDown, operation)))
        return root;
    for (engine::Object* child : root->children())
        if (engine::Object* found = buttonFor(child, operation)) return found;
    return nullptr;
}

}  // namespace app::autoplay
