// Contact messages: each goes to the components of the collider's object and, for a collider on a child, of the
// object owning its rigid body; then the same for the other side. Only active and enabled components hear them,
// and every callback may change the scene, so each target is looked up again right before it is called.
#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine::physics_detail {

namespace {
/// Calls `message` on each component of `o` that can hear it; stops if `o` goes away on the way.
template <class F>
void tellObject(Object& o, bool dying, F&& message) {
    if (dying && o.destroying()) return;
    ObjectRef self = &o;
    size_t n = o.components().size();  // components added by a callback wait for the next message
    for (size_t i = 0; i < n && self.get() && i < o.components().size(); ++i) {
        Component* c = o.components()[i].get();
        if (!HandleTable::resolve(c->handleId()) || !c->isActiveAndEnabled()) continue;
        message(*c);
    }
}

void tellSide(const Event& e, const Side& self, const Side& other, bool flip, bool dying) {
    Collider* me = self.collider.get();
    Collider* them = other.collider.get();
    if (!me || !them) return;
    Collision c;
    c.collider = other.collider;
    c.object = &them->object();
    c.rigidbody = other.rigidbody;
    c.owner = other.owner;
    c.point = e.point;
    c.normal = flip ? -e.normal : e.normal;
    auto message = [&](Component& target) {
        Collider* o = other.collider.get();
        if (!o) return;
        if (e.kind == Kind::Trigger) {
            if (e.phase == Phase::Enter)
                target.onTriggerEnter(*o);
            else if (e.phase == Phase::Stay)
                target.onTriggerStay(*o);
            else
                target.onTriggerExit(*o);
        } else {
            if (e.phase == Phase::Enter)
                target.onCollisionEnter(c);
            else if (e.phase == Phase::Exit)
                target.onCollisionExit(c);
        }
    };
    ObjectRef own = &me->object();
    tellObject(me->object(), dying, message);
    Object* owner = self.owner.get();
    if (owner && owner != own.get()) tellObject(*owner, dying, message);
}
}  // namespace

void World::deliver(const std::vector<Event>& events, bool dying) {
    for (const Event& e : events) {
        Collider* a = e.a.collider.get();
        Collider* b = e.b.collider.get();
        if (!a || !b) continue;
        // A collider that left during this step's messages hears no more stays; its exit comes after the batch.
        if (e.phase == Phase::Stay && (!a->rec_ || !b->rec_)) continue;
        tellSide(e, e.a, e.b, false, dying);
        tellSide(e, e.b, e.a, true, dying);
    }
}

}  // namespace engine::physics_detail
