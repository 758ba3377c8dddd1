// Sections: engine messages; look-ups; edits; whole-frame operations; serialisation;
// chunks.
#include "game/voxel/engine/VoxelFrame.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/voxel/engine/CloneRemap.h"
#include "game/voxel/engine/VoxelArrayOps.h"
#include "game/voxel/engine/VoxelChunk.h"
#include "game/voxel/engine/VoxelFrameBytes.h"
#include "game/voxel/engine/VoxelNames.h"
#include "game/voxel/engine/VoxelVolume.h"

namespace blockbox {

using namespace engine;

namespace {

// Outside play mode a runtime-only volume keeps no chunk objects.
bool RuntimeOnlyInEditMode(const VoxelVolume& volume) {
    return volume.RuntimeOnly && !Application::isPlaying();
}

// Rounds up so that a partly filled chunk at the end still counts: size 20 with chunk size 16
// gives 2.
int ChunkCount(int size, int chunkSize) {
    return static_cast<int>(std::ceil(static_cast<float>(size) / static_cast<float>(chunkSize)));
}

// Drops the fraction towards zero: 2.7 gives 2 and -1.5 gives -1.
Vector3 Truncated(const Vector3& v) {
    return Vector3(std::trunc(v.x), std::trunc(v.y), std::trunc(v.z));
}

}  // namespace

// The holder must carry this exact name, because ChunkHolder and LookUpChunks find it by name. The
// object has no parent yet; InitialiseEmpty or InitialiseFrom picks up ParentVolume once it hangs
// under a volume.
Ref<GameObject> VoxelFrame::CreateObject() {
    Ref<GameObject> object = GameObject::Create(VoxelNames::newFrame);
    Ref<GameObject> holder = GameObject::Create(VoxelNames::chunkHolder);
    holder->transform()->SetParent(object->transform(), false);
    object->AddComponent<VoxelFrame>();
    return object;
}

// CreateChunks names the objects with this and LookUpChunks searches for the same names, so both
// must keep using it.
std::string VoxelFrame::ChunkName(int i, int j, int k) {
    return VoxelNames::IndexTriple(VoxelNames::chunkPrefix, VoxelNames::chunkSeparator,
                                   VoxelNames::chunkClose, i, j, k);
}

// ---- engine messages ----------------------------------------------------------------

void VoxelFrame::Awake() {
    // Voxels come first, since UpdateAllChunks does nothing while the array is empty.
    RestoreFromStoredBytes();
    if (Ref<Transform> parent = transform()->parent()) {
        ParentVolume = parent->gameObject()->GetComponent<VoxelVolume>();
    }
    // A runtime-only volume keeps no chunk objects outside play mode, so its chunks have to be
    // made when play begins.
    if (ParentVolume && ParentVolume->RuntimeOnly) {
        UpdateAllChunks();
    }
    UpdateTransformCache();
}

// After cloning, the copied references are remapped so that the clone works with its own volume
// and chunks.
void VoxelFrame::RemapReferences(const CloneMap& map) {
    RemapToClone(ParentVolume, map);
    for (Ref<VoxelChunk>& chunk : chunks_) {
        RemapToClone(chunk, map);
    }
}

void VoxelFrame::Update() {
    // Edits only queue chunks. The queue is worked off here once per frame, so many edits to one
    // chunk cost one build, and that build goes to the worker pool.
    if (!ChunksToUpdate.empty()) {
        UpdateChunks(false);
    }
    const Ref<Transform> t = transform();
    const Quaternion rotation = t->rotation();
    const Vector3 position = t->position();
    // The matrix is refreshed only when the pose has changed: a dot product near 1 means the same
    // rotation, and 1e-10 is the square of a move of 0.00001 units. The negated comparison also
    // refreshes when the dot product is not a number.
    if (!(Quaternion::Dot(rotation, lastRotation_) > 0.999999f) ||
        (position - lastPosition_).sqrMagnitude() >= 1e-10f) {
        UpdateTransformCache();
    }
}

// ---- look-ups -----------------------------------------------------------------------

std::optional<Voxel> VoxelFrame::GetVoxelAtArrayPosition(int x, int y, int z) const {
    if (!InFrame(x, y, z) || Voxels.empty()) {
        return std::nullopt;
    }
    return Voxels[IndexOf(x, y, z)];
}

std::optional<Voxel> VoxelFrame::GetVoxelAtWorldPosition(const Vector3& world) const {
    // Uses the matrix cached by UpdateTransformCache, which saves fetching it for each look-up.
    // After a move it is current again from the next Update or full rebuild.
    const Vector3 local = worldToLocal_.MultiplyPoint3x4(world);
    if (!IsLocalPositionInBounds(local)) {
        return std::nullopt;
    }
    const float size = ParentVolume->VoxelSize;
    return GetVoxelAtArrayPosition(static_cast<int>(local.x / size),
                                   static_cast<int>(local.y / size),
                                   static_cast<int>(local.z / size));
}

bool VoxelFrame::IsLocalPositionInBounds(const Vector3& local) const {
    // A coarse test on a box reaching the frame's full size to both sides of the origin; the exact
    // check is left to InFrame. With XSize 16 and voxel size 0.5, local.x = 8 passes here but
    // gives index 16, one past the last.
    const float size = ParentVolume->VoxelSize;
    const float ex = size * XSize, ey = size * YSize, ez = size * ZSize;
    return local.x >= -ex && local.x <= ex && local.y >= -ey && local.y <= ey && local.z >= -ez &&
           local.z <= ez;
}

// Reads the live matrix, not the cached one, so it is right even straight after a move. The result
// is not limited to the frame; callers must check it before indexing.
Vector3 VoxelFrame::GetVoxelArrayPosition(const Vector3& world) const {
    const Vector3 local = transform()->worldToLocalMatrix().MultiplyPoint3x4(world);
    return Truncated(local / ParentVolume->VoxelSize);
}

VoxelPoint VoxelFrame::GetVoxelPointAtWorldPosition(const Vector3& world) const {
    return VoxelPoint(GetVoxelArrayPosition(world));
}

Vector3 VoxelFrame::GetVoxelWorldPosition(int x, int y, int z) const {
    const float size = ParentVolume->VoxelSize;
    // Half a voxel is added to reach the centre: with size 0.5, x = 3 gives a local x of 1.75.
    const float half = size / 2.0f;
    return transform()->TransformPoint(Vector3(x * size + half, y * size + half, z * size + half));
}

// ---- edits --------------------------------------------------------------------------

void VoxelFrame::SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel) {
    if (!InFrame(x, y, z) || Voxels.empty()) {
        return;
    }
    Voxel& stored = Voxels[IndexOf(x, y, z)];
    // Copied before the write because stored is a reference into the array.
    const Voxel old = stored;
    stored = voxel;
    // Colour and value matter only if the voxel was showing. Changing the colour of an inactive
    // voxel that stays inactive is stored without a rebuild, and a switch between active and not
    // active is caught by the second test below.
    const bool looksDifferent =
        old.IsActive() && (old.Color.r != voxel.Color.r || old.Color.g != voxel.Color.g ||
                           old.Color.b != voxel.Color.b || old.Value != voxel.Value);
    if (looksDifferent || old.IsActive() != voxel.IsActive()) {
        QueueEditedChunks(x, y, z);
    }
}

