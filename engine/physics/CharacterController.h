#pragma once
// A walking character: an upright capsule moved by Move, which slides along walls, stands
// on floors, climbs steps up to stepOffset and does not climb slopes steeper than
// slopeLimit. It is not pushed by the simulation; rigid bodies bump into it and casts hit
// it like any collider (put it on layer 2 to keep it out of them).
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

class CharacterController : public Collider {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    // Degrees; steeper ground counts as wall.
    float slopeLimit = 45.0f;
    // Metres of step the controller walks up.
    float stepOffset = 0.3f;
    // How far the capsule keeps from what it touches (at most 1 cm is kept).
    float skinWidth = 0.08f;
    // Moves shorter than this do nothing.
    float minMoveDistance = 0.001f;

    // Moves by `motion` (metres, world space) as far as the world allows; reports which
    // sides touched something. OnControllerColliderHit goes to the object's behaviours for
    // each collider touched.
    CollisionFlags Move(const Vector3& motion);
    // Moves at `speed` (metres per second, y ignored) for this frame's delta time, falling
    // under Physics gravity; true when grounded afterwards.
    bool SimpleMove(const Vector3& speed);
    bool isGrounded() const { return HasFlag(collisionFlags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return collisionFlags_; }
    // The velocity of the last Move.
    Vector3 velocity() const { return velocity_; }

    // ---- engine side ----
    bool RaycastShape(const Vector3& origin, const Vector3& direction, float maxDistance,
                      RaycastHit& hit) const override;
    Vector3 ClosestPointOnShape(const Vector3& position) const override;
    bool ridesInBody() const override { return false; }
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

protected:
    Vector3 localCenter() const override { return center_; }
    std::unique_ptr<btCollisionShape> CreateShape() const override;
    Bounds ComputeBounds() const override;
    void SimulationFilter(int& group, int& mask, int& flags) const override;
    bool keepsUpright() const override { return true; }

private:
    struct Touch;
    class Mover;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    Vector3 center_;
    CollisionFlags collisionFlags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0.0f;
};

}  // namespace engine
