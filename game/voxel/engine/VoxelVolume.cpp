// Sections: engine messages and creation; frames; forwarders; whole model; particles.
#include "game/voxel/engine/VoxelVolume.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/NullReferenceException.h"
#include "engine/math/Random.h"
#include "game/voxel/engine/CloneRemap.h"
#include "game/voxel/engine/VoxelArrayOps.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelParticleSystem.h"

namespace blockbox {

using namespace engine;

namespace {

// Works on a copy, so the frame's stored voxel keeps its own colour. The stored colour is
// converted to Color for the multiplication and converted back on assignment.
Voxel Tinted(const Voxel& voxel, const Color& tint) {
    Voxel tinted = voxel;
    tinted.Color = Color(voxel.Color) * tint;
    return tinted;
}

}  // namespace

// ---- engine messages and creation ---------------------------------------------------

namespace {

// Live volumes in creation order.
std::vector<VoxelVolume*>& Registry() {
    // Built on first call, so a volume constructed during static initialisation still finds a
    // ready list. It holds raw pointers, so each constructor must add its object and the
    // destructor must remove it.
    static std::vector<VoxelVolume*> volumes;
    return volumes;
}

}  // namespace

VoxelVolume::VoxelVolume() : Palette(paletteSize, Color(0, 0, 0, 0)) {
    Registry().push_back(this);
}

// Written out by hand because Batch is a unique_ptr and cannot be copied. The copy starts with a
// null Batch until its own Awake, and PreviewActive returns to its default. A newly added field
// must be listed here too, or clones silently lose its value.
VoxelVolume::VoxelVolume(const VoxelVolume& other)
    : Behaviour(other),
      FramePrefab(other.FramePrefab),
      XChunkSize(other.XChunkSize),
      YChunkSize(other.YChunkSize),
      ZChunkSize(other.ZChunkSize),
      XSize(other.XSize),
      YSize(other.YSize),
      ZSize(other.ZSize),
      VoxelSize(other.VoxelSize),
      FaceOverlap(other.FaceOverlap),
      Pivot(other.Pivot),
      CurrentFrame(other.CurrentFrame),
      Frames(other.Frames),
      Hitbox(other.Hitbox),
      MeshingMode(other.MeshingMode),
      ColliderMeshingMode(other.ColliderMeshingMode),
      Material(other.Material),
      PhysicsMaterial(other.PhysicsMaterial),
      IsTrigger(other.IsTrigger),
      CollisionMode(other.CollisionMode),
      OcclusionStrength(other.OcclusionStrength),
      ShadowCastingMode(other.ShadowCastingMode),
      ReceiveShadows(other.ReceiveShadows),
      ChunkLayer(other.ChunkLayer),
      Palette(other.Palette),
      RuntimeOnly(other.RuntimeOnly) {
    // The default constructor does not run for a copy, so without this line FindAll would miss
    // clones.
    Registry().push_back(this);
}

VoxelVolume::~VoxelVolume() {
    std::erase(Registry(), this);
}

// The copy constructor leaves Frames and Hitbox referring to the source volume's objects. Each is
// passed through the map here so that the clone edits its own children; the prefab and the
// materials stay shared.
void VoxelVolume::RemapReferences(const CloneMap& map) {
    for (Ref<VoxelFrame>& frame : Frames) {
        RemapToClone(frame, map);
    }
    RemapToClone(Hitbox, map);
}

std::vector<Ref<VoxelVolume>> VoxelVolume::FindAll() {
    std::vector<Ref<VoxelVolume>> found;
    for (VoxelVolume* volume : Registry()) {
        // Also leaves out a volume that is itself disabled while its object is active.
        if (volume->isActiveAndEnabled()) {
            found.emplace_back(volume);
        }
    }
    return found;
}

Ref<VoxelVolume> VoxelVolume::Create(const std::string& name) {
    Ref<GameObject> object = GameObject::Create(name);
    // The hitbox marks the model's extent for reach tests; rays and bodies pass through it
    // to the chunk colliders.
    Ref<GameObject> hitbox = GameObject::Create(VoxelNames::hitbox);
    hitbox->layer = LayerMask::kIgnoreRaycast;
    hitbox->AddComponent<BoxCollider>()->SetIsTrigger(true);
    // The hitbox has to be in place before the volume's Awake runs, because Awake looks it up by
    // name and throws when it is absent.
    hitbox->transform()->SetParent(object->transform(), false);
    return object->AddComponent<VoxelVolume>();
}

// The value stands on the left of the comparison: value 3 against threshold 5 passes test 0 (Less)
// and fails test 4 (Greater).
bool VoxelVolume::CompareValue(int value, int threshold, int test) {
    switch (static_cast<VoxelValueTest>(test)) {
        case VoxelValueTest::Less:
            return value < threshold;
        case VoxelValueTest::LessOrEqual:
            return value <= threshold;
        case VoxelValueTest::Equal:
            return value == threshold;
        case VoxelValueTest::GreaterOrEqual:
            return value >= threshold;
        case VoxelValueTest::Greater:
            return value > threshold;
    }
    // The cast does not check its range, so a number such as 9 matches no case and ends up here.
    return false;
}

// Must run before BurstToParticles, which uses Batch without a null check. The size passed on is
// the voxel count of one frame, 32 * 32 * 32 = 32768 with the default sizes; the cast on the first
// factor makes the whole product run in size_t.
void VoxelVolume::Awake() {
    Hitbox = HitboxChild()->gameObject()->GetComponent<BoxCollider>();
    Batch = std::make_unique<VoxelBatch>(Ref<VoxelVolume>(this),
                                         static_cast<std::size_t>(XSize) * YSize * ZSize);
    if (Application::isPlaying()) {
        // Every frame object wakes once; the current frame is shown again at the end.
        const int current = CurrentFrame;
        // One full lap ends on the index it began with: three frames starting at 1 go 2, 0, 1.
        // With fewer than two frames NextFrame returns at once.
        for (int n = 0; n < FrameCount(); ++n) {
            NextFrame();
        }
        CurrentFrame = current;
    }
}

// Searches by name on each call, so renaming the child breaks both Awake and UpdateHitbox. The
// error carries the volume's name to help find the object in question.
Ref<Transform> VoxelVolume::HitboxChild() const {
    Ref<Transform> child = transform()->Find(VoxelNames::hitbox);
    if (!child) {
        throw NullReferenceException("voxel volume " + gameObjectPtr()->name +
                                     " has no hitbox child");
    }
    return child;
}

// ---- frames -------------------------------------------------------------------------

Ref<VoxelFrame> VoxelVolume::GetCurrentFrame() const {
    // The bounds-checked at() throws std::out_of_range when there are no frames. A negative index
    // becomes a huge one through the cast and throws as well. The forwarders below all come
    // through here, so they need at least one frame.
    return Frames.at(static_cast<std::size_t>(CurrentFrame));
}

void VoxelVolume::SetFrame(int index) {
    // An index outside the list is ignored and the shown frame stays; on a volume without frames
    // that covers every index.
    if (index < 0 || index >= FrameCount()) {
        return;
    }
    CurrentFrame = index;
    UpdateFrameObjects();
}

void VoxelVolume::NextFrame() {
    if (FrameCount() < 2) {
        return;
    }
    // Wraps past the end: with four frames, 3 is followed by 0.
    CurrentFrame = CurrentFrame + 1 >= FrameCount() ? 0 : CurrentFrame + 1;
    UpdateFrameObjects();
}

void VoxelVolume::PreviousFrame() {
    if (FrameCount() < 2) {
        return;
    }
    // Wraps the other way: with four frames, 0 is followed by 3.
    CurrentFrame = CurrentFrame - 1 < 0 ? FrameCount() - 1 : CurrentFrame - 1;
    UpdateFrameObjects();
}

// Keeps the rule that only the current frame's object is active. Everything is switched off first,
// so callers need not remember which frame was shown before. The list must not be empty, or
// GetCurrentFrame throws after the loop.
void VoxelVolume::UpdateFrameObjects() {
    for (const Ref<VoxelFrame>& frame : Frames) {
        frame->gameObject()->SetActive(false);
    }
    GetCurrentFrame()->gameObject()->SetActive(true);
}

void VoxelVolume::AddFrame(int index) {
    Ref<GameObject> object = FramePrefab
                                 ? Instantiate(FramePrefab, Vector3::zero(), Quaternion::identity())
                                 : VoxelFrame::CreateObject();
    Ref<VoxelFrame> frame = object->GetComponent<VoxelFrame>();
    frame->XSize = XSize;
    frame->YSize = YSize;
    frame->ZSize = ZSize;
    object->name = VoxelNames::newFrame;
    object->layer = gameObjectPtr()->layer;
    // Keeping the world pose here has no lasting effect, since position, rotation and scale are
    // all set explicitly next.
    object->transform()->SetParent(transform(), true);
    // The frame's corner goes to minus the pivot, which puts the pivot point on the volume's own
    // origin. UpdateHitbox and UpdatePivot use the same offset.
    object->transform()->SetLocalPosition(-Pivot);
    object->transform()->SetRotation(transform()->rotation());
    object->transform()->SetLocalScale(transform()->localScale());
    if (Frames.empty()) {
        frame->InitialiseEmpty();
    } else {
        // Copies the current frame, so it has to come before the insertion: afterwards
        // CurrentFrame could already point at the new frame or at a shifted neighbour.
        frame->InitialiseFrom(GetCurrentFrame());
    }
    // The upper bound is the count itself, which means append. With three frames, 10 becomes 3 and
    // -1 becomes 0.
    index = std::clamp(index, 0, FrameCount());
    Frames.insert(Frames.begin() + index, frame);
    SetFrame(index);
    // Names follow positions, so the frames after the inserted one need new names too.
    RenameFrames();
}

void VoxelVolume::DeleteFrame() {
    // The last remaining frame cannot be deleted, so GetCurrentFrame stays usable.
    if (FrameCount() < 2) {
        return;
    }
    // This reference is taken before the erase, because the list entry is gone by the time the
    // object is destroyed.
    Ref<VoxelFrame> current = GetCurrentFrame();
    Frames.erase(Frames.begin() + CurrentFrame);
    DestroyImmediate(current->gameObject());
    // Deleting the last of three frames leaves index 2 with a count of 2, which becomes 1.
    // Otherwise the index stays and now means the frame that moved up into the gap.
    CurrentFrame = std::min(CurrentFrame, FrameCount() - 1);
    SetFrame(CurrentFrame);
    RenameFrames();
}

void VoxelVolume::MoveFrameRight() {
    // Moving does not wrap round, unlike NextFrame. An empty list also returns here, since 0 >=
    // -1.
    if (CurrentFrame >= FrameCount() - 1) {
        return;
    }
    std::swap(Frames[CurrentFrame], Frames[CurrentFrame + 1]);
    // The index follows the moved frame, so the same object stays active and UpdateFrameObjects is
    // not needed.
    ++CurrentFrame;
    RenameFrames();
}

void VoxelVolume::MoveFrameLeft() {
    if (CurrentFrame <= 0) {
        return;
    }
    std::swap(Frames[CurrentFrame], Frames[CurrentFrame - 1]);
    --CurrentFrame;
    RenameFrames();
}

// Names count from 1 while indices count from 0, so Frames[0] gets the suffix 1. Call it after
// each change of order or count.
void VoxelVolume::RenameFrames() {
    for (int n = 0; n < FrameCount(); ++n) {
        Frames[n]->gameObject()->name = VoxelNames::framePrefix + std::to_string(n + 1);
    }
}

void VoxelVolume::GenerateBasic(FrameFill fill) {
    // The new frame goes to the front and becomes current, so Frames[0] below is the new one.
    // Frames that were already there move one place up.
    AddFrame(0);
    Frames[0]->GenerateBasic(fill);
    UpdateHitbox();
}

// ---- forwarders ---------------------------------------------------------------------

std::optional<Voxel> VoxelVolume::GetVoxelAtWorldPosition(const Vector3& world) const {
    return GetCurrentFrame()->GetVoxelAtWorldPosition(world);
}
std::optional<Voxel> VoxelVolume::GetVoxelAtArrayPosition(int x, int y, int z) const {
    return GetCurrentFrame()->GetVoxelAtArrayPosition(x, y, z);
}
Vector3 VoxelVolume::SetVoxelAtWorldPosition(const Vector3& world, const Voxel& voxel) {
    return GetCurrentFrame()->SetVoxelAtWorldPosition(world, voxel);
}
Vector3 VoxelVolume::SetVoxelStateAtWorldPosition(const Vector3& world, VoxelState state) {
    return GetCurrentFrame()->SetVoxelStateAtWorldPosition(world, state);
}
void VoxelVolume::SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel) {
    GetCurrentFrame()->SetVoxelAtArrayPosition(x, y, z, voxel);
}
void VoxelVolume::SetVoxelAtArrayPosition(const VoxelPoint& p, const Voxel& voxel) {
    GetCurrentFrame()->SetVoxelAtArrayPosition(p, voxel);
}
void VoxelVolume::SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state) {
    GetCurrentFrame()->SetVoxelStateAtArrayPosition(x, y, z, state);
}
void VoxelVolume::SetVoxelStateAtArrayPosition(const VoxelPoint& p, VoxelState state) {
    GetCurrentFrame()->SetVoxelStateAtArrayPosition(p, state);
}
Vector3 VoxelVolume::GetVoxelArrayPosition(const Vector3& world) const {
    return GetCurrentFrame()->GetVoxelArrayPosition(world);
}
VoxelPoint VoxelVolume::GetVoxelPointAtWorldPosition(const Vector3& world) const {
    return GetCurrentFrame()->GetVoxelPointAtWorldPosition(world);
}
Vector3 VoxelVolume::GetVoxelWorldPosition(int x, int y, int z) const {
    return GetCurrentFrame()->GetVoxelWorldPosition(x, y, z);
}
void VoxelVolume::UpdateChunks(bool immediate) {
    GetCurrentFrame()->UpdateChunks(immediate);
}
void VoxelVolume::UpdateAllChunks() {
    GetCurrentFrame()->UpdateAllChunks();
}
void VoxelVolume::MarkAllChunksForUpdate() {
    GetCurrentFrame()->MarkAllChunksForUpdate();
}