void VoxelFrame::SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state) {
    if (!InFrame(x, y, z) || Voxels.empty()) {
        return;
    }
    Voxel& stored = Voxels[IndexOf(x, y, z)];
    const auto newState = static_cast<std::uint8_t>(state);
    // Setting the state it already has costs no rebuild, so callers may repeat a call freely.
    if (stored.State == newState) {
        return;
    }
    stored.State = newState;
    QueueEditedChunks(x, y, z);
}

Vector3 VoxelFrame::SetVoxelAtWorldPosition(const Vector3& world, const Voxel& voxel) {
    const Vector3 at = GetVoxelArrayPosition(world);
    SetVoxelAtArrayPosition(static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(at.z),
                            voxel);
    // The array position is returned even when it lies outside the frame and nothing was written.
    return at;
}

Vector3 VoxelFrame::SetVoxelStateAtWorldPosition(const Vector3& world, VoxelState state) {
    const Vector3 at = GetVoxelArrayPosition(world);
    SetVoxelStateAtArrayPosition(static_cast<int>(at.x), static_cast<int>(at.y),
                                 static_cast<int>(at.z), state);
    return at;
}

void VoxelFrame::QueueEditedChunks(int x, int y, int z) {
    // The chunk references must exist first, because AddChunkToUpdateList throws when it finds no
    // chunk.
    if (!chunksMade_) {
        FindChunks();
    }
    const VoxelVolume& volume = *ParentVolume;
    const int size[3] = {XSize, YSize, ZSize};
    const int chunk[3] = {volume.XChunkSize, volume.YChunkSize, volume.ZChunkSize};
    const int at[3] = {x, y, z};
    const int home[3] = {x / chunk[0], y / chunk[1], z / chunk[2]};
    AddChunkToUpdateList(home[0], home[1], home[2]);
    // Faces and shading across a chunk border change on both sides of it.
    for (int axis = 0; axis < 3; ++axis) {
        int next[3] = {home[0], home[1], home[2]};
        // With chunk size 16 in a frame of 32, x = 16 lies in chunk 1 and is its first voxel, so
        // chunk 0 is queued too. The second test, x >= 1, keeps the frame's own edge from queueing
        // a chunk that does not exist.
        if (at[axis] % chunk[axis] == 0 && at[axis] - 1 >= 0) {
            next[axis] = (at[axis] - 1) / chunk[axis];
            AddChunkToUpdateList(next[0], next[1], next[2]);
        }
        // The mirror case: x = 15 is the last voxel of chunk 0, so chunk 1 is queued as well.
        if (at[axis] % chunk[axis] == chunk[axis] - 1 && at[axis] + 1 < size[axis]) {
            next[axis] = (at[axis] + 1) / chunk[axis];
            AddChunkToUpdateList(next[0], next[1], next[2]);
        }
    }
}

