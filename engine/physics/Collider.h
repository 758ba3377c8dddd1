#pragma once
// Base of the shapes that casts hit and rigid bodies collide with. A collider follows its
// transform's world matrix (position, rotation, lossy scale) and its enabled and active
// state; the physics world brings moved colliders up to date before every query and step.
//
// A collider with a Rigidbody on its object or an ancestor is part of that body; other
// colliders are static. The object's layer decides which queries see it.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class Transform;

class Collider : public Component {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    // A trigger reports overlaps (OnTriggerEnter) and stops nothing.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Friction and bounce; null means the default material. Read when contacts begin.
    Ref<PhysicMaterial> sharedMaterial;

    // The rigid body this collider moves with, or null for a static collider.
    Ref<Rigidbody> attachedRigidbody() const;
    // World-space box around the collider; empty (at the object's position) while the
    // collider is disabled or its object inactive.
    Bounds bounds() const;
    // The point of the collider nearest to `position` (the position itself when inside;
    // a concave mesh answers with the nearest point of its surface).
    Vector3 ClosestPoint(const Vector3& position) const;
    Vector3 ClosestPointOnBounds(const Vector3& position) const;
    // A ray against this collider alone (ignores layers and the trigger flag).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // ---- engine side ----------------------------------------------------------------
    // World pose of the shape as of the last sync.
    struct Frame {
        Vector3 position;  // the transform point of the collider's center
        Quaternion rotation;
        Vector3 scale = Vector3::one();            // lossy scale
        Matrix4x4 matrix = Matrix4x4::identity();  // the transform's local-to-world
    };
    const Frame& frame() const { return frame_; }
    // The shape in the collision worlds (null until synced, or for shapeless colliders).
    btCollisionShape* shape() const { return state_.shape.get(); }
    btCollisionObject* queryObject() const { return state_.queryObject.get(); }
    Rigidbody* body() const { return state_.body; }
    Vector3 bodyLocalPosition() const { return state_.bodyLocalPosition; }
    Quaternion bodyLocalRotation() const { return state_.bodyLocalRotation; }
    // Ray against the synced shape in world space; `direction` is unit length.
    virtual bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                              RaycastHit& hit) const = 0;
    // Closest point of the synced shape.
    virtual Vector3 ClosestPointOnShape(const Vector3& position) const = 0;
    // Whether this collider is one of its body's compound children (false for triggers,
    // character controllers and wheels, which stand alone).
    virtual bool ridesInBody() const { return !isTrigger_; }
    // Whether hits report a triangle index (concave mesh colliders).
    virtual bool reportsTriangles() const { return false; }
    // Whether it has a shape in the collision worlds at all (wheels do not).
    virtual bool hasShape() const { return true; }
    // Mesh colliders share data between shapes; retired shapes keep it alive.
    virtual std::shared_ptr<const void> shapeData() const { return {}; }
    // Brings the shape and Bullet objects to the transform (the world decides when).
    void Sync(PhysicsWorld& world);
    void SetBody(PhysicsWorld& world, Rigidbody* body);
    // Drops every Bullet object (when unregistered).
    void ReleaseObjects(PhysicsWorld& world);
    Transform* parentAtSync() const { return state_.parent; }
    int& listIndex() { return state_.listIndex; }
    int listIndex() const { return state_.listIndex; }
    bool registered() const { return state_.listIndex >= 0; }

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDetached() override;

    // The local offset of the shape from the transform (center of box, sphere, capsule).
    virtual Vector3 localCenter() const { return Vector3::zero(); }
    // A new shape sized for frame().scale; null when the collider has nothing to collide.
    virtual std::unique_ptr<btCollisionShape> CreateShape() const = 0;
    // World-space bounds of the synced shape.
    virtual Bounds ComputeBounds() const = 0;
    // Subclasses call this when a property that shapes the collider changes.
    void MarkShapeDirty();
    // The simulation object's filter group, mask and Bullet flags when it stands alone
    // (statics by default, triggers; character controllers override).
    virtual void SimulationFilter(int& group, int& mask, int& flags) const;
    // Hooks for subclasses with extra Bullet state (character controllers, wheels).
    virtual void OnRegistered(PhysicsWorld&) {}
    virtual void OnUnregistered(PhysicsWorld&) {}
    virtual void OnBodyChanged(PhysicsWorld&, Rigidbody* /*previous*/, Rigidbody* /*next*/) {}
    // After every sync of the frame (mesh colliders cache matrices here).
    virtual void OnFrameChanged() {}
    // Whether the shape stays upright whatever the transform's rotation (controllers).
    virtual bool keepsUpright() const { return false; }
    // Makes sure frame() and shape() are current (queries on a single collider).
    void EnsureSynced() const;

private:
    friend class PhysicsWorld;

    void RebuildShape(PhysicsWorld& world);
    void PlaceObjects(PhysicsWorld& world);
    void PlaceSimulationObject(PhysicsWorld& world);
    void AddSimulationObject(PhysicsWorld& world);
    void RemoveSimulationObject(PhysicsWorld& world);

    // Bullet state is per live component: a clone starts with none.
    struct State {
        State();
        State(const State&);
        State& operator=(const State&);
        ~State();
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btCollisionObject> queryObject;
        std::unique_ptr<btCollisionObject> simObject;  // standalone colliders only
        Rigidbody* body = nullptr;
        Transform* transform = nullptr;
        Transform* parent = nullptr;
        Vector3 shapeScale;
        // Pose in the body's frame when this collider is one of its compound children.
        Vector3 bodyLocalPosition;
        Quaternion bodyLocalRotation;
        int listIndex = -1;
        // Its slot in the world's list of simulation objects placed later, or -1.
        int simPlaceSlot = -1;
        bool simObjectMoves = false;  // kinematic: the simulation is never idle with it
        bool shapeDirty = true;
        bool transformNotFinite = false;  // as last seen; the shape then stays put
    };

    bool isTrigger_ = false;
    Frame frame_;
    State state_;
};

}  // namespace engine