// ---- whole model --------------------------------------------------------------------

void VoxelVolume::CreateChunks() {
    for (const Ref<VoxelFrame>& frame : Frames) {
        if (frame) {
            frame->CreateChunks();
        }
    }
    // The sizes may have changed before the rebuild, as they do in Turn, so the box is fitted
    // again.
    UpdateHitbox();
}

void VoxelVolume::UpdateHitbox() {
    Ref<Transform> child = HitboxChild();
    Hitbox = child->gameObject()->GetComponent<BoxCollider>();
    const Vector3 size =
        Vector3(static_cast<float>(XSize), static_cast<float>(YSize), static_cast<float>(ZSize)) *
        VoxelSize;
    Hitbox->SetSize(size);
    Hitbox->SetCenter(size * 0.5f);
    child->SetLocalPosition(-Pivot);
}

// Pivot is a local distance, not a voxel count. Frames and hitbox must move together, or the box
// would no longer cover the model.
void VoxelVolume::UpdatePivot() {
    for (const Ref<VoxelFrame>& frame : Frames) {
        frame->transform()->SetLocalPosition(-Pivot);
    }
    UpdateHitbox();
}

void VoxelVolume::SetCollisionMode(int mode) {
    // Stored before the loop because UpdateColliders is not handed the mode.
    CollisionMode = mode;
    for (const Ref<VoxelFrame>& frame : Frames) {
        frame->UpdateColliders();
    }
}

