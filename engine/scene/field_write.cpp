// Scene loading, pass 2: writes the recorded field values through the reflection tables (references resolve
// here, when every object of the file exists), then checks each component's own scene contract.
#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_check.h"
#include "engine/scene/scene_load.h"

namespace engine::sceneload {

namespace {

// Copies JSON values into the memory of live components and reports what does not fit.
// writeRecords walks the recorded fields and hands each to writeValue, which picks the conversion
// by field kind and calls itself for struct fields and list items. Paths to objects go through
// resolveObject, and bindings through writeBinding and readArgument. Faults collect in problems_
// and loading goes on, so one pass can report many. writeRecords must run before checkContracts,
// which reads the written values and skips the components marked in unsound_.
bool isEmptyReference(const JsonValue& v) {
    return v.kind == JsonValue::Kind::Null || (v.kind == JsonValue::Kind::String && v.text.empty());
}

// Three numbers (a vector) or, with `allowFourth`, three or four (a colour; alpha defaults to 1).
bool readNumbers(const JsonValue& v, bool allowFourth, glm::vec4& out) {
    size_t n = v.items.size();
    if (v.kind != JsonValue::Kind::Array || !(n == 3 || (allowFourth && n == 4))) return false;
    // Alpha is preset to 1, so [0.2, 0.4, 0.6] gives (0.2, 0.4, 0.6, 1) and a fourth number
    // replaces it. A bad item can leave this half filled, so callers use it only when the result
    // is true.
    out = {0, 0, 0, 1};
    for (size_t i = 0; i < n; ++i)
        if (!v.items[i].toFloat(out[static_cast<int>(i)])) return false;
    return true;
}

std::string componentList(const Object& o) {
    std::string s;
    for (auto& c : o.components()) s += (s.empty() ? "" : ", ") + std::string(c->typeName());
    return s.empty() ? "no components" : "it has " + s;
}

std::string fieldList(const StructInfo& info) {
    std::string s;
    for (auto& f : info.fields) s += (s.empty() ? "" : ", ") + f.name;
    return s.empty() ? "none" : s;
}

std::string operationList(const TypeInfo& t) {
    std::string s;
    for (auto& op : t.operations) s += (s.empty() ? "" : ", ") + op.name;
    return s.empty() ? "it has none" : "its operations: " + s;
}

// The argument kind as a designer writes it in "arg".
std::string argForm(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Bool:
            return "true or false";
        case ArgKind::Int:
            return "a whole number (int)";
        case ArgKind::Float:
            return "a number (float)";
        case ArgKind::String:
            return "a text";
        case ArgKind::Object:
            return "an object path";
        case ArgKind::Component:
            return "the path of an object carrying the component";
    }
    return "?";
}

}  // namespace

void SceneLoad::writeRecords() {
    for (const Record& r : records_) {
        // writeValue returns nothing, so a grown problem list is the sign that this record failed.
        // One bad field is enough to mark the whole component.
        size_t before = problems_.size();
        void* owner = static_cast<void*>(r.component);  // component fields take the Component base as owner
        writeValue(r.field->type, r.field->address(owner), *r.value, r.scope->placeOf(*r.value), *r.scope);
        if (problems_.size() != before) unsound_.insert(r.component);
    }
}