// Hiding changes only the state, so colour and value come back unchanged. Chunks are marked for
// all voxels, changed or not, and get built when the queue is next worked off.
void VoxelFrame::UnhideAll() {
    for (int z = 0; z < ZSize; ++z) {
        for (int y = 0; y < YSize; ++y) {
            for (int x = 0; x < XSize; ++x) {
                Voxel& voxel = Voxels[IndexOf(x, y, z)];
                if (voxel.State == static_cast<std::uint8_t>(VoxelState::Hidden)) {
                    voxel.State = static_cast<std::uint8_t>(VoxelState::Active);
                }
                MarkChunkAtArrayPosition(x, y, z);
            }
        }
    }
}

// ---- whole-frame operations ---------------------------------------------------------

void VoxelFrame::GenerateBasic(FrameFill fill) {
    // Fills the voxels and stores their bytes but builds no chunks, so the caller has to ask for a
    // rebuild to see the result.
    const Color32 colour = ParentVolume->Palette.at(0);
    std::vector<Voxel> voxels(static_cast<std::size_t>(XSize) * YSize * ZSize);
    for (int z = 0; z < ZSize; ++z) {
        for (int y = 0; y < YSize; ++y) {
            for (int x = 0; x < XSize; ++x) {
                const bool active =
                    fill == FrameFill::Solid || (fill == FrameFill::Floor && y == 0);
                voxels[IndexOf(x, y, z)] = Voxel(active ? VoxelState::Active : VoxelState::Inactive,
                                                 Voxel::defaultValue, colour);
            }
        }
    }
    Voxels = std::move(voxels);
    SaveForSerialisation();
}

// ParentVolume is looked up here because the frame may have been parented after it was created. No
// chunks are made, unlike in InitialiseFrom.
void VoxelFrame::InitialiseEmpty() {
    if (Ref<Transform> parent = transform()->parent()) {
        ParentVolume = parent->gameObject()->GetComponent<VoxelVolume>();
    }
    Voxels.assign(static_cast<std::size_t>(XSize) * YSize * ZSize,
                  Voxel(VoxelState::Inactive, Voxel::defaultValue, Color32()));
    SaveForSerialisation();
}

void VoxelFrame::InitialiseFrom(const Ref<VoxelFrame>& source) {
    if (!source) {
        throw NullReferenceException("InitialiseFrom needs a source frame");
    }
    if (Ref<Transform> parent = transform()->parent()) {
        ParentVolume = parent->gameObject()->GetComponent<VoxelVolume>();
    }
    std::vector<Voxel> voxels(static_cast<std::size_t>(XSize) * YSize * ZSize);
    const VoxelPoint size(XSize, YSize, ZSize);
    // A source with too few voxels is not read at all, and the frame then keeps default voxels.
    if (source->Voxels.size() >= voxels.size()) {
        VoxelArrayOps::CopyVoxels(source->Voxels, voxels, size, size, false);
    }
    // Must be in place before CreateChunks, which returns early on an empty array and builds its
    // meshes from these voxels.
    Voxels = std::move(voxels);
    CreateChunks();
    SaveForSerialisation();
}