// sizeA and sizeB are references to two of this volume's own size fields, so the swap changes the
// model itself. With YSize 16 and ZSize 32, RotateX leaves 32 and 16. Chunks are rebuilt and all
// frames saved once every frame has its new sizes.
void VoxelVolume::Turn(void (*turn)(std::vector<Voxel>&, const VoxelPoint&), int& sizeA,
                       int& sizeB) {
    std::swap(sizeA, sizeB);
    for (const Ref<VoxelFrame>& frame : Frames) {
        // The frame still holds its old sizes here, and turn needs them to read the old layout.
        // They may be overwritten only after this call.
        turn(frame->Voxels, VoxelPoint(frame->XSize, frame->YSize, frame->ZSize));
        frame->XSize = XSize;
        frame->YSize = YSize;
        frame->ZSize = ZSize;
    }
    CreateChunks();
    SaveAllFrames();
}

void VoxelVolume::RotateX() {
    // A turn about one axis keeps the size along it and exchanges the other two.
    Turn(&VoxelArrayOps::RotateX, YSize, ZSize);
}
void VoxelVolume::RotateY() {
    Turn(&VoxelArrayOps::RotateY, XSize, ZSize);
}
void VoxelVolume::RotateZ() {
    Turn(&VoxelArrayOps::RotateZ, XSize, YSize);
}