// The member is a bare address and type.kind alone decides what it is cast to, so the two must
// describe the same field. A value of the wrong JSON kind is reported and the member keeps what it
// held. Structs and lists are not all or nothing: their good parts stay written beside a reported
// bad one.
void SceneLoad::writeValue(const FieldType& type, void* member, const JsonValue& v, const Where& at,
                           const FileScope& scope) {
    auto wrong = [&](std::string_view expected) {
        problem(at, "wrong value type: found " + describeJson(v) + ", expected " + std::string(expected));
    };
    switch (type.kind) {
        case FieldKind::Bool:
            if (v.kind == JsonValue::Kind::Bool)
                *static_cast<bool*>(member) = v.boolean;
            else
                wrong("true or false");
            return;
        case FieldKind::Int:
            // The conversion writes straight into the member; its result only tells whether to
            // report.
            if (!v.toInt(*static_cast<int*>(member))) wrong("a whole number (int)");
            return;
        case FieldKind::Float:
            if (!v.toFloat(*static_cast<float*>(member))) wrong("a number (float)");
            return;
        case FieldKind::String:
            if (v.kind == JsonValue::Kind::String)
                *static_cast<std::string*>(member) = v.text;
            else
                wrong("a text");
            return;
        case FieldKind::Vec3: {
            glm::vec4 n;
            if (readNumbers(v, false, n))
                *static_cast<glm::vec3*>(member) = glm::vec3(n);
            else
                wrong("a vector [x, y, z]");
            return;
        }
        case FieldKind::Color: {
            glm::vec4 n;
            if (readNumbers(v, true, n))
                *static_cast<glm::vec4*>(member) = n;
            else
                wrong("a colour [r, g, b, a] (0..1)");
            return;
        }
        case FieldKind::Object:
        case FieldKind::Component: {
            auto& handle = *static_cast<HandleBase*>(member);
            if (isEmptyReference(v)) {
                // Null or an empty text is a valid way to say "no reference". It clears the
                // handle, even one the component had set itself, and is no problem.
                handle.id = {};
                return;
            }
            if (v.kind != JsonValue::Kind::String) {
                wrong(type.kind == FieldKind::Object ? "an object path"
                                                     : "the path of an object carrying the component");
                return;
            }
            Object* o = resolveObject(v, at, scope);
            // resolveObject has already reported why, so a second message here would repeat it.
            if (!o) return;
            if (type.kind == FieldKind::Object) {
                handle.id = o->handleId();
                return;
            }
            // The first component that fits, in the object's own order, is taken; a later one that
            // also fits cannot be reached through a path.
            for (auto& c : o->components())
                if (type.acceptsComponent(*c)) {
                    handle.id = c->handleId();
                    return;
                }
            problem(at, "reference \"" + std::string(v.text) + "\": " + o->path() + " has no " +
                            type.componentTypeName() + " component (" + componentList(*o) + ")");
            return;
        }
        case FieldKind::Asset: {
            if (isEmptyReference(v)) {
                type.setAsset(member, nullptr);
                return;
            }
            if (v.kind != JsonValue::Kind::String) {
                wrong("an asset path relative to the content folder");
                return;
            }
            // The place is spelled out only for an asset that cannot be read (a search of the whole file).
            auto asset = Assets::load(
                type.assetType, v.text, [&at] { return at.place(); }, problems_);
            // A failed load leaves the member as it was, unlike an empty reference, which clears
            // it.
            if (asset) type.setAsset(member, std::move(asset));
            return;
        }
        case FieldKind::Struct: {
            const StructInfo& info = *type.structInfo;
            if (v.kind != JsonValue::Kind::Object) {
                wrong("an object of " + info.name + " fields");
                return;
            }
            // Walked by index because repeatedKey needs the position of the member among its
            // siblings.
            for (size_t i = 0; i < v.members.size(); ++i) {
                auto& [key, value] = v.members[i];
                const FieldInfo* f = info.findField(key);
                // Tested before the unknown-field case, so a key skipped as repeated is neither
                // written nor reported as unknown as well.
                if (repeatedKey(v, i, at)) continue;
                if (!f)
                    problem(at / key, "unknown field \"" + std::string(key) + "\" of " + info.name +
                                          "; its fields: " + fieldList(info));
                else
                    writeValue(f->type, f->address(member), value, at / key, scope);
            }
            return;
        }
        case FieldKind::Binding:
            writeBinding(member, v, at, scope);
            return;
        case FieldKind::List: {
            if (v.kind != JsonValue::Kind::Array) {
                wrong("a list [ ... ]");
                return;
            }
            // The list gets its full length before an element address is taken, since growing it
            // later could move the elements. Items and elements then share an index: in a list of
            // floats, [1, "x", 3] gives three elements and one problem, at index 1.
            type.listResize(member, v.items.size());
            for (size_t i = 0; i < v.items.size(); ++i)
                writeValue(*type.element, type.listAt(member, i), v.items[i], at / i, scope);
            return;
        }
    }
}