void VoxelFrame::ScrollX(int amount) {
    ScrollAxis(0, amount);
}
void VoxelFrame::ScrollY(int amount) {
    ScrollAxis(1, amount);
}
void VoxelFrame::ScrollZ(int amount) {
    ScrollAxis(2, amount);
}

// Rotates the voxels along one axis, so what leaves at one end comes back at the other. With
// ABCDE, an amount of 2 gives DEABC and -2 gives CDEAB.
void VoxelFrame::ScrollAxis(int axis, int amount) {
    const int sizes[3] = {XSize, YSize, ZSize};
    const int length = sizes[axis];
    const VoxelPoint size(XSize, YSize, ZSize);
    // A box spanning the frame except on `axis`, where it covers [from, to].
    auto span = [&](int from, int to) {
        int lo[3] = {0, 0, 0}, hi[3] = {XSize - 1, YSize - 1, ZSize - 1};
        lo[axis] = from;
        hi[axis] = to;
        return VoxelBox(lo[0], lo[1], lo[2], hi[0], hi[1], hi[2]);
    };
    // An amount of the axis length or more leaves the voxels as they are instead of wrapping
    // further. The chunks are still rebuilt and the bytes stored.
    if (!Voxels.empty() && amount != 0 && std::abs(amount) < length) {
        std::vector<Voxel> saved(Voxels.size());
        if (amount > 0) {
            const int a = amount;
            // The part that the next copy will overwrite is saved first. For ABCDE and 2, ABC is
            // saved, DE moves to the start, and ABC is written back from position 2.
            VoxelArrayOps::CopyVoxelBox(Voxels, saved, span(0, length - 1 - a),
                                        span(0, length - 1 - a), size, size, false);
            VoxelArrayOps::CopyVoxelBox(Voxels, Voxels, span(length - a, length - 1), span(0, 0),
                                        size, size, false);
            VoxelArrayOps::CopyVoxelBox(saved, Voxels, span(0, length - 1 - a), span(a, a), size,
                                        size, false);
        } else {
            const int n = -amount;
            // For ABCDE and -2, AB is saved, CDE moves to the start, and AB is written back from
            // position 3.
            VoxelArrayOps::CopyVoxelBox(Voxels, saved, span(0, n - 1), span(0, n - 1), size, size,
                                        false);
            VoxelArrayOps::CopyVoxelBox(Voxels, Voxels, span(n, length - 1), span(0, 0), size, size,
                                        false);
            VoxelArrayOps::CopyVoxelBox(saved, Voxels, span(0, n - 1), span(length - n, length - n),
                                        size, size, false);
        }
    }
    UpdateAllChunks();
    SaveForSerialisation();
}

// ---- serialisation ------------------------------------------------------------------

std::vector<std::uint8_t> VoxelFrame::Serialise() const {
    return VoxelFrameBytes::Serialise(Voxels, XSize, YSize, ZSize);
}

void VoxelFrame::Deserialise(const std::vector<std::uint8_t>& bytes) {
    Voxels = VoxelFrameBytes::Deserialise(bytes, XSize, YSize, ZSize);
}

void VoxelFrame::SaveForSerialisation() {
    // Stored bytes describe the frame as edited outside play mode; changes made during play do not
    // reach them.
    if (Application::isPlaying()) {
        return;
    }
    if (Voxels.empty()) {
        Debug::LogError("Voxel frame " + gameObjectPtr()->name + " has no voxels to store");
        return;
    }
    try {
        // If Serialise throws, the assignment does not happen and the earlier bytes remain.
        StoredBytes = Serialise();
    } catch (const std::exception& failure) {
        Debug::LogError(failure.what());
    }
}

void VoxelFrame::RestoreFromStoredBytes() {
    if (StoredBytes.empty()) {
        return;
    }
    try {
        // Deserialise assigns Voxels only after the bytes have been read in full, so a failure
        // leaves the present voxels in place.
        Deserialise(StoredBytes);
    } catch (const std::exception& failure) {
        Debug::LogError(failure.what());
        Debug::LogError("Voxel frame " + gameObjectPtr()->name +
                        " keeps its voxels: its stored bytes cannot be read");
    }
}

