// Inside the physics world (private to engine/physics): the records that tie colliders and bodies to Bullet, and
// the world that owns them. `dynamics`, a Bullet world, simulates rigid bodies (one compound per body, plus the
// solid colliders that have no body); every collider also has a query object of its own, placed in our grid of
// colliders, for exact contacts, overlaps and ray casts, so every message and hit names the very collider involved.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/contact.h"
#include "engine/physics/internal/collider_grid.h"
#include "engine/physics/internal/record_pool.h"

namespace engine::physics_detail {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

/// Two sets of collision layers meet when either side sees a layer of the other.
inline bool layersMeet(int layersA, int maskA, int layersB, int maskB) {
    return (maskA & layersB) || (maskB & layersA);
}

struct BodyRec;

struct ColliderRec {
    Collider* collider = nullptr;
    uint32_t serial = 0;   // the collider's registration order: messages go out in this order
    bool built = false;    // the Bullet objects match shape, trigger and body below
    ColliderShape shape;   // as built
    bool trigger = false;  // as built
    int layers = 1;        // as built: the collider's layers and mask, also its query object's filter
    int mask = -1;
    BodyRec* body = nullptr;            // as built: the body it belongs to
    ColliderRec* nextMember = nullptr;  // the body's next collider: the list lives in the records, read in order
    // The body its object belongs to as last looked up, and the scene structure and set of bodies it was found in.
    BodyRec* owner = nullptr;
    uint64_t ownerStructure = 0;
    uint64_t ownerBodies = 0;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> query;        // shape for exact tests, once built; see posedQuery
    std::unique_ptr<btCollisionObject> fixed;        // in `dynamics`: a solid collider without a body
    glm::mat4 matrix{0.0f};                          // its object's world matrix when last synced
    glm::vec3 center{0.0f};                          // the collider's centre field when last synced
    glm::vec3 scale{1.0f};                           // world scale of its object when last synced
    btTransform pose = btTransform::getIdentity();   // world pose of the shape's centre
    btTransform local = btTransform::getIdentity();  // pose in its body's frame
    int child = -1;                                  // index in its body's compound; -1 for triggers
    glm::vec3 lastCenter{0.0f};
    bool hasLastCenter = false;
    bool dirty = true;            // moved or rebuilt since the last contact pass
    std::vector<uint64_t> pairs;  // keys of the pair states it takes part in
    GridSpan grid;                // where ray casts find it
};

/// The collider's query object at the collider's pose: it takes the pose only when something tests it exactly,
/// since colliders move every step far more often than anything tests most of them.
inline btCollisionObject* posedQuery(ColliderRec& r) {
    r.query->setWorldTransform(r.pose);
    return r.query.get();
}

struct BodyRec {
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    ColliderRec* members = nullptr;  // colliders that belong to it, in registration order (see nextMember)
    int memberCount = 0;
    bool rebuild = true;  // members or kind changed: compound and mass are made anew
    bool inWorld = false;
    // As applied to Bullet.
    bool kinematic = false;
    float mass = 1.0f;
    bool gravity = true;
    RigidbodyConstraints constraints;
    glm::mat4 matrix{0.0f};  // its object's world matrix as physics last left or saw it
    // Code moving the body (a spline, a mover): where physics last saw it, when (game clock), and how fast code
    // moved it since; while `codeMoved` holds, that motion is the velocity the body reports.
    glm::vec3 seenAt{0.0f};
    double seenTime = 0;
    glm::vec3 codeVelocity{0.0f};
    bool codeMoved = false;
    // While Bullet takes no step, what a kinematic body owes it (its last pose; then standing still there) waits
    // here until Bullet next needs the body (World::bullet): thousands of cars need not touch their Bullet bodies.
    bool poseOwed = false;
    bool stillOwed = false;
    glm::quat owedRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 owedPosition{0.0f};
};

enum class Kind : uint8_t { None, Trigger, Collision };
enum class Phase : uint8_t { Exit, Enter, Stay };  // delivery order within one step

/// One collider of a message, held weakly: it may be gone by the time the message goes out.
struct Side {
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody;
    ObjectRef owner;
};

struct Event {
    Phase phase;
    Kind kind;
    uint64_t key;  // stable order: registration order of the pair's colliders
    Side a, b;
    glm::vec3 point;
    glm::vec3 normal;  // from b toward a
};

/// Two colliders whose bounds overlap, with what the last exact test found.
struct PairState {
    ColliderRec* a = nullptr;  // the one registered first
    ColliderRec* b = nullptr;
    Kind active = Kind::None;    // the contact the two sides have been told about
    Kind measured = Kind::None;  // the kind of test `distance` comes from; None: to be measured
    float distance = 0.0f;       // signed distance of the shapes; negative when they overlap
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b toward a
    uint64_t seen = 0;       // contact pass that last found the pair in the broadphase
    Side sideA, sideB;       // as told at the enter: the exit goes to the same receivers
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void add(Collider& c);
    /// Takes a collider out; its contacts end with exits delivered at the next flush.
    void remove(Collider& c);
    void add(Rigidbody& rb);
    void remove(Rigidbody& rb);