// With allFrames false only the current frame is visited, which requires one to exist; with true
// an empty list simply does nothing.
template <class Step>
void VoxelVolume::ForFrames(bool allFrames, Step step) {
    if (!allFrames) {
        step(*GetCurrentFrame());
        return;
    }
    for (const Ref<VoxelFrame>& frame : Frames) {
        step(*frame);
    }
}

void VoxelVolume::ScrollX(int amount, bool allFrames) {
    ForFrames(allFrames, [amount](VoxelFrame& frame) { frame.ScrollX(amount); });
}
void VoxelVolume::ScrollY(int amount, bool allFrames) {
    ForFrames(allFrames, [amount](VoxelFrame& frame) { frame.ScrollY(amount); });
}
void VoxelVolume::ScrollZ(int amount, bool allFrames) {
    ForFrames(allFrames, [amount](VoxelFrame& frame) { frame.ScrollZ(amount); });
}

void VoxelVolume::UnhideAll() {
    ForFrames(true, [](VoxelFrame& frame) { frame.UnhideAll(); });
}

void VoxelVolume::SaveAllFrames() {
    ForFrames(true, [](VoxelFrame& frame) { frame.SaveForSerialisation(); });
}

// The last chunk along an axis may be cut short: with xSize 40 and chunks of 16, i = 2 starts at
// 32 and has an extent of 8. An index past the end gives a zero or negative extent, so callers
// must stay within the rounded-up chunk count.
ChunkBuildArgs VoxelVolume::ChunkArgs(int i, int j, int k, int xSize, int ySize, int zSize) const {
    ChunkBuildArgs args;
    args.x0 = i * XChunkSize;
    args.y0 = j * YChunkSize;
    args.z0 = k * ZChunkSize;
    args.xExtent = std::min(xSize - args.x0, XChunkSize);
    args.yExtent = std::min(ySize - args.y0, YChunkSize);
    args.zExtent = std::min(zSize - args.z0, ZChunkSize);
    args.voxelSize = VoxelSize;
    args.faceOverlap = FaceOverlap;
    args.occlusionStrength = OcclusionStrength;
    return args;
}

