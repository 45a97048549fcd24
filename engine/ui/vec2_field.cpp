// The {"x", "y"} table behind glm::vec2 fields.
#include "engine/ui/vec2_field.h"

namespace engine {

const StructInfo& vec2StructInfo() {
    static const StructInfo info = [] {
        StructInfo s;
        s.name = "Vector2";
        auto axis = [](std::string name, float glm::vec2::*member) {
            FieldInfo f;
            f.name = std::move(name);
            f.type = fieldOfKind(FieldKind::Float);
            // Each axis keeps its own member pointer in the lambda, so one accessor shape serves
            // both x and y. The owner must really point at a glm::vec2, because the static_cast
            // checks nothing.
            f.address = [member](void* owner) -> void* { return &(static_cast<glm::vec2*>(owner)->*member); };
            return f;
        };
        s.fields.push_back(axis("x", &glm::vec2::x));
        s.fields.push_back(axis("y", &glm::vec2::y));
        return s;
    }();
    return info;
}

}  // namespace engine
