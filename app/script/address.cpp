// Parsing and resolving addresses.
#include "app/script/address.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"

namespace app::script {

// Settles everything that needs no scene: the kind of address, the component type and the compiled
// field path. An unknown type is therefore reported at parsing, while a missing object shows only
// in resolveAddress().
bool parseAddress(std::string_view text, bool quoted, Address& out, std::string& error) {
    out = Address{};
    out.text = std::string(text);
    if (!text.empty() && text.front() == '/') {
        out.kind = Address::Kind::Path;
        return true;
    }
    if (quoted) {
        error = "a quoted address must be an object path starting with '/', found \"" + out.text + "\"";
        return false;
    }
    // Without a dot, find gives npos and substr keeps the whole text; "GameControl.pauseDialog"
    // gives "GameControl".
    std::string_view typeName = text.substr(0, text.find('.'));
    out.type = engine::TypeRegistry::instance().find(typeName);
    if (!out.type) {
        error = "expected an object path (/A/B), a component type or Type.field, found '" + out.text + "'";
        if (!typeName.empty()) error += ": '" + std::string(typeName) + "' is not a component type";
        return false;
    }
    // Equal lengths mean there was no dot. "GameControl." is one character longer than its type
    // name and goes on to compilePath.
    if (typeName.size() == text.size()) {
        out.kind = Address::Kind::Type;
        return true;
    }
    out.kind = Address::Kind::Reference;
    if (!compilePath(text, out.reference, error)) return false;
    // resolveAddress() relies on this: a path that ends in a number or text would leave it with
    // neither an object nor a component to return.
    if (out.reference.result != PathResult::Object && out.reference.result != PathResult::Component) {
        error = "'" + out.text + "' does not reference an object or a component";
        return false;
    }
    return true;
}

namespace {
/// The object of the first component of a type: active objects first, each group in scene order.
engine::Object* objectOfType(const engine::Scene& scene, const engine::TypeInfo& type) {
    // The walk keeps the first match of each group. An inactive match does not end the search,
    // since an active one may follow: with inactive A, active B and active C, the result is B.
    engine::Object* active = nullptr;
    engine::Object* inactive = nullptr;
    scene.forEachObject([&](engine::Object& o) {
        if (active || !o.getComponent(type)) return;
        if (o.activeInHierarchy())
            active = &o;
        else if (!inactive)
            inactive = &o;
    });
    return active ? active : inactive;
}
}  // namespace

// The lookup is repeated for each command and no object is stored in the address, so one parsed
// address stays usable across scene loads.
engine::Object* resolveAddress(const Address& address, std::string& error) {
    engine::Scene* scene = engine::SceneManager::active();
    if (!scene) {
        error = "no scene is loaded";
        return nullptr;
    }
    if (address.kind == Address::Kind::Path) {
        engine::Object* o = scene->find(address.text);
        if (!o) error = address.text + " names no object in scene \"" + scene->name() + "\"";
        return o;
    }
    engine::Object* holder = objectOfType(*scene, *address.type);
    if (!holder) {
        error = "scene \"" + scene->name() + "\" has no " + address.type->name;
        return nullptr;
    }
    if (address.kind == Address::Kind::Type) return holder;
    PathValue v;
    if (!readPath(address.reference, *holder, v, error)) return nullptr;
    // A reference to a component stands for the object that carries it.
    return v.object ? v.object : &v.component->object();
}

}  // namespace app::script
