#pragma once
// Position, rotation and scale in a hierarchy. World values are derived from the local
// ones through a cached matrix that a change marks stale for the whole subtree.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Behaviour;

class Transform final : public Component {
public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    // Local values.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& euler);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;
    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;
    void SetRight(const Vector3& direction);
    void SetUp(const Vector3& direction);
    void SetForward(const Vector3& direction);

    const Matrix4x4& localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    // Hierarchy.
    Ref<Transform> parent() const { return Ref<Transform>(parent_); }
    Transform* parentPtr() const { return parent_; }
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Ref<Transform> GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Grows whenever a child is added, removed or moved among its siblings.
    std::uint64_t childrenVersion() const { return childrenVersion_; }
    // A child by name, or a path of names separated by '/'.
    Ref<Transform> Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    Ref<Transform> root() const;
    bool IsChildOf(const Ref<Transform>& ancestor) const;
    void DetachChildren();

    // Conversions. Directions ignore scale; vectors and points do not.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    // Movement.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self);
    void Translate(const Vector3& translation, const Ref<Transform>& relativeTo);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Ref<Transform>& target, const Vector3& worldUp = Vector3::up());

    // Set by any change of this transform's world matrix; the game may clear it.
    bool hasChanged = false;
    // Grows whenever the world matrix changes; systems compare it to skip unchanged objects.
    std::uint64_t worldVersion() const;
    // A system that must hear of every world change without polling watches the
    // transform: each change puts a watched transform once on a journal it drains.
    void Watch() { ++watchers_; }
    void Unwatch() { --watchers_; }
    bool watched() const { return watchers_ > 0; }
    // Hands over the transforms changed since the last call (oldest first).
    static void TakeMoved(std::vector<Transform*>& moved);
    static bool anyMoved();

    void RemapReferences(const CloneMap& map) override;

    // The behaviour's Update wakes at the next change of this world matrix (see
    // Behaviour::SleepUntilMoved).
    void WakeOnMove(Behaviour* sleeper);

private:
    friend class GameObject;
    friend class DestroyQueue;

    void MarkWorldStale();
    void WakeSleepers();
    void UpdateWorld() const;
    void DetachFromParent();
    void AttachToParent(Transform* parent, int index);

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::uint64_t childrenVersion_ = 0;

    mutable Matrix4x4 localToWorld_ = Matrix4x4::identity();
    mutable Quaternion worldRotation_ = Quaternion::identity();
    mutable bool worldStale_ = true;
    // The inverse of localToWorld_, made when first asked for after a change.
    mutable Matrix4x4 worldToLocal_ = Matrix4x4::identity();
    mutable bool inverseStale_ = true;
    std::uint64_t version_ = 1;
    std::vector<Ref<Behaviour>> moveSleepers_;
    int watchers_ = 0;
    bool journaled_ = false;
};

}  // namespace engine
