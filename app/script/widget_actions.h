// How the script's pointer commands (click, press, release, slide) reach the UI widgets.
// The UI module registers, per widget component type, what each command does to a widget of that type; the
// script acts on the first component of the addressed object that has the action. Registering from a static
// initialiser in app/ is enough: the app library is linked whole.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Component;
struct TypeInfo;
}  // namespace engine

namespace app {

/// click: press and release over the widget; press: the pointer goes down on it and stays; release: the held
/// pointer comes up; slide: grab, set the value, let go.
enum class PointerAction { Click, Press, Release, Slide };

/// Does one action to a widget (`value` is the slide's, 0 otherwise); returns an empty text when the widget took
/// it, else why not ("the button is not interactable").
using WidgetAction = std::function<std::string(engine::Component& widget, float value)>;

/// Installs what an action does to widgets of one type (replacing an earlier one).
void registerWidgetAction(const engine::TypeInfo& type, PointerAction action, WidgetAction fn);
/// The action registered for the component's type, or nullptr.
const WidgetAction* findWidgetAction(const engine::Component& component, PointerAction action);
/// Names of the widget types that take an action, for messages ("Button, Slider").
std::string widgetTypesFor(PointerAction action);
std::string_view pointerActionName(PointerAction action);

}  // namespace app
