// Compiling and reading reflected paths.
#include "app/script/field_path.h"

#include <array>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace app::script {

namespace {

// Turns a dotted path into a list of typed steps, then replays those steps on live objects to read
// or write what it leads to. compilePath resolves each segment against the reflection tables, so
// readPath and writePath need no name lookups. Both rely on walk, which tracks the current object,
// component or struct row; readPath follows the whole path, while writePath stops at the owner of
// what it changes. A path has to compile before the other functions see it, and writePath expects
// one that writablePath has accepted.
constexpr std::array<std::pair<std::string_view, ObjectProperty>, 6> kProperties{{
    {"name", ObjectProperty::Name},
    {"tag", ObjectProperty::Tag},
    {"active", ObjectProperty::Active},
    {"activeInHierarchy", ObjectProperty::ActiveInHierarchy},
    {"childCount", ObjectProperty::ChildCount},
    {"position", ObjectProperty::Position},
}};
// Written out by hand for error messages, so it has to be kept in step with kProperties.
constexpr std::string_view kPropertyList = "name, tag, active, activeInHierarchy, childCount, position";

// Leaves p untouched when nothing matches, so a step that turns out to be a component or a field
// keeps its default property.
bool propertyNamed(std::string_view s, ObjectProperty& p) {
    for (auto& [name, prop] : kProperties)
        if (name == s) return p = prop, true;
    return false;
}

PathResult propertyResult(ObjectProperty p) {
    switch (p) {
        case ObjectProperty::Name:
        case ObjectProperty::Tag:
            return PathResult::Text;
        case ObjectProperty::Active:
        case ObjectProperty::ActiveInHierarchy:
            return PathResult::Bool;
        case ObjectProperty::ChildCount:
            return PathResult::Number;
        case ObjectProperty::Position:
            return PathResult::Vector;
    }
    return PathResult::Text;
}

std::string fieldList(const std::vector<engine::FieldInfo>& fields) {
    std::string s;
    for (auto& f : fields) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

/// Where a reflected field leads: a value kind, a referenced object or component (`type` set), or a struct
/// (`structInfo` set).
bool fieldResult(const engine::FieldInfo& f, PathResult& result, const engine::TypeInfo*& type,
                 const engine::StructInfo*& structInfo, std::string& error) {
    using engine::FieldKind;
    // Only the Component and Struct cases move type or structInfo. The other kinds leave the old
    // pointers in place, and compilePath does not look at them because it chooses by result.
    switch (f.type.kind) {
        case FieldKind::Bool:
            result = PathResult::Bool;
            return true;
        case FieldKind::Int:
        case FieldKind::Float:
        case FieldKind::List:
            result = PathResult::Number;
            return true;  // a list reads as its length
        case FieldKind::String:
        case FieldKind::Asset:
            result = PathResult::Text;
            return true;  // an asset reads as its name
        case FieldKind::Vec3:
        case FieldKind::Color:
            result = PathResult::Vector;
            return true;
        case FieldKind::Object:
            result = PathResult::Object;
            return true;
        case FieldKind::Component: {
            // The type comes from the field's declaration, not from a live object, so the segments
            // after it can be checked even while the reference is empty.
            std::string name = f.type.componentTypeName();
            type = engine::TypeRegistry::instance().find(name);
            if (!type) {
                error = "'" + f.name + "' refers to a " + name + ", which is not a registered component type";
                return false;
            }
            result = PathResult::Component;
            return true;
        }
        case FieldKind::Struct:
            structInfo = f.type.structInfo;
            result = PathResult::Struct;
            return true;
        case FieldKind::Binding:
            break;
    }
    error = "'" + f.name + "' is a " + std::string(engine::fieldKindName(f.type.kind)) + " and has no value to check";
    return false;
}

}  // namespace

// Works as a state machine: out.result says what the segments so far lead to, and so which names
// may follow. For "position.x" it starts at Object, "position" makes it Vector, "x" makes it
// Number and the text ends. Success means at least one step, which writablePath and writePath need
// when they take the last one. After a failure out holds only the part compiled so far.
bool compilePath(std::string_view text, FieldPath& out, std::string& error) {
    out = FieldPath{std::string(text), {}, PathResult::Object};
    const engine::TypeInfo* type = nullptr;          // of the current component
    const engine::StructInfo* structInfo = nullptr;  // of the current struct
    std::string previous = "the object";
    while (true) {
        // Without a dot, substr takes all that is left as the last segment. An empty text, or a
        // trailing dot as in "tag.", yields an empty segment and is refused.
        size_t dot = text.find('.');
        std::string seg(text.substr(0, dot));
        if (seg.empty()) {
            error = "empty segment in '" + out.text + "'";
            return false;
        }
        PathStep step{PathStep::Kind::Property, seg};
        switch (out.result) {
            case PathResult::Object:
                if (propertyNamed(seg, step.property)) {
                    out.result = propertyResult(step.property);
                } else if ((step.type = engine::TypeRegistry::instance().find(seg))) {
                    step.kind = PathStep::Kind::Component;
                    type = step.type;
                    out.result = PathResult::Component;
                } else {
                    error = "'" + seg + "' is neither a component type nor one of " + std::string(kPropertyList);
                    return false;
                }
                break;
            case PathResult::Component:
                // Fields are tried first, so a component field called "enabled" or "name" hides
                // the built-in meaning of that word.
                if ((step.field = type->findField(seg))) {
                    step.kind = PathStep::Kind::Field;
                    // Moves type or structInfo on to what the field leads to, so the next segment
                    // is looked up there and no longer in this component.
                    if (!fieldResult(*step.field, out.result, type, structInfo, error)) return false;
                } else if (seg == "enabled") {
                    step.kind = PathStep::Kind::Enabled;
                    out.result = PathResult::Bool;
                } else if (propertyNamed(seg, step.property)) {
                    out.result = propertyResult(step.property);  // of the component's object
                } else {
                    error = type->name + " has no field '" + seg + "' (fields: " + fieldList(type->fields) +
                            "; also enabled, " + std::string(kPropertyList) + ")";
                    return false;
                }
                break;
            case PathResult::Struct:
                if (!(step.field = structInfo->findField(seg))) {
                    error = "'" + previous + "' (" + structInfo->name + ") has no field '" + seg +
                            "' (fields: " + fieldList(structInfo->fields) + ")";
                    return false;
                }
                step.kind = PathStep::Kind::Field;
                if (!fieldResult(*step.field, out.result, type, structInfo, error)) return false;
                break;
            case PathResult::Vector:
                if (seg != "x" && seg != "y" && seg != "z") {
                    error = "'" + previous + "' is a vector: expected x, y or z after it, found '" + seg + "'";
                    return false;
                }
                step.kind = PathStep::Kind::Axis;
                step.axis = seg[0] - 'x';
                out.result = PathResult::Number;
                break;
            case PathResult::Bool:
            case PathResult::Number:
            case PathResult::Text:
                error = "'" + previous + "' is a value: nothing can follow it, found '" + seg + "'";
                return false;
        }
        out.steps.push_back(std::move(step));
        previous = seg;
        if (dot == std::string_view::npos) return true;
        text.remove_prefix(dot + 1);
    }
}

namespace {
engine::Value propertyValue(const engine::Object& o, ObjectProperty p) {
    switch (p) {
        case ObjectProperty::Name:
            return o.name();
        case ObjectProperty::Tag:
            return o.tag();
        case ObjectProperty::Active:
            return o.activeSelf();
        case ObjectProperty::ActiveInHierarchy:
            return o.activeInHierarchy();
        case ObjectProperty::ChildCount:
            return static_cast<int>(o.childCount());
        case ObjectProperty::Position:
            return o.transform().position();
    }
    return {};
}
}  // namespace

namespace {
/// Follows the first `count` steps of a path; the object, component, struct row and value where they lead.
struct Walk {
    engine::Object* object = nullptr;
    engine::Component* component = nullptr;
    void* row = nullptr;  // the current struct, inside `component`
    engine::Value value;
};

// After a successful walk exactly one of w.object and w.component is set, since following a
// component or an object reference swaps one for the other. Compilation has fixed which kinds can
// follow each other, so the steps use these pointers without a test. What can still fail is live
// state: a component the object lacks or an empty reference. A count of 0 succeeds and stays at
// the start object.
bool walk(const FieldPath& path, size_t count, engine::Object& from, Walk& w, std::string& error) {
    w = Walk{};
    w.object = &from;
    for (size_t i = 0; i < count; ++i) {
        const PathStep& step = path.steps[i];
        switch (step.kind) {
            case PathStep::Kind::Component:
                w.component = w.object->getComponent(*step.type);
                if (!w.component) {
                    error = w.object->path() + " has no " + step.type->name;
                    return false;
                }
                w.object = nullptr;
                break;
            case PathStep::Kind::Field: {
                // Inside a struct the owner is the row, otherwise the component. The row is
                // cleared at once because this field may lead out of the struct; a nested struct
                // sets it again to the inner one.
                void* owner = w.row ? w.row : static_cast<void*>(w.component);
                w.row = nullptr;
                if (step.field->type.kind == engine::FieldKind::Struct) {
                    w.row = step.field->address(owner);
                    break;
                }
                engine::Value v = step.field->get(owner);
                // Built before the reference is followed, because the branches below overwrite
                // w.component, which supplies these names.
                std::string where = std::string(w.component->typeName()) + "." + step.field->name + " on " +
                                    w.component->object().path();
                if (auto* o = std::get_if<engine::ObjectRef>(&v)) {
                    if (!(w.object = o->get())) return error = where + " is empty", false;
                    w.component = nullptr;
                } else if (auto* c = std::get_if<engine::ComponentRef>(&v)) {
                    if (!(w.component = c->get())) return error = where + " is empty", false;
                } else {
                    w.value = std::move(v);
                }
                break;
            }
            case PathStep::Kind::Enabled:
                w.value = w.component->enabled();
                break;
            case PathStep::Kind::Property:
                w.value = propertyValue(w.object ? *w.object : w.component->object(), step.property);
                break;
            case PathStep::Kind::Axis:
                w.value = std::get<glm::vec3>(w.value)[step.axis];
                break;
        }
    }
    return true;
}
}  // namespace

// The object or component where the walk ended is handed out even when a value was read: "tag"
// gives both the object and its text. Callers tell them apart by path.result, not by the pointers.
// On failure out is left as it was.
bool readPath(const FieldPath& path, engine::Object& from, PathValue& out, std::string& error) {
    Walk w;
    if (!walk(path, path.steps.size(), from, w, error)) return false;
    out = PathValue{w.object, w.component, std::move(w.value)};
    return true;
}

bool writablePath(const FieldPath& path, std::string& error) {
    const PathStep& last = path.steps.back();
    bool ok = false;
    switch (last.kind) {
        case PathStep::Kind::Field: {
            // Lists read as their length and assets as their name: neither can be written back from that.
            engine::FieldKind kind = last.field->type.kind;
            ok = (path.result == PathResult::Bool || path.result == PathResult::Number ||
                  path.result == PathResult::Text) &&
                 kind != engine::FieldKind::List && kind != engine::FieldKind::Asset;
            break;
        }
        case PathStep::Kind::Enabled:
            ok = true;
            break;
        case PathStep::Kind::Property:
            ok = last.property == ObjectProperty::Active;
            break;
        case PathStep::Kind::Axis:  // of an object's position, not of a vector field
            // compilePath accepts an axis only after a vector, so there is a step before it to
            // look at. In "position.x" that step is a Property; after a vector field it is a Field
            // and the path is refused.
            ok = path.steps[path.steps.size() - 2].kind == PathStep::Kind::Property;
            break;
        case PathStep::Kind::Component:
            break;
    }
    if (!ok)
        error =
            "'" + path.text + "' cannot be set (a bool, number or text field, enabled, active or position.x|y|z can)";
    return ok;
}

bool writePath(const FieldPath& path, engine::Object& from, const engine::Value& v, std::string& error) {
    const PathStep& last = path.steps.back();
    bool axis = last.kind == PathStep::Kind::Axis;
    Walk w;
    // Walks only to the owner of what is written. An axis drops two steps because a position is
    // set as a whole on its object: "position.x" has 2 steps, so 0 are walked and the start object
    // is used, while "GameControl.throttle.value" has 3 and walks 2.
    if (!walk(path, path.steps.size() - (axis ? 2 : 1), from, w, error)) return false;
    engine::Object& object = w.object ? *w.object : w.component->object();
    switch (last.kind) {
        case PathStep::Kind::Field:
            if (!last.field->set(w.row ? w.row : static_cast<void*>(w.component), v))
                return error = "'" + path.text + "' does not take " + engine::toText(v), false;
            return true;
        case PathStep::Kind::Enabled:
            // std::get throws unless v holds a bool; parseSet ensures that by matching the value
            // against path.result.
            w.component->setEnabled(std::get<bool>(v));
            return true;
        case PathStep::Kind::Property:
            object.setActive(std::get<bool>(v));
            return true;
        case PathStep::Kind::Axis: {
            // The whole position is read, changed on one axis and set again, so the other two axes
            // keep their current values. An int 3 is stored as 3.0f.
            glm::vec3 p = object.transform().position();
            p[last.axis] = std::holds_alternative<int>(v) ? static_cast<float>(std::get<int>(v)) : std::get<float>(v);
            object.transform().setPosition(p);
            return true;
        }
        case PathStep::Kind::Component:
            break;
    }
    return false;
}

}  // namespace app::script
