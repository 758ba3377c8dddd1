#pragma once
// Engine side: the Bullet worlds behind the physics components. Game code uses Physics,
// the collider components and Rigidbody instead.
//
// Two Bullet worlds share the collider shapes:
// - the query world holds one object per collider (static or not) and answers casts and
//   overlaps; the collider is the object's user pointer, so a hit names its collider;
// - the simulation world holds static colliders, triggers, character capsules and one
//   compound body per Rigidbody, and runs the fixed steps.
// Colliders register while active and enabled and watch their transforms; Sync() brings
// the ones whose transforms changed since up to date, so queries see this frame's poses
// at a cost that follows what moved, not what exists.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCollisionWorld;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btOverlappingPairCache;

namespace engine {

class Collider;
class ContactTracker;
class GameObject;
class Rigidbody;
class Transform;

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    // Collision filter groups of the simulation world.
    enum Group : int {
        kDynamicGroup = 1,
        kStaticGroup = 2,
        kKinematicGroup = 4,
        kCharacterGroup = 32,
        kTriggerGroup = 64,
    };
    // Bullet objects' user index says what their user pointer is.
    enum Tag : int { kColliderTag = 1, kBodyTag = 2 };

    btDiscreteDynamicsWorld& simulation() { return *simulation_; }
    btCollisionWorld& queries() { return *queries_; }
    btCollisionDispatcher& simulationDispatcher() { return *simDispatcher_; }
    ContactTracker& contacts() { return *contacts_; }

    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& gravity);

    // Registration, from the components' activation hooks.
    void AddCollider(Collider* collider);
    void RemoveCollider(Collider* collider);
    void AddBody(Rigidbody* body);
    void RemoveBody(Rigidbody* body);
    // Which body each collider belongs to is worked out again at the next sync.
    void MarkBindingsDirty() { bindingsDirty_ = true; }
    bool bindingsDirty() const { return bindingsDirty_; }
    std::size_t colliderCount() const { return entries_.size(); }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }

    // Brings every registered collider and body up to date with its transform.
    void Sync();
    // The same for one collider (queries on a single collider).
    void SyncCollider(Collider& collider);
    bool NeedsSync(const Collider& collider) const;
    // A collider's shape or flags changed: it is rebuilt at the next sync.
    void MarkDirty(const Collider& collider);
    // One fixed step of `dt` seconds: sync, simulate, write poses back, send messages.
    void Step(float dt);
    int stepCount() const { return stepCount_; }

    // A standalone collider's simulation object. While nothing in the simulation can move
    // (no body, no kinematic object), static ones are placed only when that changes.
    void AddSimulationObject(Collider& collider, int group, int mask);
    void RemoveSimulationObject(Collider& collider);
    void PlaceInSimulation(Collider& collider);
    bool simulationIdle() const { return bodies_.empty() && movingObjects_ == 0; }

    // A shape that Bullet objects may still point at is freed at the end of the sync.
    void Retire(std::unique_ptr<btCollisionShape> shape, std::shared_ptr<const void> data = {});
    // The collider behind a simulation object (and compound child index), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    PhysicsWorld();
    void ResolveBindings();
    Rigidbody* FindBody(const Collider& collider) const;

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> simDispatcher_;
    std::unique_ptr<btBroadphaseInterface> simBroadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> simulation_;
    std::unique_ptr<btCollisionDispatcher> queryDispatcher_;
    std::unique_ptr<btOverlappingPairCache> queryPairs_;
    std::unique_ptr<btBroadphaseInterface> queryBroadphase_;
    std::unique_ptr<btCollisionWorld> queries_;
    std::unique_ptr<ContactTracker> contacts_;

    struct RetiredShape {
        std::unique_ptr<btCollisionShape> shape;
        std::shared_ptr<const void> data;
    };
    // One per registered collider.
    struct SyncEntry {
        const Transform* transform = nullptr;
        std::uint64_t version = 0;
        Collider* collider = nullptr;
        bool dirty = true;
        int queued = -1;  // its slot in queued_, or -1
    };
    bool SyncEntryIfNeeded(SyncEntry& entry);
    void Queue(SyncEntry& entry);
    // Takes the watched transforms moved since the last sync: their bodies follow at once,
    // their colliders join the queue.
    void TakeMovedTransforms();
    void SyncQueued();
    void RebalanceQueryTree();
    static constexpr int kMinTreeGrowth = 64;
    static constexpr int kBottomUpLeaves = 8;  // below this many a subtree is built bottom-up
    int queryTreeBuiltAt_ = 0;  // the query broadphase's count of boxes made, at the last build

    std::vector<RetiredShape> retired_;
    std::vector<SyncEntry> entries_;
    // Colliders to look at in the next sync (new, marked dirty or moved); a removed
    // collider leaves a null.
    std::vector<Collider*> queued_;
    std::vector<Transform*> moved_;
    void PlaceDeferred();
    std::vector<Collider*> deferredPlaces_;  // null where a collider left
    int movingObjects_ = 0;                  // standalone simulation objects that are not static
    std::unordered_multimap<const Transform*, Collider*> collidersByTransform_;
    std::vector<Rigidbody*> bodies_;
    std::unordered_map<const GameObject*, Rigidbody*> bodyByObject_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    bool bindingsDirty_ = false;
    bool syncing_ = false;
    bool stepping_ = false;
    int stepCount_ = 0;
};

}  // namespace engine
