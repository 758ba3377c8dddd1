// Scene queries. Sections: helpers (clipping rays to the world, broadphase visits, sweep
// results); the filter; rays (closest, every); sweeps (nearest candidates first); boxes.
#include "engine/physics/SceneQueries.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine::queries {
namespace {

using bullet::FromBullet;
using bullet::ToBullet;

// Both casts are unchecked: an object in the query world must carry its Collider as user pointer,
// or each visitor here would read the wrong type.
Collider* ColliderOfProxy(const btBroadphaseProxy* proxy) {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<Collider*>(object->getUserPointer());
}

// How far along the ray anything can be: rays of infinite length are cut at the far side
// of the box around every collider. False when the ray misses that box.
bool ClipToWorld(PhysicsWorld& world, const Vector3& origin, const Vector3& direction,
                 float maxDistance, float grow, float& length) {
    // The cast is unchecked, so the query world has to be built with a btDbvtBroadphase. Its trees
    // keep a box around their whole content at the root, so the world's extent is read without
    // visiting colliders.
    auto* broadphase = static_cast<btDbvtBroadphase*>(world.queries().getBroadphase());
    bool any = false;
    Vector3 min, max;
    for (const btDbvt& set : broadphase->m_sets) {
        if (!set.m_root) {
            continue;
        }
        Vector3 setMin = FromBullet(set.m_root->volume.Mins());
        Vector3 setMax = FromBullet(set.m_root->volume.Maxs());
        // The first tree that has a root replaces min and max outright. Merging it with their
        // initial values could stretch the box towards a point where no collider is.
        min = any ? Vector3::Min(min, setMin) : setMin;
        max = any ? Vector3::Max(max, setMax) : setMax;
        any = true;
    }
    if (!any) {
        return false;
    }
    // `grow` makes room for a swept shape, whose centre can pass outside the box while its side
    // still touches something inside. The extra 0.01 gives a flat world some thickness.
    Vector3 margin(grow + 0.01f, grow + 0.01f, grow + 0.01f);
    float enter, exit;
    if (!geometry::RayBoundsSpan(origin, direction, min - margin, max + margin, enter, exit) ||
        enter > maxDistance) {
        return false;
    }
    // With an infinite maxDistance and an exit at 40, the length becomes 40. A maxDistance of zero
    // ends as false here, even when the origin lies inside the box, where `enter` is negative and
    // passes the test above.
    length = std::min(maxDistance, exit);
    return length > 0.0f;
}

// Visits every collider whose broadphase box the ray crosses, in no particular order.
template <class Visit>
class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(const Vector3& direction, float length, Visit& visit) : visit_(visit) {
        btVector3 d = ToBullet(direction);
        for (int i = 0; i < 3; ++i) {
            // Bullet's tree walk reads these inverses and signs, so they must be set before
            // rayTest. A zero component gets a huge inverse instead of a division by zero: (0,
            // 0.6, -0.8) gives BT_LARGE_FLOAT, 1.67 and -1.25, with signs 0, 0 and 1.
            m_rayDirectionInverse[i] = d[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // This is a distance only because the direction has unit length. It is not shortened as
        // hits come in, so visitors must compare boxes with their best hit themselves.
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        visit_(*ColliderOfProxy(proxy), proxy);
        return true;
    }

private:
    // Held by reference: the callable must outlive the walk, which VisitRay ensures by keeping its
    // own copy for the duration of the call.
    Visit& visit_;
};

// The ray may be widened by a box (for sweeps): `reach` is that box's half size.
template <class Visit>
void VisitRay(PhysicsWorld& world, const Vector3& origin, const Vector3& direction, float length,
              Visit visit, const Vector3& reach = Vector3::zero()) {
    RayCandidates<Visit> candidates(direction, length, visit);
    world.queries().getBroadphase()->rayTest(ToBullet(origin),
                                             ToBullet(origin + direction * length), candidates,
                                             ToBullet(-reach), ToBullet(reach));
}

// Shape tests fill in the geometry alone; the owner's references are added here, once a hit is
// known to be part of the result.
void CompleteHit(RaycastHit& hit, Collider& collider) {
    hit.collider = Ref<Collider>(&collider);
    hit.transform = collider.transform();
    hit.rigidbody = Ref<Rigidbody>(collider.body());
}

// Sweeps through the query world; keeps the nearest hit, or the nearest per collider.
class SweepResults : public btCollisionWorld::ConvexResultCallback {
public:
    // The base class starts m_closestHitFraction at 1, the end of the sweep. A negative
    // skipStartRadius turns the start test off, and `length` must match the distance between the
    // two poses given to Bullet, since fractions are scaled by it.
    SweepResults(const Filter& filter, const Vector3& origin, float skipStartRadius, float length,
                 bool every)
        : filter_(filter),
          origin_(origin),
          skipStartRadius_(skipStartRadius),
          length_(length),
          every_(every) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return filter_.Accepts(*ColliderOfProxy(proxy));
    }

