// The widget action registry.
#include "app/script/widget_actions.h"

#include <map>

#include "engine/core/component.h"
#include "engine/core/reflection.h"

namespace app {

namespace {
using Key = std::pair<std::string, PointerAction>;
// The map is built on the first call, so static initialisers in other files can register whatever
// order they run in.
std::map<Key, WidgetAction>& registry() {
    static std::map<Key, WidgetAction> r;
    return r;
}
}  // namespace

// The key holds the type's name, which the lookup matches against the component's typeName().
void registerWidgetAction(const engine::TypeInfo& type, PointerAction action, WidgetAction fn) {
    registry()[{type.name, action}] = std::move(fn);
}

// The pointer leads into the map's own entry; adding other entries does not move it, and
// registering the same key again changes the function behind it.
const WidgetAction* findWidgetAction(const engine::Component& component, PointerAction action) {
    auto it = registry().find({std::string(component.typeName()), action});
    return it == registry().end() ? nullptr : &it->second;
}

std::string widgetTypesFor(PointerAction action) {
    std::string s;
    // The map is sorted by type name first, so the names come out in order.
    for (auto& [key, fn] : registry())
        if (key.second == action) s += (s.empty() ? "" : ", ") + key.first;
    return s.empty() ? "none is built yet" : s;
}

std::string_view pointerActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Click: return "click";
        case PointerAction::Press: return "press";
        case PointerAction::Release: return "release";
        case PointerAction::Slide: return "slide";
    }
    return "?";
}

}  // namespace app