// ---- chunks -------------------------------------------------------------------------

Ref<Transform> VoxelFrame::ChunkHolder() const {
    return transform()->Find(VoxelNames::chunkHolder);
}

// Gives null for an index outside the grid or before the array is made, so callers can use it as a
// test.
Ref<VoxelChunk> VoxelFrame::ChunkAt(int i, int j, int k) const {
    if (!chunksMade_ || i < 0 || j < 0 || k < 0 || i >= chunkCount_[0] || j >= chunkCount_[1] ||
        k >= chunkCount_[2]) {
        return {};
    }
    // The i index runs fastest. With counts 2, 3 and 4, chunk (1, 2, 3) is at 1 + 2 * (2 + 3 * 3)
    // = 23, the last of 24. CreateChunks and LookUpChunks write with the same formula, so change
    // them together.
    return chunks_[i + chunkCount_[0] * (j + chunkCount_[1] * k)];
}

// While a preview is set the meshes are built from it, and Voxels stays untouched. The callers
// pass the frame's own sizes, so a preview must have the same dimensions.
const std::vector<Voxel>& VoxelFrame::MeshSource() const {
    return PreviewVoxels.empty() ? Voxels : PreviewVoxels;
}

void VoxelFrame::AllocateChunkArray() {
    const VoxelVolume& volume = *ParentVolume;
    chunkCount_[0] = ChunkCount(XSize, volume.XChunkSize);
    chunkCount_[1] = ChunkCount(YSize, volume.YChunkSize);
    chunkCount_[2] = ChunkCount(ZSize, volume.ZChunkSize);
    chunks_.assign(static_cast<std::size_t>(chunkCount_[0]) * chunkCount_[1] * chunkCount_[2],
                   Ref<VoxelChunk>());
    // Set while the slots are still null, so callers must fill them all. CreateChunks relies on
    // it: the UpdateAllChunks call at its end would otherwise start another look-up.
    chunksMade_ = true;
}

void VoxelFrame::DestroyChunkObjects() {
    Ref<Transform> holder = ChunkHolder();
    if (!holder) {
        return;
    }
    // Counts down because DestroyImmediate removes the child at once and shifts the ones after it.
    // Children without a chunk component are kept.
    for (int c = holder->childCount() - 1; c >= 0; --c) {
        Ref<GameObject> child = holder->GetChild(c)->gameObject();
        if (child->GetComponent<VoxelChunk>()) {
            DestroyImmediate(child);
        }
    }
}

// Replaces all chunk objects with new ones: old objects go first, then the reference array is
// emptied, filled in the loop and built. ParentVolume must be set before the call.
void VoxelFrame::CreateChunks() {
    const VoxelVolume& volume = *ParentVolume;
    if (RuntimeOnlyInEditMode(volume) || Voxels.empty()) {
        return;
    }
    DestroyColliders();
    DestroyChunkObjects();
    AllocateChunkArray();
    Ref<Transform> holder = ChunkHolder();
    const Ref<Transform> frame = transform();
    // Steps through the voxels in chunk sizes while i counts chunks, which matches ChunkCount:
    // XSize 20 with chunk size 16 visits x = 0 and 16, giving i = 0 and 1.
    for (int x = 0, i = 0; x < XSize; x += volume.XChunkSize, ++i) {
        for (int y = 0, j = 0; y < YSize; y += volume.YChunkSize, ++j) {
            for (int z = 0, k = 0; z < ZSize; z += volume.ZChunkSize, ++k) {
                const Vector3 local(x * volume.VoxelSize, y * volume.VoxelSize,
                                    z * volume.VoxelSize);
                Ref<GameObject> object =
                    ChunkPrefab ? Instantiate(ChunkPrefab, local, Quaternion::identity())
                                : VoxelChunk::CreateObject();
                object->name = ChunkName(i, j, k);
                object->layer = volume.ChunkLayer;
                object->transform()->SetParent(holder, true);
                // Set again because SetParent was told to keep the world pose, while the chunk
                // belongs at this offset inside the holder. With voxel size 0.5 and chunk size 16,
                // the second chunk sits at 8.
                object->transform()->SetLocalPosition(local);
                object->transform()->SetRotation(frame->rotation());
                object->transform()->SetLocalScale(frame->localScale());
                if (auto renderer = object->GetComponent<MeshRenderer>()) {
                    renderer->shadowCastingMode =
                        static_cast<ShadowCastingMode>(volume.ShadowCastingMode);
                    renderer->receiveShadows = volume.ReceiveShadows;
                }
                object->isStatic = volume.gameObjectPtr()->isStatic;
                chunks_[i + chunkCount_[0] * (j + chunkCount_[1] * k)] =
                    object->GetComponent<VoxelChunk>();
            }
        }
    }
    UpdateColliders();
    // Needed here as well, since UpdateColliders returns without building when the collision mode
    // is 0.
    UpdateAllChunks();
}