// Walks a path one name at a time, starting from the scene root or from the scope's root object.
// The caller must have checked that the value is a text. A null result has always been reported
// here, so callers just stop. For "/A/B" the first step looks for A among the scene's roots and
// the second for B among A's children.
Object* SceneLoad::resolveObject(const JsonValue& v, const Where& at, const FileScope& scope) {
    std::string_view rest = v.text;
    Object* cur = nullptr;  // nullptr: the scene root
    if (rest == "." || rest.starts_with("./")) {
        // Drops "./", or the lone "." when that is the whole text. A lone "." leaves nothing to
        // walk, so in a prefab it names the prefab's root itself.
        rest.remove_prefix(rest.size() > 1 ? 2 : 1);
        cur = scope.root;  // in a scene file "./A" is "/A"
    } else if (rest.starts_with("/")) {
        rest.remove_prefix(1);
    } else {
        problem(at, "found " + describeJson(v) +
                        ", expected an object path: \"/A/B\" from the scene root or \"./B\" from the prefab's root");
        return nullptr;
    }
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        // Without a slash, find gives npos and substr takes all that is left, so "A/B" yields A,
        // then B, and then ends the loop.
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" and "/A/B/" mean the same as "/A/B".
        if (part.empty()) continue;
        Object* next = nullptr;
        if (cur) {
            next = cur->findChild(part);
        } else {
            for (Object* r : scene_.roots())
                if (r->name() == part) {
                    next = r;
                    break;
                }
        }
        if (!next) {
            problem(at, "reference \"" + std::string(v.text) + "\" names no object: " +
                            (cur ? cur->path() + " has no child" : std::string("the scene has no root object")) +
                            " \"" + std::string(part) + "\"");
            return nullptr;
        }
        cur = next;
    }
    // Reached with null only when the path held no name and began at the scene root, as "/" does,
    // or "." in a scene file.
    if (!cur) problem(at, "reference \"" + std::string(v.text) + "\" names the scene root, which is no object");
    return cur;
}

void SceneLoad::writeBinding(void* member, const JsonValue& v, const Where& at, const FileScope& scope) {
    if (v.kind != JsonValue::Kind::Object) {
        problem(at, "wrong value type: found " + describeJson(v) +
                        ", expected a binding { \"target\", \"component\", \"call\", \"arg\" }");
        return;
    }
    Keyed keys;
    if (!sortKeys(v, at, {Key::Target, Key::Component, Key::Call, Key::Arg}, keys)) return;
    const JsonValue* target = keys[Key::Target];
    const JsonValue* component = keys[Key::Component];
    const JsonValue* call = keys[Key::Call];
    // All three keys are tested before giving up, so a binding that lacks both target and call
    // gets both messages in one go.
    bool complete = true;
    auto require = [&](const JsonValue* k, std::string_view key, std::string_view what) {
        if (k && k->kind == JsonValue::Kind::String && !k->text.empty()) return;
        problem(at / key,
                std::string("found ") + (k ? describeJson(*k) : "nothing") + "; expected " + std::string(what));
        complete = false;
    };
    require(target, "target", "the path of the object whose component is called");
    require(component, "component", "the component type's name");
    require(call, "call", "the operation's name");
    if (!complete) return;
    const TypeInfo* type = TypeRegistry::instance().find(component->text);
    if (!type) {
        problem(at / "component", "unknown component type \"" + std::string(component->text) + "\"");
        return;
    }
    // The lookup is also told whether the binding has an argument, not just the name. readArgument
    // still checks both mismatches: an argument given where none is taken, and one missing where
    // it is needed.
    const OperationInfo* op = type->findOperation(call->text, keys[Key::Arg] != nullptr);
    if (!op) {
        problem(at / "call",
                "unknown operation \"" + std::string(call->text) + "\" of " + type->name + "; " + operationList(*type));
        return;
    }
    // Built aside and moved into the member only at the end, so a faulty binding leaves the member
    // untouched.
    Binding b;
    b.operation = op->name;
    Object* o = resolveObject(*target, at / "target", scope);
    Component* c = o ? o->getComponent(*type) : nullptr;
    if (o && !c) problem(at / "target", o->path() + " has no " + type->name + " component (" + componentList(*o) + ")");
    // Read even when the target was not found, so that a bad argument is reported in the same
    // pass.
    bool argOk = readArgument(*op, type->name, keys[Key::Arg], at, scope, b);
    if (!c || !argOk) return;
    b.target = ComponentRef(c);
    *static_cast<Binding*>(member) = std::move(b);
}

