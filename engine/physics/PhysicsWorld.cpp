// PhysicsWorld. Sections: set-up (worlds, material combining);
// registration of colliders and bodies; sync (bindings to bodies, moved colliders);
// stepping.
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

const PhysicMaterial& DefaultMaterial() {
    static const Ref<PhysicMaterial>* material =
        new Ref<PhysicMaterial>(New<PhysicMaterial>("Default"));
    return **material;
}

// Bullet multiplies the two sides' friction and bounce; the engine this imitates averages
// them by default, so every new contact point gets its values here.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int,
                      int index0, const btCollisionObjectWrapper* wrap1, int, int index1) {
    Collider* collider0 = PhysicsWorld::ColliderOf(wrap0->getCollisionObject(), index0);
    Collider* collider1 = PhysicsWorld::ColliderOf(wrap1->getCollisionObject(), index1);
    const PhysicMaterial* material0 = collider0 && collider0->sharedMaterial
                                          ? collider0->sharedMaterial.get()
                                          : &DefaultMaterial();
    const PhysicMaterial* material1 = collider1 && collider1->sharedMaterial
                                          ? collider1->sharedMaterial.get()
                                          : &DefaultMaterial();
    point.m_combinedFriction =
        PhysicMaterial::Combine(material0->dynamicFriction, material1->dynamicFriction,
                                material0->frictionCombine, material1->frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(material0->bounciness, material1->bounciness,
                                material0->bounceCombine, material1->bounceCombine);
    return true;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may detach during static destruction.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

PhysicsWorld::PhysicsWorld() {
    auto configuration = std::make_unique<btDefaultCollisionConfiguration>();
    // Several contact points per new touch, so a box landing flat on a mesh or hull stays
    // flat (box-box contacts already come several at a time).
    configuration->setConvexConvexMultipointIterations(3, 3);
    configuration->setPlaneConvexMultipointIterations(3, 3);
    configuration_ = std::move(configuration);
    simDispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    simBroadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    simulation_ = std::make_unique<btDiscreteDynamicsWorld>(
        simDispatcher_.get(), simBroadphase_.get(), solver_.get(), configuration_.get());
    simulation_->setGravity(bullet::ToBullet(gravity_));
    // Poses are written back by the engine; Bullet need not recompute every static AABB.
    simulation_->setForceUpdateAllAabbs(false);

    // Queries never need overlapping pairs, so the query broadphase keeps none.
    queryDispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    queryPairs_ = std::make_unique<btNullPairCache>();
    auto queryBroadphase = std::make_unique<btDbvtBroadphase>(queryPairs_.get());
    // Nor does a moved collider need its new pairs looked for at once.
    queryBroadphase->m_deferedcollide = true;
    queryBroadphase_ = std::move(queryBroadphase);
    queries_ = std::make_unique<btCollisionWorld>(queryDispatcher_.get(), queryBroadphase_.get(),
                                                  configuration_.get());
    queries_->setForceUpdateAllAabbs(false);

    contacts_ = std::make_unique<ContactTracker>();
    gContactAddedCallback = CombineMaterials;
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    gravity_ = gravity;
    simulation_->setGravity(bullet::ToBullet(gravity));
    for (Rigidbody* body : bodies_) {
        if (body->useGravity() && body->bulletBody()) {
            body->bulletBody()->setGravity(bullet::ToBullet(gravity));
            body->WakeUp();
        }
    }
}

// ---- registration --------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* collider) {
    if (collider->registered()) {
        return;
    }
    collider->listIndex() = static_cast<int>(entries_.size());
    collider->state_.transform = collider->gameObjectPtr()->transformPtr();
    collider->state_.shapeDirty = true;
    entries_.push_back({collider->state_.transform, 0, collider, true, -1});
    Queue(entries_.back());
    collider->state_.transform->Watch();
    collidersByTransform_.emplace(collider->state_.transform, collider);
    collider->OnRegistered(*this);
    bindingsDirty_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* collider) {
    if (!collider->registered()) {
        return;
    }
    collider->OnUnregistered(*this);
    contacts_->Forget(collider);
    collider->ReleaseObjects(*this);
    int index = collider->listIndex();
    SyncEntry& entry = entries_[index];
    if (entry.queued >= 0) {
        queued_[entry.queued] = nullptr;
    }
    Transform* transform = collider->state_.transform;
    transform->Unwatch();
    auto [first, last] = collidersByTransform_.equal_range(transform);
    for (auto at = first; at != last; ++at) {
        if (at->second == collider) {
            collidersByTransform_.erase(at);
            break;
        }
    }
    entry = entries_.back();
    entries_[index].collider->listIndex() = index;
    entries_.pop_back();
    collider->listIndex() = -1;
}

void PhysicsWorld::AddBody(Rigidbody* body) {
    if (body->registered()) {
        return;
    }
    body->listIndex() = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
    bodyByObject_[body->gameObjectPtr()] = body;
    body->gameObjectPtr()->transformPtr()->Watch();
    PlaceDeferred();
    body->CreateBody(*this);
    bindingsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody* body) {
    if (!body->registered()) {
        return;
    }
    // Its colliders become static (or join a body further up) at the next sync.
    for (Collider* collider : std::vector<Collider*>(body->colliders())) {
        collider->SetBody(*this, nullptr);
    }
    body->DestroyBody(*this);
    body->gameObjectPtr()->transformPtr()->Unwatch();
    auto found = bodyByObject_.find(body->gameObjectPtr());
    if (found != bodyByObject_.end() && found->second == body) {
        bodyByObject_.erase(found);
    }
    int index = body->listIndex();
    Rigidbody* last = bodies_.back();
    bodies_[index] = last;
    last->listIndex() = index;
    bodies_.pop_back();
    body->listIndex() = -1;
    bindingsDirty_ = true;
}

void PhysicsWorld::AddSimulationObject(Collider& collider, int group, int mask) {
    if (collider.state_.simObjectMoves) {
        // The statics it may touch must stand where their transforms are first.
        PlaceDeferred();
        ++movingObjects_;
    }
    simulation_->addCollisionObject(collider.state_.simObject.get(), group, mask);
}

void PhysicsWorld::RemoveSimulationObject(Collider& collider) {
    Collider::State& state = collider.state_;
    if (state.simPlaceSlot >= 0) {
        deferredPlaces_[state.simPlaceSlot] = nullptr;
        state.simPlaceSlot = -1;
    }
    if (state.simObjectMoves) {
        --movingObjects_;
        state.simObjectMoves = false;
    }
    simulation_->removeCollisionObject(state.simObject.get());
}

void PhysicsWorld::PlaceInSimulation(Collider& collider) {
    Collider::State& state = collider.state_;
    if (!simulationIdle()) {
        collider.PlaceSimulationObject(*this);
    } else if (state.simPlaceSlot < 0) {
        state.simPlaceSlot = static_cast<int>(deferredPlaces_.size());
        deferredPlaces_.push_back(&collider);
    }
}

void PhysicsWorld::PlaceDeferred() {
    for (Collider* collider : deferredPlaces_) {
        if (collider) {
            collider->state_.simPlaceSlot = -1;
            collider->PlaceSimulationObject(*this);
        }
    }
    deferredPlaces_.clear();
}

void PhysicsWorld::Retire(std::unique_ptr<btCollisionShape> shape,
                          std::shared_ptr<const void> data) {
    if (shape) {
        retired_.push_back({std::move(shape), std::move(data)});
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) {
        return nullptr;
    }
    if (object->getUserIndex() == kColliderTag) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    if (object->getUserIndex() == kBodyTag) {
        return static_cast<Rigidbody*>(object->getUserPointer())->compoundChild(childIndex);
    }
    return nullptr;
}

// ---- sync ------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
    if (bodyByObject_.empty()) {
        return nullptr;
    }
    for (const Transform* at = collider.gameObjectPtr()->transformPtr(); at; at = at->parentPtr()) {
        auto found = bodyByObject_.find(at->gameObjectPtr());
        if (found != bodyByObject_.end()) {
            return found->second;
        }
    }
    return nullptr;
}