void VoxelFrame::FindChunks() {
    LookUpChunks();
}

// Adopts chunk objects that already exist under the holder, found by name. True means that all
// references are filled and the meshes are still to be built by the caller; false means that there
// is nothing left for it to build.
bool VoxelFrame::LookUpChunks() {
    if (RuntimeOnlyInEditMode(*ParentVolume)) {
        return false;
    }
    AllocateChunkArray();
    for (int i = 0; i < chunkCount_[0]; ++i) {
        for (int j = 0; j < chunkCount_[1]; ++j) {
            for (int k = 0; k < chunkCount_[2]; ++k) {
                Ref<Transform> found = transform()->Find(std::string(VoxelNames::chunkHolder) +
                                                         "/" + ChunkName(i, j, k));
                Ref<VoxelChunk> chunk =
                    found ? found->gameObject()->GetComponent<VoxelChunk>() : Ref<VoxelChunk>();
                if (!chunk) {
                    // One missing chunk is enough to rebuild the whole set; CreateChunks discards
                    // the references gathered so far.
                    CreateChunks();
                    return false;
                }
                chunks_[i + chunkCount_[0] * (j + chunkCount_[1] * k)] = chunk;
            }
        }
    }
    return true;
}

// Rebuilds each chunk at once on this thread, so the meshes are current on return. It does not
// touch ChunksToUpdate, so chunks already queued are built again later.
void VoxelFrame::UpdateAllChunks() {
    if (!ParentVolume) {
        return;
    }
    VoxelVolume& volume = *ParentVolume;
    // Outside play mode such a volume is cleared instead of built, which also removes chunks left
    // from before.
    if (RuntimeOnlyInEditMode(volume)) {
        DestroyColliders();
        DestroyChunkObjects();
        return;
    }
    if (Voxels.empty()) {
        return;
    }
    if (!chunksMade_ && !LookUpChunks()) {
        return;  // a fresh set of chunks has been built whole
    }
    for (int i = 0; i < chunkCount_[0]; ++i) {
        for (int j = 0; j < chunkCount_[1]; ++j) {
            for (int k = 0; k < chunkCount_[2]; ++k) {
                volume.PreviewActive = !PreviewVoxels.empty();
                const ChunkBuildArgs args = volume.ChunkArgs(i, j, k, XSize, YSize, ZSize);
                // GenerateMesh takes the highest index on each axis, not the size, so a frame 16
                // wide passes 15.
                ChunkAt(i, j, k)->GenerateMesh(MeshSource(), args, XSize - 1, YSize - 1, ZSize - 1,
                                               volume.MeshingMode, volume.ColliderMeshingMode,
                                               true);
            }
        }
    }
    UpdateTransformCache();
}

void VoxelFrame::UpdateChunks(bool immediate) {
    // These early returns leave the queue as it is, so the marked chunks wait for a later call.
    if (ChunksToUpdate.empty() || !ParentVolume) {
        return;
    }
    VoxelVolume& volume = *ParentVolume;
    if (RuntimeOnlyInEditMode(volume) || Voxels.empty()) {
        return;
    }
    if (!chunksMade_) {
        FindChunks();
    }
    // Taken out first: a rebuild may queue chunks again.
    std::vector<VoxelPoint> queued;
    queued.swap(ChunksToUpdate);
    for (const VoxelPoint& p : queued) {
        Ref<VoxelChunk> chunk = ChunkAt(p.X, p.Y, p.Z);
        if (!chunk) {
            throw NullReferenceException("the queued voxel chunk is missing");
        }
        chunk->Queued = false;
        const ChunkBuildArgs args = volume.ChunkArgs(p.X, p.Y, p.Z, XSize, YSize, ZSize);
        chunk->GenerateMesh(MeshSource(), args, XSize - 1, YSize - 1, ZSize - 1, volume.MeshingMode,
                            volume.ColliderMeshingMode, immediate);
    }
}

