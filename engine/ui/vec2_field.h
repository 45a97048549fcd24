// Two-number designer fields (anchors, pivots, sizes): a glm::vec2 reads and writes as the struct {"x", "y"},
// so the scene loader, `expect value ...anchoredPosition.x` and the field docs need no kind of their own.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/reflection.h"

namespace engine {

/// Field table of a glm::vec2: "x" and "y".
const StructInfo& vec2StructInfo();

template <>
struct FieldTypeOf<glm::vec2> {
    static FieldType make() {
        FieldType f = fieldOfKind(FieldKind::Struct);
        f.structInfo = &vec2StructInfo();
        return f;
    }
};

}  // namespace engine