// ---- particles ----------------------------------------------------------------------

Color VoxelVolume::Tint() const {
    // Both particle methods call this before they hide a voxel, so a missing material throws while
    // the model is still unchanged.
    if (!Material) {
        throw NullReferenceException("voxel volume " + gameObjectPtr()->name + " has no material");
    }
    return Material->GetColor(VoxelNames::tintProperty);
}

// Walks a cube of sample points around the centre in model space, drops those outside the sphere
// and maps the rest to array indices. The work grows with the cube of the radius.
std::unique_ptr<VoxelBatch> VoxelVolume::Explode(int threshold, int test, const Vector3& centre,
                                                 float radius) {
    auto batch = std::make_unique<VoxelBatch>(Ref<VoxelVolume>(this));
    const Color tint = Tint();
    Ref<VoxelFrame> frame = GetCurrentFrame();
    const Ref<Transform> t = transform();
    // Adding the rotated pivot first moves the origin from the volume to the frame's corner, at a
    // scale of 1. Coordinates divided by the voxel size then give array indices.
    const Vector3 c = t->worldToLocalMatrix().MultiplyPoint3x4(centre + t->rotation() * Pivot);
    const Matrix4x4 localToWorld = t->localToWorldMatrix();
    // Half a voxel between samples, 0.05 for voxels of 0.1, so neighbouring samples do not jump
    // over a voxel along an axis.
    const float step = VoxelSize / 2.0f;
    for (float px = c.x - radius; px <= c.x + radius; px += step) {
        for (float py = c.y - radius; py <= c.y + radius; py += step) {
            for (float pz = c.z - radius; pz <= c.z + radius; pz += step) {
                const Vector3 p(px, py, pz);
                if (Vector3::Distance(p, c) > radius) {
                    continue;
                }
                const int i = static_cast<int>(px / VoxelSize);
                const int j = static_cast<int>(py / VoxelSize);
                const int k = static_cast<int>(pz / VoxelSize);
                if (i < 0 || j < 0 || k < 0 || i >= XSize || j >= YSize || k >= ZSize) {
                    continue;
                }
                const std::optional<Voxel> voxel = frame->GetVoxelAtArrayPosition(i, j, k);
                if (!voxel || !voxel->IsActive() || !CompareValue(voxel->Value, threshold, test)) {
                    continue;
                }
                // Subtracting the pivot undoes the shift made for c. The particle starts at the
                // sample that first met the voxel, not at the voxel's centre.
                batch->Add(Tinted(*voxel, tint), i, j, k, localToWorld.MultiplyPoint3x4(p - Pivot));
                // Several samples fall into the same voxel. Once hidden it fails the IsActive
                // test, so it enters the batch only once.
                frame->SetVoxelStateAtArrayPosition(i, j, k, VoxelState::Hidden);
            }
        }
    }
    return batch;
}