void VoxelFrame::AddChunkToUpdateList(int i, int j, int k) {
    // Keeps each chunk in the list once, however many of its voxels were edited.
    for (const VoxelPoint& queued : ChunksToUpdate) {
        if (queued.Equals(VoxelPoint(i, j, k))) {
            return;
        }
    }
    Ref<VoxelChunk> chunk = ChunkAt(i, j, k);
    if (!chunk) {
        throw NullReferenceException("no voxel chunk to queue");
    }
    // The flag goes with membership in the list: set here, and cleared in UpdateChunks when the
    // chunk is taken out.
    chunk->Queued = true;
    ChunksToUpdate.emplace_back(i, j, k);
}

// Queues only the chunk that holds the voxel, without the border neighbours that QueueEditedChunks
// adds. It does nothing where no chunk exists, which avoids the exception in AddChunkToUpdateList.
void VoxelFrame::MarkChunkAtArrayPosition(int x, int y, int z) {
    const VoxelVolume& volume = *ParentVolume;
    if (x < 0 || y < 0 || z < 0 || x >= volume.XSize || y >= volume.YSize || z >= volume.ZSize) {
        return;
    }
    const int i = x / volume.XChunkSize, j = y / volume.YChunkSize, k = z / volume.ZChunkSize;
    if (ChunkAt(i, j, k)) {
        AddChunkToUpdateList(i, j, k);
    }
}

// Only fills the queue; the building is done by the next UpdateChunks, so the cost can go to the
// worker pool.
void VoxelFrame::MarkAllChunksForUpdate() {
    if (!chunksMade_) {
        FindChunks();
    }
    for (int i = 0; i < chunkCount_[0]; ++i) {
        for (int j = 0; j < chunkCount_[1]; ++j) {
            for (int k = 0; k < chunkCount_[2]; ++k) {
                AddChunkToUpdateList(i, j, k);
            }
        }
    }
}

void VoxelFrame::UpdateColliders() {
    const VoxelVolume& volume = *ParentVolume;
    if (volume.CollisionMode == 0) {
        DestroyColliders();
        return;
    }
    if (Ref<Transform> holder = ChunkHolder()) {
        for (int c = holder->childCount() - 1; c >= 0; --c) {
            Ref<GameObject> child = holder->GetChild(c)->gameObject();
            Ref<MeshCollider> collider = child->GetComponent<MeshCollider>();
            // An existing collider is reused, so changing the settings does not stack a second one
            // on the chunk.
            if (!collider) {
                collider = child->AddComponent<MeshCollider>();
            }
            // Mode 1 makes convex colliders; other modes except 0 use the mesh shape as it is.
            collider->SetConvex(volume.CollisionMode == 1);
            collider->sharedMaterial = volume.PhysicsMaterial;
            collider->SetIsTrigger(volume.IsTrigger);
            if (auto chunk = child->GetComponent<VoxelChunk>()) {
                // The chunk needs this reference before the rebuild below, which is what gives a
                // newly added collider its mesh.
                chunk->meshCollider = collider;
            }
        }
    }
    UpdateAllChunks();
}

// Removes only the collider components; the chunk objects and what they draw stay.
void VoxelFrame::DestroyColliders() {
    Ref<Transform> holder = ChunkHolder();
    if (!holder) {
        return;
    }
    for (int c = holder->childCount() - 1; c >= 0; --c) {
        if (Ref<MeshCollider> collider =
                holder->GetChild(c)->gameObject()->GetComponent<MeshCollider>()) {
            DestroyImmediate(collider);
        }
    }
}

// The matrix and the pose it belongs to are stored together, because Update compares against that
// pose to decide whether the matrix is out of date.
void VoxelFrame::UpdateTransformCache() {
    const Ref<Transform> t = transform();
    worldToLocal_ = t->worldToLocalMatrix();
    lastRotation_ = t->rotation();
    lastPosition_ = t->position();
}

void VoxelFrame::UpdateChunkHolderPivot() {
    if (Ref<Transform> holder = ChunkHolder()) {
        // The chunks hang under the holder, so one move shifts them all without a rebuild: a pivot
        // of (4, 0, 4) puts the holder at (-4, 0, -4).
        holder->SetLocalPosition(-ParentVolume->Pivot);
    }
}

}  // namespace blockbox