    // The returned fraction tells Bullet how far hits still matter. Returning m_closestHitFraction
    // unchanged therefore drops a result without cutting the search short.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                             bool normalInWorldSpace) override {
        auto* collider = static_cast<Collider*>(result.m_hitCollisionObject->getUserPointer());
        float fraction = result.m_hitFraction;
        // A fraction near zero means contact at the start, which may be mere touching, so the real
        // distance decides. With radius 0.5 the limit is 0.499: a collider 0.3 away is left out,
        // while one at 0.4995 is kept.
        if (skipStartRadius_ >= 0.0f && fraction < 1e-4f) {
            Vector3 nearest = collider->ClosestPointOnShape(origin_);
            if ((nearest - origin_).magnitude() < skipStartRadius_ - 1e-3f) {
                return m_closestHitFraction;
            }
        }
        // A normal in the object's own space is turned by the basis alone; applying the full
        // transform would add the object's position to a direction.
        btVector3 normal = normalInWorldSpace
                               ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                     result.m_hitNormalLocal;
        RaycastHit hit;
        // Bullet delivers this point in world space despite the member's name, so it is not
        // transformed.
        hit.point = FromBullet(result.m_hitPointLocal);
        hit.normal = FromBullet(normal).normalized();
        hit.distance = fraction * length_;
        // The index counts only if the collider reports triangles, and the shape info can be null,
        // so both are checked before the read.
        hit.triangleIndex = collider->reportsTriangles() && result.m_localShapeInfo
                                ? result.m_localShapeInfo->m_triangleIndex
                                : -1;
        if (!every_) {
            if (fraction < m_closestHitFraction) {
                // Lowering the fraction lets Bullet discard farther hits, and Sweep reads it to
                // know when to stop.
                m_closestHitFraction = fraction;
                nearest_ = hit;
                nearestCollider_ = collider;
            }
            return m_closestHitFraction;
        }
        // One collider can report several hits, for example from different triangles, and the
        // nearest stays. m_closestHitFraction is left at 1 in this mode, because lowering it would
        // lose colliders farther along.
        auto found = perCollider_.find(collider);
        if (found == perCollider_.end() || hit.distance < found->second.distance) {
            perCollider_[collider] = hit;
        }
        return m_closestHitFraction;
    }

    float closestFraction() const { return m_closestHitFraction; }

    std::vector<RaycastHit> Hits() {
        std::vector<RaycastHit> hits;
        if (!every_) {
            if (nearestCollider_) {
                CompleteHit(nearest_, *nearestCollider_);
                hits.push_back(nearest_);
            }
            return hits;
        }
        for (auto& [collider, hit] : perCollider_) {
            CompleteHit(hit, *collider);
            hits.push_back(hit);
        }
        // The map yields colliders in no fixed order, so hits at equal distance come out in an
        // arbitrary order too.
        std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
            return a.distance < b.distance;
        });
        return hits;
    }

private:
    Filter filter_;
    Vector3 origin_;
    float skipStartRadius_;
    float length_;
    bool every_;
    RaycastHit nearest_;
    Collider* nearestCollider_ = nullptr;
    std::unordered_map<Collider*, RaycastHit> perCollider_;
};

// Gathers colliders by broadphase box with no filter, so triggers and any layer are included.
class BoxVisitor : public btBroadphaseAabbCallback {
public:
    std::vector<Collider*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(ColliderOfProxy(proxy));
        return true;
    }
};

}  // namespace

bool Filter::Accepts(const Collider& collider) const {
    // The null check on excludeBody matters: without it, a filter that excludes no body would
    // reject colliders whose body() is null.
    if (&collider == exclude || (excludeBody && collider.body() == excludeBody)) {
        return false;
    }
    int layer = collider.gameObjectPtr()->layer;
    // The range is checked before the shift, which is undefined for a negative or too large count.
    // With mask 8, layer 3 passes (1 << 3 is 8) and layer 2 does not (4 & 8 is 0).
    if (layer < 0 || layer > 31 || !(layerMask & (1 << layer))) {
        return false;
    }
    return triggers || !collider.isTrigger();
}

bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                    const Filter& filter, RaycastHit& hit) {
    PhysicsWorld& world = PhysicsWorld::Get();
    // Has to come before the clipping and the visit, since both read the broadphase boxes as they
    // stand.
    world.Sync();
    float length;
    if (!ClipToWorld(world, origin, direction, maxDistance, 0.0f, length)) {
        return false;
    }
    // Starts at the clipped length, so shapes are tested against a finite limit even for an
    // infinite ray. It shrinks with each nearer hit, which makes later box and shape tests reject
    // more.
    float best = length;
    Collider* bestCollider = nullptr;
    RaycastHit bestHit;
    VisitRay(world, origin, direction, length,
             [&](Collider& collider, const btBroadphaseProxy* proxy) {
                 if (!filter.Accepts(collider)) {
                     return;
                 }
                 // Boxes that start beyond the nearest hit so far cannot hold a nearer one.
                 float enter, exit;
                 if (!geometry::RayBoundsSpan(origin, direction, FromBullet(proxy->m_aabbMin),
                                              FromBullet(proxy->m_aabbMax), enter, exit) ||
                     enter > best) {
                     return;
                 }
                 RaycastHit candidate;
                 // The comparison includes equality, so a hit exactly at the end of the ray
                 // counts, and of two hits at the same distance the one visited later wins.
                 if (collider.RaycastShape(origin, direction, best, candidate) &&
                     candidate.distance <= best) {
                     best = candidate.distance;
                     bestHit = candidate;
                     bestCollider = &collider;
                 }
             });
    if (!bestCollider) {
        return false;
    }
    // `hit` is written only on success; on a miss the caller's value stays as it was.
    CompleteHit(bestHit, *bestCollider);
    hit = bestHit;
    return true;
}

