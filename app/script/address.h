// Addresses of the input script: which object a command acts on.
//   /Canvas/Controls/Throttle   an object path from the scene root
//   GameControl                 the object of the first such component, active ones first, in scene order
//   GameControl.pauseDialog     the object that a field references (fields may be chained)
#pragma once
#include <string>
#include <string_view>

#include "app/script/field_path.h"

namespace app::script {

struct Address {
    enum class Kind { Path, Type, Reference };
    Kind kind = Kind::Path;
    std::string text;                        ///< as written, for messages
    const engine::TypeInfo* type = nullptr;  ///< Type and Reference: the component type searched for
    FieldPath reference;                     ///< Reference: read from the object found for `type`
};

/// Reads an address; a quoted one must be an object path (names with spaces). False with the reason.
bool parseAddress(std::string_view text, bool quoted, Address& out, std::string& error);

/// The object an address names in the active scene, or nullptr with the reason.
engine::Object* resolveAddress(const Address& address, std::string& error);

}  // namespace app::script