// Fills the binding's argument according to the kind the operation declares. False means a problem
// has been reported, except for a kind the switch does not list; the caller then drops the whole
// binding.
bool SceneLoad::readArgument(const OperationInfo& op, const std::string& typeName, const JsonValue* arg,
                             const Where& bindingAt, const FileScope& scope, Binding& out) {
    Where at = bindingAt / "arg";
    std::string who = typeName + "." + op.name;
    if (op.arg == ArgKind::None) {
        if (arg) problem(at, who + " takes no argument; found " + describeJson(*arg) + "; remove \"arg\"");
        return !arg;
    }
    if (!arg) {
        problem(at, who + " takes an argument (" + argForm(op.arg) + "); \"arg\" is missing");
        return false;
    }
    // Comes before the checks by kind, so "$value" is accepted for each operation that takes an
    // argument. It follows that a text operation cannot be given the literal text "$value".
    if (arg->kind == JsonValue::Kind::String && arg->text == "$value") {
        out.useEventValue = true;  // the kind is checked when the event passes its value
        return true;
    }
    // Returns false itself, so a case can report and leave in one statement.
    auto wrong = [&] {
        problem(at, "wrong binding argument: " + who + " takes " + argForm(op.arg) + "; found " + describeJson(*arg));
        return false;
    };
    switch (op.arg) {
        case ArgKind::None:
            return true;
        case ArgKind::Bool:
            if (arg->kind != JsonValue::Kind::Bool) return wrong();
            out.argument = arg->boolean;
            return true;
        case ArgKind::Int: {
            int i;
            if (!arg->toInt(i)) return wrong();
            out.argument = i;
            return true;
        }
        case ArgKind::Float: {
            float f;
            if (!arg->toFloat(f)) return wrong();
            out.argument = f;
            return true;
        }
        case ArgKind::String:
            if (arg->kind != JsonValue::Kind::String) return wrong();
            // An empty text is a proper argument here, while the object and component kinds below
            // refuse it.
            out.argument = std::string(arg->text);
            return true;
        case ArgKind::Object:
        case ArgKind::Component: {
            // Unlike a reference field, an argument cannot be left empty: null and "" are both
            // reported as wrong.
            if (arg->kind != JsonValue::Kind::String || arg->text.empty()) return wrong();
            Object* o = resolveObject(*arg, at, scope);
            if (!o) return false;
            if (op.arg == ArgKind::Object) {
                out.argument = ObjectRef(o);
                return true;
            }
            for (auto& c : o->components())
                if (op.acceptsComponent(*c)) {
                    out.argument = ComponentRef(c.get());
                    return true;
                }
            problem(at, who + " takes a " + op.argTypeName() + " component; " + o->path() + " has none (" +
                            componentList(*o) + ")");
            return false;
        }
    }
    return false;
}

void SceneLoad::checkContracts() {
    for (const Origin& o : origins_) {
        // A component whose own fields were wrong would only repeat the same fault as a broken contract.
        if (unsound_.count(o.component)) continue;
        // A fresh check for each component keeps its problems apart from those of the one before.
        SceneCheck check;
        o.component->validate(check);
        const TypeInfo& type = o.component->type();
        for (auto& p : check.problems()) {
            const Where entry = o.scope->placeOf(*o.value);
            // A problem that names a real field is placed at that field; one with no field, or a
            // name the type does not know, is placed at the component's entry. The message still
            // shows the name it was given.
            Where at = type.findField(p.field) ? entry / p.field : entry;
            problem(at, o.component->object().path() + " " + type.name + (p.field.empty() ? "" : "." + p.field) + ": " +
                            p.message);
        }
    }
}

}  // namespace engine::sceneload
