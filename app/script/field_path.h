// Reflected paths of the input script: "GameControl.throttle.value", "position.x", "AudioSource.enabled",
// "RectTransform.anchoredPosition.x" (a field of a struct field).
// A path is compiled once against the reflection tables (so a typo is found before any frame runs), then read
// from a live object as often as a check needs it, following object and component references segment by segment.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

namespace app::script {

/// What a path leads to, known when it is compiled. A Struct (a table row, a 2D vector) needs a field after it.
enum class PathResult { Object, Component, Struct, Bool, Number, Text, Vector };

/// Properties every object has, readable without a component.
enum class ObjectProperty { Name, Tag, Active, ActiveInHierarchy, ChildCount, Position };

struct PathStep {
    enum class Kind { Component, Field, Enabled, Property, Axis } kind;
    std::string segment;                       ///< as written, for messages
    const engine::TypeInfo* type = nullptr;    ///< Component: which component of the current object
    const engine::FieldInfo* field = nullptr;  ///< Field: of the current component, or of the current struct
    ObjectProperty property = ObjectProperty::Name;
    int axis = 0;  ///< Axis: 0 x, 1 y, 2 z
};

struct FieldPath {
    std::string text;
    std::vector<PathStep> steps;
    PathResult result = PathResult::Object;
};

/// Compiles a dotted path read from an object; false with the reason (naming the bad segment) when it cannot.
bool compilePath(std::string_view text, FieldPath& out, std::string& error);

/// What reading a path produced: an object, a component, or a value (bool, int, float, text, vector).
struct PathValue {
    engine::Object* object = nullptr;
    engine::Component* component = nullptr;
    engine::Value value;
};

/// Reads a compiled path from an object; false with the reason (an empty reference, a missing component).
bool readPath(const FieldPath& path, engine::Object& from, PathValue& out, std::string& error);

/// Whether `set` can write what the path leads to: a bool, number or text field, `enabled`, `active`, or
/// `position.x|y|z` (world metres); false with the reason.
bool writablePath(const FieldPath& path, std::string& error);

/// Writes a value (of the kind the path reads as) where a writable path leads; false with the reason.
bool writePath(const FieldPath& path, engine::Object& from, const engine::Value& v, std::string& error);

}  // namespace app::script
