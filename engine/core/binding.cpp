// Running designer bindings.
#include "engine/core/binding.h"

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace engine {

void invokeBindings(const Bindings& bindings, const Value& eventValue) {
    // Copy: a bound operation may change the widget that owns the list (or load a scene).
    Bindings copy = bindings;
    for (const Binding& b : copy) {
        Component* c = b.target.get();
        if (!c) {
            sceneError("binding", b.operation, "(destroyed or empty target)",
                       "the bound component is gone; the call is skipped");
            continue;
        }
        const bool withArgument = b.useEventValue || !std::holds_alternative<std::monostate>(b.argument);
        const OperationInfo* op = c->type().findOperation(b.operation, withArgument);
        if (!op) {
            sceneError(c->typeName(), b.operation, c->object().path(), "no such operation; the call is skipped");
            continue;
        }
        op->invoke(*c, b.useEventValue ? eventValue : b.argument);
    }
}

}  // namespace engine
