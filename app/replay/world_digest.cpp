// The world digest: FNV-1a over what the game's state shows. Object references count by the target's name, not
// its handle, because a level scene gets other handles when other scenes came before it.
#include "app/replay/world_digest.h"

#include <bit>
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

class Digest {
public:
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h_ = (h_ ^ c[i]) * 1099511628211ull;
    }
    template <class T>
    void add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes(&v, sizeof v);
    }
    void add(std::string_view s) {
        add(s.size());
        bytes(s.data(), s.size());
    }
    void object(const engine::Object* o) {
        add(o != nullptr);
        if (o) add(std::string_view(o->name()));
    }
    void value(const engine::Value& v) {
        add(v.index());
        std::visit(
            [this](const auto& x) {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                } else if constexpr (std::is_same_v<T, std::string>) {
                    add(std::string_view(x));
                } else if constexpr (std::is_same_v<T, engine::ObjectRef>) {
                    object(x.get());
                } else if constexpr (std::is_same_v<T, engine::ComponentRef>) {
                    const engine::Component* c = x.get();
                    object(c ? &c->object() : nullptr);
                } else {
                    add(x);
                }
            },
            v);
    }
    uint32_t folded() const { return static_cast<uint32_t>(h_ ^ (h_ >> 32)); }

private:
    uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint32_t worldDigest(const engine::Scene& scene) {
    Digest d;
    d.add(engine::Random::state());
    d.add(engine::Time::time());
    d.add(engine::Time::timeScale());
    scene.forEachObject([&](engine::Object& o) {
        d.add(std::string_view(o.name()));
        d.add(std::string_view(o.tag()));
        d.add(o.activeSelf());
        const engine::Transform& t = o.transform();
        d.add(t.localPosition);
        d.add(t.localRotation);
        d.add(t.localScale);
        for (auto& c : o.components()) {
            d.add(c->enabled());
            for (const engine::FieldInfo& f : c->type().fields) d.value(f.get(c.get()));
        }
    });
    return d.folded();
}

}  // namespace app::replay
