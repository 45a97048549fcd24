// Designer bindings: an event of a widget, a waypoint or an animation calls a component's operation by name,
// with a fixed argument or with the event's own value (a slider's value). Scene files declare them; the
// reflection table of the target type runs them.
#pragma once
#include <string>
#include <vector>

#include "engine/core/value.h"

namespace engine {

struct Binding {
    ComponentRef target;         ///< whose operation runs
    std::string operation;       ///< its name in the target type's table
    Value argument;              ///< fixed argument (monostate: none)
    bool useEventValue = false;  ///< pass the event's own value instead of `argument`
};

using Bindings = std::vector<Binding>;

/// Runs every binding in order; an empty target or unknown operation is reported once and skipped.
void invokeBindings(const Bindings& bindings, const Value& eventValue = {});

}  // namespace engine