void VoxelVolume::BurstToParticles(bool hide, float speed) {
    const Ref<Transform> t = transform();
    const Quaternion rotation = t->rotation();
    const Vector3 position = t->position();
    const float half = VoxelSize / 2.0f;
    // World centre of voxel (0, 0, 0). The three rotated edge vectors below then reach each other
    // voxel by addition: unrotated, with no pivot and voxels of 0.1, voxel (2, 0, 0) lies 0.05 +
    // 0.2 = 0.25 along x.
    const Vector3 origin = position + rotation * (-Pivot + Vector3(half, half, half));
    const Vector3 ax = rotation * Vector3(VoxelSize, 0, 0);
    const Vector3 ay = rotation * Vector3(0, VoxelSize, 0);
    const Vector3 az = rotation * Vector3(0, 0, VoxelSize);
    const Color tint = Tint();
    Ref<VoxelFrame> frame = GetCurrentFrame();
    for (int i = 0; i < XSize; ++i) {
        for (int j = 0; j < YSize; ++j) {
            for (int k = 0; k < ZSize; ++k) {
                const std::optional<Voxel> voxel = frame->GetVoxelAtArrayPosition(i, j, k);
                if (!voxel || !voxel->IsActive()) {
                    continue;
                }
                Voxel tinted = Tinted(*voxel, tint);
                Batch->Add(tinted, i, j, k, origin + ax * i + ay * j + az * k);
                if (hide) {
                    tinted.State = static_cast<std::uint8_t>(VoxelState::Hidden);
                    frame->SetVoxelAtArrayPosition(i, j, k, tinted);
                }
            }
        }
    }
    // Without a particle system nothing is emitted, but any hiding done above still stands.
    if (Batch->Count() > 0 && VoxelParticleSystem::Instance) {
        VoxelParticleSystem::Instance->EmitBatch(*Batch, [position, speed](const Vector3& p) {
            // Points away from the volume's position, with a random speed between 0 and twice the
            // given one: a speed of 3 gives 0 to 6.
            return (p - position).normalized() * Random::Range(0.0f, 2.0f * speed);
        });
    }
    // Batch is reused by the next burst, which would otherwise emit these voxels again.
    Batch->Clear();
}

}  // namespace blockbox
