// The world digest: a multiply-xorshift hash over what the game's state shows. Object references count by the target's
// name, not its handle, because a level scene gets other handles when other scenes came before it.
#include "app/replay/world_digest.h"

#include <cstring>
#include <string_view>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/reflection.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace app::replay {

namespace {

/// A 64-bit word at a time: the digest runs after every frame, over every object of the level.
class Digest {
public:
    void word(uint64_t w) {
        h_ = (h_ ^ w) * 0x9E3779B97F4A7C15ull;
        h_ ^= h_ >> 29;
    }
    void bytes(const void* p, size_t n) {
        const auto* c = static_cast<const unsigned char*>(p);
        for (; n >= 8; c += 8, n -= 8) {
            uint64_t w;
            std::memcpy(&w, c, 8);
            word(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, c, n);
        word(tail ^ (static_cast<uint64_t>(n) << 56));
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void add(std::string_view s) { bytes(s.data(), s.size()); }
    void object(const engine::Object* o) {
        if (o)
            add(std::string_view(o->name()));
        else
            word(0);
    }
    /// A reflected field as it is held, without making a value of it.
    void field(const engine::FieldInfo& f, const engine::Component& c) {
        void* m = f.address(const_cast<engine::Component*>(&c));
        switch (f.type.kind) {
            case engine::FieldKind::Bool:
                return add(*static_cast<bool*>(m));
            case engine::FieldKind::Int:
                return add(*static_cast<int*>(m));
            case engine::FieldKind::Float:
                return add(*static_cast<float*>(m));
            case engine::FieldKind::String:
                return add(std::string_view(*static_cast<std::string*>(m)));
            case engine::FieldKind::Vec3:
                return add(*static_cast<glm::vec3*>(m));
            case engine::FieldKind::Color:
                return add(*static_cast<glm::vec4*>(m));
            case engine::FieldKind::Object:
                return object(static_cast<engine::ObjectRef*>(m)->get());
            case engine::FieldKind::Component: {
                engine::ComponentRef r;
                r.id = static_cast<engine::HandleBase*>(m)->id;
                const engine::Component* target = r.get();
                return object(target ? &target->object() : nullptr);
            }
            case engine::FieldKind::List:
                return add(f.type.listSize(m));
            // Assets are shared and never change in place; tables and bindings are the designer's.
            default:
                return;
        }
    }
    uint32_t folded() const { return static_cast<uint32_t>(h_ ^ (h_ >> 32)); }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

namespace {
/// An object, and below it only while it is shown: a level scene holds every level's content, and a hidden
/// object's state shows in the digest once it is shown again.
void visit(Digest& d, const engine::Object& o) {
    d.add(std::string_view(o.name()));
    d.add(std::string_view(o.tag()));
    d.add(o.activeSelf());
    const engine::Transform& t = o.transform();
    d.add(t.localPosition);
    d.add(t.localRotation);
    d.add(t.localScale);
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components()) {
        d.add(c->enabled());
        for (const engine::FieldInfo& f : c->type().fields) d.field(f, *c);
    }
    for (const engine::Object* child : o.children()) visit(d, *child);
}
}  // namespace

uint32_t worldDigest(const engine::Scene& scene) {
    Digest d;
    d.add(engine::Random::state());
    d.add(engine::Time::time());
    d.add(engine::Time::timeScale());
    for (const engine::Object* root : scene.roots()) visit(d, *root);
    return d.folded();
}

}  // namespace app::replay