void PhysicsWorld::ResolveBindings() {
    bindingsDirty_ = false;
    for (SyncEntry& entry : entries_) {
        Collider* collider = entry.collider;
        Rigidbody* body = FindBody(*collider);
        if (body != collider->body()) {
            collider->SetBody(*this, body);
        }
        collider->state_.parent = collider->gameObjectPtr()->transformPtr()->parentPtr();
    }
}

void PhysicsWorld::Sync() {
    if (syncing_ || stepping_) {
        return;
    }
    syncing_ = true;
    if (bindingsDirty_) {
        ResolveBindings();
    }
    if (Transform::anyMoved()) {
        TakeMovedTransforms();
    }
    SyncQueued();
    // A collider whose parent changed may belong to another body now.
    if (bindingsDirty_) {
        ResolveBindings();
        SyncQueued();
    }
    for (Rigidbody* body : bodies_) {
        body->RebuildIfDirty(*this);
    }
    RebalanceQueryTree();
    retired_.clear();
    syncing_ = false;
}

void PhysicsWorld::RebalanceQueryTree() {
    // The query broadphase never runs a pass of its own, which is what keeps a tree in
    // shape: grown one box at a time (a board loading) it ends up far deeper than it need
    // be, and every ray pays for that. Moves keep the shape they find, so only growth by
    // half its size calls for a rebuild from the top.
    auto& broadphase = static_cast<btDbvtBroadphase&>(*queryBroadphase_);
    btDbvt& tree = broadphase.m_sets[0];
    int added = broadphase.m_gid - queryTreeBuiltAt_;
    if (added >= kMinTreeGrowth && added >= tree.m_leaves / 2) {
        tree.optimizeTopDown(kBottomUpLeaves);
        queryTreeBuiltAt_ = broadphase.m_gid;
    }
}

