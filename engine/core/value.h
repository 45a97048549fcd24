// A dynamically typed value: the argument of a bound operation, a reflected field read for a check,
// the argument of a script `call`.
#pragma once
#include <glm/vec3.hpp>
#include <string>
#include <variant>

#include "engine/core/handle.h"

namespace engine {

class Object;
class Component;

using ObjectRef = Handle<Object>;
using ComponentRef = Handle<Component>;

using Value = std::variant<std::monostate, bool, int, float, std::string, glm::vec3, ObjectRef, ComponentRef>;

/// Text of a float as the game's log prints it: shortest form that reads back the same ("1", "0.5", "16.7").
std::string formatFloat(float v);
/// Text of a value for messages and logs.
std::string toText(const Value& v);

}  // namespace engine
