/*
 * Stores local position, rotation and scale, and derives world values from them when they are
 * read. Each change goes through MarkWorldStale, which flags the transform and its descendants,
 * renumbers them, records watched ones in a shared journal and wakes sleepers. UpdateWorld
 * rebuilds a stale transform after its ancestors, so a fresh transform always has fresh ancestors.
 * That rule lets marking stop at a transform that is already stale, and code that changes local
 * values or parents has to keep it.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/BehaviourTicker.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// Shared by all transforms, so no two changes get the same number.
std::uint64_t nextVersion = 2;
// Watched transforms that moved since the last TakeMoved, each listed once thanks to journaled_.
std::vector<Transform*> movedJournal;
}  // namespace

// Copies the local values only. Parent, children, sleepers and journal state are not taken from
// the original.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // Without this, TakeMoved would hand out a dangling pointer. The flag spares the search for
    // transforms that aren't listed.
    if (journaled_) {
        std::erase(movedJournal, this);
    }
}

// ---- local values ------------------------------------------------------------------------

void Transform::SetLocalPosition(const Vector3& position) {
    // The old value is not compared, so assigning an equal one still counts as a move.
    localPosition_ = position;
    MarkWorldStale();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = rotation;
    MarkWorldStale();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    MarkWorldStale();
}

Vector3 Transform::localEulerAngles() const {
    return localRotation_.eulerAngles();
}

void Transform::SetLocalEulerAngles(const Vector3& euler) {
    SetLocalRotation(Quaternion::Euler(euler));
}

// ---- world values ------------------------------------------------------------------------

void Transform::UpdateWorld() const {
    if (!worldStale_) {
        return;
    }
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Asking the parent for its matrix refreshes the whole chain above first.
        localToWorld_ = parent_->localToWorldMatrix() * local;
        // Kept apart from the matrix, where rotation is mixed with scale.
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldStale_ = false;
    // The inverse is only worked out when someone asks for it.
    inverseStale_ = true;
}

void Transform::MarkWorldStale() {
    // This, the version and the journal come before the early return, so a transform moved
    // repeatedly without being read still records each move.
    hasChanged = true;
    version_ = nextVersion++;
    if (watchers_ > 0 && !journaled_) {
        journaled_ = true;
        movedJournal.push_back(this);
    }
    if (worldStale_) {
        // Descendants are already stale and nobody has read them since.
        return;
    }
    // Set before the walk goes down, so a child refreshed later has to rebuild its parent too.
    worldStale_ = true;
    if (!moveSleepers_.empty()) {
        WakeSleepers();
    }
    for (Transform* child : children_) {
        child->MarkWorldStale();
    }
}

void Transform::WakeOnMove(Behaviour* sleeper) {
    // Fresh from here up to the root: the next move of this transform or a parent marks it
    // stale again, and that is what wakes the sleeper.
    UpdateWorld();
    moveSleepers_.emplace_back(sleeper);
}

void Transform::WakeSleepers() {
    // Waking only lists the behaviour again; no game code runs that could add sleepers here.
    BehaviourTicker& ticker = World::Get().behaviours();
    for (const Ref<Behaviour>& sleeper : moveSleepers_) {
        if (Behaviour* behaviour = sleeper.get()) {
            ticker.WakeUpdate(behaviour);
        }
    }
    // Keeps the storage: a piece on a moving board sleeps again every frame.
    moveSleepers_.clear();
}

std::uint64_t Transform::worldVersion() const {
    // The refresh is needed even though only a number is returned: a stale transform would be
    // passed over by the next move of a parent and keep its old version.
    UpdateWorld();
    return version_;
}

// Callers should read the world values of what they get. A transform left stale can be missed when
// a parent moves again, since marking stops at the first stale one.
void Transform::TakeMoved(std::vector<Transform*>& moved) {
    moved.clear();
    // The caller's emptied vector becomes the next journal, so both keep their storage.
    moved.swap(movedJournal);
    for (Transform* transform : moved) {
        transform->journaled_ = false;
    }
}

bool Transform::anyMoved() {
    return !movedJournal.empty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    UpdateWorld();
    // Walkers ask their board for local points many times a frame; the board rarely moves.
    if (inverseStale_) {
        worldToLocal_ = localToWorld_.inverse();
        inverseStale_ = false;
    }
    return worldToLocal_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    // The fourth column of the matrix holds the translation.
    return Vector3(m(0, 3), m(1, 3), m(2, 3));
}

void Transform::SetPosition(const Vector3& position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left to get the
    // local part.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return rotation().eulerAngles();
}

void Transform::SetEulerAngles(const Vector3& euler) {
    SetRotation(Quaternion::Euler(euler));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Each call converts through the parent alone, so neither result depends on the other.
    SetPosition(position);
    SetRotation(rotation);
}

// The matrix columns are the scaled axes, and undoing the world rotation leaves the scale on the
// diagonal. For a quarter turn about z with x scale 2, the first column (0, 2, 0) turns back to
// (2, 0, 0). Skew from a rotated child under an uneven scale is dropped, so the result is then
// approximate.
Vector3 Transform::lossyScale() const {
    const Matrix4x4& m = localToWorldMatrix();
    Quaternion inverse = Quaternion::Inverse(rotation());
    Vector3 x = inverse * Vector3(m(0, 0), m(1, 0), m(2, 0));
    Vector3 y = inverse * Vector3(m(0, 1), m(1, 1), m(2, 1));
    Vector3 z = inverse * Vector3(m(0, 2), m(1, 2), m(2, 2));
    return Vector3(x.x, y.y, z.z);
}

Vector3 Transform::right() const {
    return rotation() * Vector3::right();
}
Vector3 Transform::up() const {
    return rotation() * Vector3::up();
}
Vector3 Transform::forward() const {
    return rotation() * Vector3::forward();
}

// Only the axis is fixed by the direction; the roll around it is whatever FromToRotation gives.
// SetUp works the same way.
void Transform::SetRight(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::right(), direction));
}

void Transform::SetUp(const Vector3& direction) {
    SetRotation(Quaternion::FromToRotation(Vector3::up(), direction));
}

void Transform::SetForward(const Vector3& direction) {
    SetRotation(Quaternion::LookRotation(direction));
}

// ---- hierarchy ---------------------------------------------------------------------------

void Transform::DetachFromParent() {
    if (!parent_) {
        return;
    }
    // From both ends at once: a parent's children are destroyed last first, a level's
    // pieces often first first; either way the search is short.
    auto& siblings = parent_->children_;
    auto erase = [&](std::size_t at) {
        siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(at));
    };
    // Five children are tried in the order 0, 4, 1, 3, 2, so each one is reached before the ends
    // meet.
    for (std::size_t front = 0, back = siblings.size(); front < back; ++front) {
        if (siblings[front] == this) {
            erase(front);
            break;
        }
        if (siblings[--back] == this) {
            erase(back);
            break;
        }
    }
    // Neither this method nor AttachToParent marks world values stale; a caller that changes the
    // parent has to do so, as SetParent does.
    ++parent_->childrenVersion_;
    parent_ = nullptr;
}

void Transform::AttachToParent(Transform* parent, int index) {
    parent_ = parent;
    if (!parent) {
        return;
    }
    auto& siblings = parent->children_;
    // A negative index, or one at or past the end, appends.
    if (index < 0 || index >= static_cast<int>(siblings.size())) {
        siblings.push_back(this);
    } else {
        siblings.insert(siblings.begin() + index, this);
    }
    ++parent->childrenVersion_;
}

void Transform::SetParent(const Ref<Transform>& newParent, bool worldPositionStays) {
    Transform* target = newParent.get();
    if (target == parent_) {
        return;
    }
    // Walks from the new parent to the root. Meeting this transform there would mean a cycle, and
    // walks up the parents would never end.
    for (Transform* at = target; at; at = at->parent_) {
        if (at == this) {
            Debug::LogError("SetParent: cannot parent " + gameObjectPtr()->name +
                            " under its own child");
            return;
        }
    }
    // Read before detaching, while the values still follow from the old parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    DetachFromParent();
    AttachToParent(target, -1);
    // Without worldPositionStays the local values are kept, so the object moves along with its new
    // parent's frame.
    if (worldPositionStays) {
        if (target) {
            localPosition_ = target->InverseTransformPoint(worldPosition);
            localRotation_ = Quaternion::Inverse(target->rotation()) * worldRotation;
            Vector3 parentScale = target->lossyScale();
            // A world scale of 6 under a parent scale of 2 becomes 3. A parent scale of 0 can't be
            // divided out, so the world scale is kept as it is.
            auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
            localScale_ =
                Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                        divide(worldScale.z, parentScale.z));
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    worldStale_ = false;  // force the walk to reach every descendant
    MarkWorldStale();
    // Being active in the hierarchy depends on the parents, so it is worked out again under the
    // new one.
    gameObjectPtr()->RefreshActive();
}

Ref<Transform> Transform::GetChild(int index) const {
    // A bad index throws rather than giving null, unlike Find.
    if (index < 0 || index >= childCount()) {
        throw std::out_of_range("Transform child out of bounds: " + std::to_string(index));
    }
    return Ref<Transform>(children_[index]);
}

Ref<Transform> Transform::Find(std::string_view path) const {
    // Goes down one name per step: "Arm/Hand" finds the child Arm, then Hand below it. The first
    // sibling with a matching name is taken and there is no going back, so a second Arm is never
    // searched.
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_) {
            if (child->gameObjectPtr()->name == part) {
                next = child;
                break;
            }
        }
        if (!next) {
            return {};
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path gives null, not this transform.
    return at == this ? Ref<Transform>() : Ref<Transform>(const_cast<Transform*>(at));
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots are ordered by creation.
        return 0;
    }
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        return;
    }
    Transform* parent = parent_;
    // The index counts places after removal. Moving A to 2 in A, B, C, D leaves B, C, D and
    // inserts A before D, so A really ends up at 2. The child count below is also read after
    // detaching, so the largest index appends.
    DetachFromParent();
    AttachToParent(parent, std::clamp(index, 0, parent->childCount()));
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    if (parent_) {
        SetSiblingIndex(parent_->childCount() - 1);
    }
}

Ref<Transform> Transform::root() const {
    const Transform* at = this;
    while (at->parent_) {
        at = at->parent_;
    }
    return Ref<Transform>(const_cast<Transform*>(at));
}

bool Transform::IsChildOf(const Ref<Transform>& ancestor) const {
    // A transform counts as a child of itself, and a null ancestor matches nothing.
    const Transform* target = ancestor.get();
    for (const Transform* at = this; at; at = at->parent_) {
        if (at == target) {
            return true;
        }
    }
    return false;
}

void Transform::DetachChildren() {
    // Works on a copy because SetParent removes each child from children_ during the loop.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) {
        child->SetParent(nullptr, true);
    }
}

// ---- conversions -------------------------------------------------------------------------

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // Points take translation, rotation and scale; directions take rotation only and vectors skip
    // the translation. With position (5, 0, 0), no rotation and scale 2, the input (1, 0, 0) gives
    // (7, 0, 0) as a point, (1, 0, 0) as a direction and (2, 0, 0) as a vector.
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return worldToLocalMatrix().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return worldToLocalMatrix().MultiplyVector(vector);
}

// ---- movement ----------------------------------------------------------------------------

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World) {
        SetPosition(position() + translation);
    } else {
        // Uses the object's axes but not its scale, so a length of 1 moves one world unit at any
        // scale.
        SetPosition(position() + TransformDirection(translation));
    }
}

void Transform::Translate(float x, float y, float z, Space relativeTo) {
    Translate(Vector3(x, y, z), relativeTo);
}

void Transform::Translate(const Vector3& translation, const Ref<Transform>& relativeTo) {
    // A null frame means the translation is in world axes.
    if (Transform* frame = relativeTo.get()) {
        SetPosition(position() + frame->TransformDirection(translation));
    } else {
        Translate(translation, Space::World);
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion delta = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    // Swapping the order would swap the two spaces.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * delta);
    } else {
        SetRotation(delta * rotation());
    }
}

void Transform::Rotate(float x, float y, float z, Space relativeTo) {
    Rotate(Vector3(x, y, z), relativeTo);
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        SetRotation(rotation() * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion delta = Quaternion::AngleAxis(angle, axis);
    Vector3 offset = position() - point;
    // The offset from the pivot is turned and added back, so the distance stays the same: (3, 0,
    // 0) turned 90 degrees about z around the origin lands on (0, 3, 0). The object then turns by
    // the same amount.
    SetPosition(point + delta * offset);
    SetRotation(delta * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 direction = worldPosition - position();
    // A target within about a millionth of a unit gives no usable direction, so the rotation is
    // left alone.
    if (direction.sqrMagnitude() < 1e-12f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Ref<Transform>& target, const Vector3& worldUp) {
    if (Transform* t = target.get()) {
        LookAt(t->position(), worldUp);
    }
}

// The copy constructor takes over plain local values, so there are no references here to point at
// the clones.
void Transform::RemapReferences(const CloneMap&) {}

}  // namespace engine