void PhysicsWorld::TakeMovedTransforms() {
    Transform::TakeMoved(moved_);
    for (Transform* transform : moved_) {
        if (!bodyByObject_.empty()) {
            auto body = bodyByObject_.find(transform->gameObjectPtr());
            if (body != bodyByObject_.end()) {
                body->second->SyncFromTransform(*this);
            }
        }
        auto [first, last] = collidersByTransform_.equal_range(transform);
        for (auto at = first; at != last; ++at) {
            Queue(entries_[at->second->listIndex()]);
        }
    }
    moved_.clear();
}

void PhysicsWorld::Queue(SyncEntry& entry) {
    if (entry.queued < 0) {
        entry.queued = static_cast<int>(queued_.size());
        queued_.push_back(entry.collider);
    }
}

void PhysicsWorld::SyncQueued() {
    // Index loop: a hook run by a collider's sync may queue more, and those go too.
    for (std::size_t i = 0; i < queued_.size(); ++i) {
        Collider* collider = queued_[i];
        if (!collider) {
            continue;
        }
        SyncEntry& entry = entries_[collider->listIndex()];
        entry.queued = -1;
        SyncEntryIfNeeded(entry);
    }
    queued_.clear();
}

bool PhysicsWorld::SyncEntryIfNeeded(SyncEntry& entry) {
    std::uint64_t version = entry.transform->worldVersion();
    if (!entry.dirty && version == entry.version) {
        return false;
    }
    entry.version = version;
    entry.dirty = false;
    entry.collider->Sync(*this);
    return true;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
    if (!collider.registered()) {
        return;
    }
    if (bindingsDirty_) {
        Sync();
        return;
    }
    SyncEntryIfNeeded(entries_[collider.listIndex()]);
}

bool PhysicsWorld::NeedsSync(const Collider& collider) const {
    if (!collider.registered()) {
        return false;
    }
    const SyncEntry& entry = entries_[collider.listIndex()];
    return entry.dirty || entry.transform->worldVersion() != entry.version;
}

void PhysicsWorld::MarkDirty(const Collider& collider) {
    if (collider.registered()) {
        SyncEntry& entry = entries_[collider.listIndex()];
        entry.dirty = true;
        Queue(entry);
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    Sync();
    if (simulationIdle()) {
        // Statics alone never touch one another: the step would find nothing.
        ++stepCount_;
        contacts_->Update(*simDispatcher_);
        contacts_->Dispatch();
        return;
    }
    // Queries made from here to the end of the step (vehicle wheels) see the poses it
    // started with.
    stepping_ = true;
    for (Rigidbody* body : bodies_) {
        body->BeforeStep(*this, dt);
    }
    // One step of exactly dt: the engine's fixed clock already decides how many run.
    simulation_->stepSimulation(dt, 0);
    stepping_ = false;
    ++stepCount_;
    for (Rigidbody* body : bodies_) {
        body->AfterStep(*this);
    }
    contacts_->Update(*simDispatcher_);
    contacts_->Dispatch();
}

}  // namespace engine