std::vector<RaycastHit> RaycastEvery(const Vector3& origin, const Vector3& direction,
                                     float maxDistance, const Filter& filter) {
    std::vector<RaycastHit> hits;
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    float length;
    if (!ClipToWorld(world, origin, direction, maxDistance, 0.0f, length)) {
        return hits;
    }
    // Runs parallel to `hits`: entry i owns hit i. Both must be filled together and matched up
    // before the sort, which reorders `hits` alone.
    std::vector<Collider*> owners;
    VisitRay(world, origin, direction, length, [&](Collider& collider, const btBroadphaseProxy*) {
        RaycastHit candidate;
        // Each shape is tested against the full length, not a shrinking best, because farther
        // colliders belong in the result too.
        if (filter.Accepts(collider) &&
            collider.RaycastShape(origin, direction, length, candidate)) {
            hits.push_back(candidate);
            owners.push_back(&collider);
        }
    });
    for (std::size_t i = 0; i < hits.size(); ++i) {
        CompleteHit(hits[i], *owners[i]);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::vector<RaycastHit> Sweep(const btConvexShape& shape, const Quaternion& rotation,
                              const Vector3& origin, const Vector3& direction, float maxDistance,
                              const Filter& filter, bool every, float skipStartRadius) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    btVector3 localMin, localMax;
    shape.getAabb(btTransform(ToBullet(rotation)), localMin, localMax);
    // Half the box size is used as the reach on both sides, which fits shapes centred on their own
    // origin. The box is taken after rotation, so the reach is along world axes.
    Vector3 reach = FromBullet((localMax - localMin) * 0.5f);
    float length;
    // The magnitude is at least as large as any one component, so one uniform margin covers the
    // reach on each axis: (3, 4, 0) gives 5.
    if (!ClipToWorld(world, origin, direction, maxDistance, reach.magnitude(), length)) {
        return {};
    }
    // Candidates nearest first, so a closest sweep stops at the first box beyond its hit.
    struct Candidate {
        float enter;
        Collider* collider;
    };
    std::vector<Candidate> candidates;
    VisitRay(
        world, origin, direction, length,
        [&](Collider& collider, const btBroadphaseProxy* proxy) {
            float enter, exit;
            // Sweeping a box against a box equals casting the centre ray against the target grown
            // by the reach. It can let through shapes that are missed, but the exact sweep below
            // settles that.
            if (filter.Accepts(collider) &&
                geometry::RayBoundsSpan(origin, direction, FromBullet(proxy->m_aabbMin) - reach,
                                        FromBullet(proxy->m_aabbMax) + reach, enter, exit)) {
                // A start inside the grown box has a negative entry; clamped to 0, such colliders
                // tie for first place.
                candidates.push_back({std::max(enter, 0.0f), &collider});
            }
        },
        reach);
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.enter < b.enter; });
    btTransform from = bullet::ToBullet(origin, rotation);
    btTransform to = bullet::ToBullet(origin + direction * length, rotation);
    SweepResults results(filter, origin, skipStartRadius, length, every);
    for (const Candidate& candidate : candidates) {
        // The fraction is turned into a distance first. With a hit at 0.25 of a length of 40, a
        // candidate entering at 12 lies beyond 10, and the sorted order means the rest do too.
        // Before any hit the fraction is 1.
        if (!every && candidate.enter > results.closestFraction() * length) {
            break;
        }
        btCollisionObject* object = candidate.collider->queryObject();
        // Sweeps against one object at a time, which keeps the sorted order; a sweep of the whole
        // world would choose its own. Both poses share a rotation, so the shape does not turn on
        // the way.
        btCollisionWorld::objectQuerySingle(&shape, from, to, object, object->getCollisionShape(),
                                            object->getWorldTransform(), results, 0.0f);
    }
    return results.Hits();
}

// The result is unfiltered and unordered, and a box can overlap where the shape inside it does
// not, so callers needing real contact must test the shape.
std::vector<Collider*> BoxCandidates(const Vector3& min, const Vector3& max) {
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    BoxVisitor visitor;
    world.queries().getBroadphase()->aabbTest(ToBullet(min), ToBullet(max), visitor);
    return visitor.found;
}

}  // namespace engine::queries