    void step(float dt);
    /// One Bullet step of the rigid bodies, when any is dynamic.
    void simulate(float dt);
    /// Delivers the exits of contacts that ended outside a step; `dying`: receivers being destroyed hear nothing.
    void flushExits(bool dying);

    std::optional<RaycastHit> raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                      bool hitTriggers, int layerMask);
    std::vector<Handle<Collider>> overlapSphere(const glm::vec3& center, float radius, bool hitTriggers, int layerMask);

    size_t colliderCount() const { return colliders_.size(); }
    size_t contactCount() const;

private:
    // sync.cpp: transforms and designer fields into Bullet, dynamic bodies back out.
    void syncIn(float dt);
    void syncOut(float dt);
    BodyRec* ownerOf(const Object& o) const;
    BodyRec* cachedOwnerOf(ColliderRec& r);
    void noteCodeMove(BodyRec& b, const glm::vec3& position, bool moved);
    void followMembers(BodyRec& b, const btTransform& pose);
    void applyControls(BodyRec& b);
    /// The body's Bullet record, first given what the body owes it.
    btRigidBody& bullet(BodyRec& b);
    /// Has a kinematic body stand still for Bullet when it takes no step (owed until `bullet`), and reports its
    /// velocities.
    void settle(BodyRec& b);
    /// The velocities game code reads: of a body after the step, of a collider's centre over the step.
    void reportVelocity(BodyRec& b);
    void reportVelocity(ColliderRec& r, float dt);

    // bullet_build.cpp: Bullet objects of colliders and bodies, made anew when what they are changes.
    void buildCollider(ColliderRec& r, BodyRec* owner, const ColliderShape& shape, bool trigger);
    void detachFromBody(ColliderRec& r);
    void buildBody(BodyRec& b, const btTransform& pose);
    void applyMotion(BodyRec& b);

    // contacts.cpp: exact contacts of the broadphase pairs and their changes.
    void findContacts(std::vector<Event>& out);
    void measure(PairState& p, Kind kind);
    void transition(PairState& p, Kind now, std::vector<Event>& out);
    void dropPair(uint64_t key);
    Side sideOf(const ColliderRec& r) const;
    static Event eventOf(const PairState& p, Phase phase, uint64_t key);

    // delivery.cpp: messages to the components of both sides.
    void deliver(const std::vector<Event>& events, bool dying);

    // First, so that it outlives the world whose pair cache calls it.
    std::unique_ptr<btOverlapFilterCallback> dynamicsFilter_;  // bodies and solids whose kinds and layers meet
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dynamicsDispatcher_;
    std::unique_ptr<btDbvtBroadphase> dynamicsBroadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btCollisionDispatcher> shapesDispatcher_;
    std::unique_ptr<btDbvtBroadphase> shapesBroadphase_;
    std::unique_ptr<btCollisionWorld> shapes_;    // holds no objects: its dispatcher tests pairs of query objects
    std::unique_ptr<btSphereShape> placeholder_;  // mass shape of a body without solid colliders

    ColliderGrid grid_;  // every built collider, where its shape is: for ray casts and contact pairs
    // Before the records they hold, which go first.
    RecordPool<ColliderRec> colliderPool_;
    RecordPool<BodyRec> bodyPool_;
    std::vector<RecordPool<ColliderRec>::Ptr> colliders_;
    std::vector<RecordPool<BodyRec>::Ptr> bodies_;
    std::unordered_map<const Object*, BodyRec*> bodyByObject_;
    uint64_t bodiesVersion_ = 1;   // counts bodies joining and leaving: owners looked up before are stale
    bool dynamicInWorld_ = false;  // after syncIn: a dynamic body is in the Bullet world, so Bullet steps
    bool settled_ = false;         // syncIn left every kinematic body standing still for Bullet: it takes no step
    std::unordered_map<uint64_t, PairState> pairs_;
    std::vector<Event> pending_;  // exits of contacts ended by deactivation or destruction
    uint32_t nextSerial_ = 1;
    uint64_t pass_ = 0;
    bool flushing_ = false;
};

/// The world of the installed PhysicsWorld, or nullptr.
World* current();

}  // namespace engine::physics_detail
