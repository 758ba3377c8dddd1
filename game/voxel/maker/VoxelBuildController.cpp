/*
 * Turns pointer state into voxel edits and moves model records to and from storage. Update retries
 * waiting chunk rebuilds, reads the pointer and sorts it into press, hold or release. PointerDown
 * picks a colour, opens a stroke or hands over to the orbit camera; PointerHeld writes into the
 * frame's PreviewVoxels; FinishRoutine moves that preview into Voxels at the end of the frame. The
 * flag orbitCamera->touchOrbit links them: while it is set, holds edit nothing, and finishing
 * clears it.
 */
#include "game/voxel/maker/VoxelBuildController.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/NullReferenceException.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/input/Input.h"
#include "engine/input/Pen.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/voxel/engine/VoxelChunk.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaves.h"

using namespace engine;

namespace blockbox {

namespace {

// Active frames under `root`, less the first whose parent is the fixed part.
std::vector<Ref<VoxelFrame>> LoadableFrames(const Ref<GameObject>& root) {
    std::vector<Ref<VoxelFrame>> frames = root->GetComponentsInChildren<VoxelFrame>();
    for (auto it = frames.begin(); it != frames.end(); ++it) {
        Transform* parent = (*it)->gameObjectPtr()->transformPtr()->parentPtr();
        if (parent && parent->gameObjectPtr()->name == MakerNames::fixedPartName) {
            // Erasing invalidates the iterator, so the loop has to stop here; a second frame under
            // a fixed part would stay in the list.
            frames.erase(it);
            break;
        }
    }
    return frames;
}

// Whether a world point lies in one of the frame's cells. The frame's own look-up also takes
// points up to a voxel outside (they truncate into the edge cells), which would make the add
// tool repaint the touched voxel at the frame's border.
bool InsideFrame(VoxelVolume& volume, const Vector3& world) {
    Ref<VoxelFrame> frame = volume.GetCurrentFrame();
    if (!frame) {
        return false;
    }
    // Dividing by VoxelSize turns local units into cells. With a size of 0.5, local x 1.25 gives
    // 2.5, inside cell 2, while -0.2 gives -0.4, which truncation would put in cell 0 but the test
    // below rejects.
    const Vector3 cell =
        frame->gameObjectPtr()->transformPtr()->InverseTransformPoint(world) / volume.VoxelSize;
    return cell.x >= 0 && cell.y >= 0 && cell.z >= 0 && cell.x < frame->XSize &&
           cell.y < frame->YSize && cell.z < frame->ZSize;
}

Voxel PaintedVoxel(const Color& colour) {
    return Voxel(VoxelState::Active, Voxel::defaultValue, static_cast<Color32>(colour));
}

}  // namespace

// ---- engine messages ----------------------------------------------------------------

void VoxelBuildController::Start() {
    if (!viewCamera) {
        throw NullReferenceException("VoxelBuildController: no view camera");
    }
    // Presses on the model use this without a null check, so the view camera's object needs a
    // ModelOrbitCamera.
    orbitCamera = viewCamera->GetComponent<ModelOrbitCamera>();
}

void VoxelBuildController::Update() {
    // Comes before the pen test so that waiting chunks still get rebuilt while the pen holds the
    // pointer back.
    FlushRefresh();
    if (PenPressed()) {
        Debug::Log("VoxelBuildController: the pen is down; the pointer waits");
        return;
    }
    ReadPointer();
    // The pointer object only reports whether it is down, so `pressed` remembers the previous
    // state and the two together give the press and release edges. A simulated press also edits in
    // the frame it lands, while a mouse press first edits on a later frame.
    if (usePointerObject) {
        if (pointerObjectPressed && !pressed) {
            pressed = true;
            PointerDown();
            if (pointerObjectPressed) {
                PointerHeld();
            }
        } else if (pointerObjectPressed && pressed) {
            PointerHeld();
        } else if (!pointerObjectPressed && pressed) {
            StartFinish();
            pressed = false;
        }
        return;
    }
    if (Input::GetMouseButtonDown(0) && !pressed) {
        pressed = true;
        PointerDown();
    } else if (Input::GetMouseButton(0) && pressed) {
        PointerHeld();
    } else if (Input::GetMouseButtonUp(0) && pressed) {
        StartFinish();
        pressed = false;
    }
}

// ---- saves and loads ----------------------------------------------------------------

void VoxelBuildController::SavePart(const Ref<VoxelVolume>& part,
                                    const std::vector<std::uint8_t>& data, int slot) {
    partRecord.data = data;
    // LoadSlot builds the same key from the slot and the object's name, so a part must keep its
    // name between saving and loading.
    ModelSaves::WriteRecord(ModelSaves::PartKey(slot, part->gameObjectPtr()->name), data);
}

// Shares partRecord with SavePart but writes under a different key, which LoadSlot does not read.
void VoxelBuildController::SavePartSecondCategory(const Ref<VoxelVolume>& part,
                                                  const std::vector<std::uint8_t>& data, int slot) {
    partRecord.data = data;
    ModelSaves::WriteRecord(ModelSaves::SecondCategoryKey(slot, part->gameObjectPtr()->name), data);
}

void VoxelBuildController::SaveTypedModel(const std::vector<std::uint8_t>& data, int type) {
    // Types count from 1 and the key tables from 0: type 2 uses entry 1 of both.
    if (type >= 1 && type <= 3) {
        typedRecord.data = data;
        PlayerPrefs::SetString(MakerNames::typedMarkerKeys[type - 1], MakerNames::markerText);
        ModelSaves::WriteRecord(MakerNames::typedDataKeys[type - 1], data);
    } else {
        Debug::Log("VoxelBuildController: there is no model type " + std::to_string(type));
    }
    PlayerPrefs::SetString(MakerNames::typedMarkerKey, MakerNames::markerText);
}

// Reads the record of type 1 only and tries it on each loadable frame in turn.
void VoxelBuildController::LoadTypedModel() {
    const std::string key = MakerNames::typedDataKeys[0];
    if (PlayerPrefs::GetString(key, "").empty()) {
        return;
    }
    for (const Ref<VoxelFrame>& frame : LoadableFrames(gameObject())) {
        if (ModelSaves::LoadRecordInto(key, *frame, lastLoadedData) ==
                ModelSaves::PartLoad::Loaded &&
            !lastLoadedData.empty()) {
            frame->UpdateAllChunks();
        }
    }
}

void VoxelBuildController::LoadSlot(bool, int slot) {
    if (!modelRoot) {
        throw NullReferenceException("VoxelBuildController: no model root to load into");
    }
    // Each part volume reads its own record, as the saves write them.
    for (const Ref<VoxelVolume>& volume : modelRoot->GetComponentsInChildren<VoxelVolume>()) {
        if (volume->gameObjectPtr()->name == MakerNames::fixedPartName) {
            continue;
        }
        Ref<VoxelFrame> frame = volume->GetCurrentFrame();
        // A part without a frame, or whose record does not load, is passed over and the remaining
        // parts still load.
        if (frame &&
            ModelSaves::LoadRecordInto(ModelSaves::PartKey(slot, volume->gameObjectPtr()->name),
                                       *frame, lastLoadedData) == ModelSaves::PartLoad::Loaded &&
            !lastLoadedData.empty()) {
            frame->UpdateAllChunks();
        }
    }
}

// Commits the preview of a frame the caller chooses, through the same routine that ends a pointer
// stroke.
void VoxelBuildController::FinishEdit(const Ref<VoxelFrame>& frame) {
    StartCoroutine(FinishRoutine(frame));
}

// ---- pointer handling ---------------------------------------------------------------

bool VoxelBuildController::PenPressed() {
    const Pen* pen = Pen::current();
    return pen && pen->tipPressed;
}

void VoxelBuildController::ReadPointer() {
    if (usePointerObject) {
        if (!pointerObject) {
            throw NullReferenceException("VoxelBuildController: no pointer object");
        }
        // The object's position is taken as screen coordinates, just like the mouse position, so
        // the code after this need not know the source.
        pointerPosition = pointerObject->position();
    } else {
        pointerPosition = Input::mousePosition();
    }
}

// The frame is handed over by value, so the routine commits the one being edited now even if
// currentFrame changes before the frame ends.
void VoxelBuildController::StartFinish() {
    StartCoroutine(FinishRoutine(currentFrame));
}

// The rect is in canvas units relative to the pivot, so both offset and size are scaled. At scale
// 2, a pivot at (400, 300) with a rect at (-100, -50) sized 200 by 100 gives corner (200, 200) and
// size (400, 200). Without a canvas the scale is 1.
void VoxelBuildController::MapRect(const Ref<RectTransform>& rect, Vector2& corner,
                                   Vector2& size) const {
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    const Rect r = rect->rect();
    const Vector3 at = rect->gameObjectPtr()->transformPtr()->position();
    corner = Vector2(at.x + r.x * s, at.y + r.y * s);
    size = Vector2(r.width * s, r.height * s);
}

Vector3 VoxelBuildController::ViewPoint(const Vector3& screen) const {
    Vector2 corner, size;
    MapRect(viewArea, corner, size);
    Ref<RawImage> image = viewArea->GetComponent<RawImage>();
    if (!image || !image->texture) {
        throw NullReferenceException("VoxelBuildController: the view area shows no texture");
    }
    // The position becomes a fraction of the area, then a whole texture pixel. For a corner at
    // (100, 50), a size of 400 by 200 and an 800 by 400 texture, screen point (300, 100) gives 0.5
    // and 0.25, hence pixel (400, 100). Points outside the area are not clamped.
    const float u = (screen.x - corner.x) / size.x;
    const float v = (screen.y - corner.y) / size.y;
    return Vector3(static_cast<float>(static_cast<int>(u * image->texture->width())),
                   static_cast<float>(static_cast<int>(v * image->texture->height())), 0.0f);
}

// Tests only colliders on the model layer. The direction is returned as well because callers step
// along it from the hit point to either side of the surface.
bool VoxelBuildController::CastViewRay(RaycastHit& hit, Vector3& direction) const {
    const Ray ray = viewCamera->ScreenPointToRay(ViewPoint(pointerPosition));
    direction = ray.direction;
    return Physics::Raycast(ray, hit, Mathf::Infinity, 1 << MakerNames::modelLayer);
}

// Tries the palette, then the blocking area, then the model; the first that matches takes the
// press.
void VoxelBuildController::PointerDown() {
    if (PenPressed()) {
        Debug::Log("VoxelBuildController: the pen is down; the press is ignored");
        return;
    }
    const Vector2 point(pointerPosition.x, pointerPosition.y);
    if (paletteArea && RectTransformUtility::RectangleContainsScreenPoint(paletteArea, point)) {
        Ref<Image> image = paletteArea->GetComponent<Image>();
        if (!image || !image->sprite || !image->sprite->texture()) {
            throw NullReferenceException("VoxelBuildController: the palette has no picture");
        }
        const Ref<Texture2D>& texture = image->sprite->texture();
        Vector2 corner, size;
        MapRect(paletteArea, corner, size);
        // Same mapping as ViewPoint: 60 pixels into a palette 300 wide, with a texture 150 wide,
        // reads column 30.
        const int x = static_cast<int>((point.x - corner.x) / size.x * texture->width());
        const int y = static_cast<int>((point.y - corner.y) / size.y * texture->height());
        paintColour = texture->GetPixel(x, y);
        if (colourMarker) {
            colourMarker->SetPosition(pointerPosition);
        }
        return;
    }
    if (blockingArea && RectTransformUtility::RectangleContainsScreenPoint(blockingArea, point)) {
        // With the mouse, clearing this makes Update ignore the rest of the press, hold and
        // release alike, so the finish is started here.
        pressed = false;
        StartFinish();
        return;
    }
    RaycastHit hit;
    Vector3 direction;
    if (!CastViewRay(hit, direction)) {
        // The orbit camera keeps the press until FinishRoutine clears the flag.
        orbitCamera->touchOrbit = true;
        return;
    }
    orbitCamera->touchOrbit = false;
    Ref<VoxelVolume> volume = hit.collider->GetComponentInParent<VoxelVolume>();
    // Setting both keeps the first hold on this volume from looking like a move to another one.
    previousVolume = hitVolume = volume;
    if (!volume) {
        return;
    }
    currentFrame = volume->GetCurrentFrame();
    // The hit lies on a voxel's face, where rounding could choose either neighbour; a small step
    // along the ray lands inside the touched voxel.
    const Vector3 inner = hit.point + direction * surfaceOffset;
    // Also false when the volume has no frame, so currentFrame can be dereferenced inside.
    if (InsideFrame(*volume, inner)) {
        MakePreview(*volume, *currentFrame);
        StartCoroutine(RefreshEditedVolumes());
    } else {
        orbitCamera->touchOrbit = true;
    }
}

void VoxelBuildController::PointerHeld() {
    if (orbitCamera->touchOrbit) {
        return;
    }
    // Only a single finger or a simulated press edits. When a second finger lands, the rest of the
    // press goes to orbiting, and edits already in the preview are still committed at the end.
    if (Input::touchCount() != 1 && !pointerObjectPressed) {
        orbitCamera->touchOrbit = true;
        return;
    }
    if (PenPressed()) {
        Debug::Log("VoxelBuildController: the pen is down; the stroke waits");
        return;
    }
    RaycastHit hit;
    Vector3 direction;
    // Sliding off the model only pauses the stroke; it goes on once the ray hits again.
    if (!CastViewRay(hit, direction)) {
        return;
    }
    hitVolume = hit.collider->GetComponentInParent<VoxelVolume>();
    if (!hitVolume) {
        return;
    }
    const Vector3 inner = hit.point + direction * surfaceOffset;
    const Vector3 outer = hit.point - direction * surfaceOffset;
    // Must run before currentFrame is replaced below, because StartFinish commits whichever frame
    // that field holds.
    if (hitVolume != previousVolume) {
        StartFinish();
        previousVolume = hitVolume;
    }
    currentFrame = hitVolume->GetCurrentFrame();
    VoxelFrame& frame = *currentFrame;
    // Empty on a volume the stroke has just entered, and again after a commit has moved the
    // preview away.
    if (frame.PreviewVoxels.empty()) {
        MakePreview(*hitVolume, frame);
    }
    const std::optional<Voxel> touched =
        InsideFrame(*hitVolume, inner) ? hitVolume->GetVoxelAtWorldPosition(inner) : std::nullopt;
    // Add needs an active voxel too, since the new one goes in the cell on the near side of the
    // touched face.
    if (!touched || !touched->IsActive()) {
        return;
    }
    // X runs fastest, then Y, then Z: with XSize 10 and YSize 8, point (3, 2, 1) is 3 + 10 * (2 +
    // 8 * 1) = 103.
    auto indexOf = [&frame](const VoxelPoint& p) {
        return static_cast<std::size_t>(p.X) +
               static_cast<std::size_t>(frame.XSize) *
                   (static_cast<std::size_t>(p.Y) + static_cast<std::size_t>(frame.YSize) * p.Z);
    };
    switch (tool) {
        case Add:
            // At the frame's border the neighbouring cell lies outside the grid, and no voxel is
            // written.
            if (InsideFrame(*hitVolume, outer)) {
                frame.PreviewVoxels[indexOf(hitVolume->GetVoxelPointAtWorldPosition(outer))] =
                    PaintedVoxel(paintColour);
            }
            Emit(addEffect, outer);
            break;
        case Remove:
            frame.PreviewVoxels[indexOf(hitVolume->GetVoxelPointAtWorldPosition(inner))] = Voxel();
            break;
        case Paint:
            Emit(paintEffect, inner);
            frame.PreviewVoxels[indexOf(hitVolume->GetVoxelPointAtWorldPosition(inner))] =
                PaintedVoxel(paintColour);
            break;
        default:
            return;
    }
    StartCoroutine(RefreshAtEndOfFrame());
}

// ---- strokes ------------------------------------------------------------------------

void VoxelBuildController::MakePreview(VoxelVolume& volume, VoxelFrame& frame) {
    frame.PreviewVoxels.assign(frame.Voxels.begin(), frame.Voxels.end());
    // Pads a short or empty voxel list to the full grid so that PointerHeld's index has an element
    // to write. That index uses the frame's sizes and this the volume's, so the two must agree.
    frame.PreviewVoxels.resize(static_cast<std::size_t>(volume.XSize) * volume.YSize *
                               volume.ZSize);
}

void VoxelBuildController::Emit(const Ref<ParticleSystem>& effect, const Vector3& at) {
    if (!effect) {
        return;
    }
    effect->startColor = paintColour;
    effect->transform()->SetPosition(at);
    effect->Emit(2);
}

void VoxelBuildController::QueueRefresh(const Ref<VoxelFrame>& frame) {
    if (!frame) {
        return;
    }
    if (!frame->HasChunks()) {
        frame->FindChunks();
    }
    for (int i = 0; i < frame->ChunkCountX(); ++i) {
        for (int j = 0; j < frame->ChunkCountY(); ++j) {
            for (int k = 0; k < frame->ChunkCountZ(); ++k) {
                const VoxelPoint chunk{i, j, k};
                // A chunk still waiting from an earlier edit is not added again: a frame of 2 by 2
                // by 2 chunks never holds more than 8 entries, however long the stroke.
                const bool queued = std::any_of(
                    pendingChunks_.begin(), pendingChunks_.end(),
                    [&](const PendingChunk& p) { return p.frame == frame && p.chunk == chunk; });
                if (!queued) {
                    pendingChunks_.push_back({frame, chunk});
                }
            }
        }
    }
    // Idle chunks go out at once; busy ones stay queued for the flush in each Update.
    FlushRefresh();
}

void VoxelBuildController::FlushRefresh() {
    // The predicate also does the work: true drops the entry, either because its frame or chunk is
    // gone or because it has just been handed over. A chunk with a non-zero build state is kept
    // for another try.
    std::erase_if(pendingChunks_, [](const PendingChunk& p) {
        if (!p.frame) {
            return true;
        }
        Ref<VoxelChunk> chunk = p.frame->ChunkAt(p.chunk.X, p.chunk.Y, p.chunk.Z);
        if (!chunk) {
            return true;
        }
        if (chunk->BuildState() != 0) {
            return false;
        }
        p.frame->AddChunkToUpdateList(p.chunk.X, p.chunk.Y, p.chunk.Z);
        return true;
    });
}

Coroutine VoxelBuildController::RefreshEditedVolumes() {
    // Works on a copy because the loop is suspended between volumes, and a change to editedVolumes
    // meanwhile would invalidate the iteration.
    const std::vector<Ref<VoxelVolume>> volumes = editedVolumes;
    for (const Ref<VoxelVolume>& volume : volumes) {
        if (volume) {
            QueueRefresh(volume->GetCurrentFrame());
        }
        co_yield nullptr;
    }
}

Coroutine VoxelBuildController::RefreshAtEndOfFrame() {
    // Remembered before the wait, as hitVolume may point to another volume by the end of the
    // frame.
    Ref<VoxelVolume> volume = hitVolume;
    co_yield WaitForEndOfFrame();
    if (volume) {
        QueueRefresh(volume->GetCurrentFrame());
    }
}

Coroutine VoxelBuildController::FinishRoutine(Ref<VoxelFrame> frame) {
    co_yield WaitForEndOfFrame();
    // Several finishes can be queued for one frame; the first empties the preview, and this test
    // keeps the others from replacing Voxels with nothing.
    if (frame && !frame->PreviewVoxels.empty()) {
        frame->Voxels = std::move(frame->PreviewVoxels);
        // A moved-from vector has no guaranteed contents, and the other methods read an empty
        // preview as no open stroke.
        frame->PreviewVoxels.clear();
        if (hitVolume) {
            QueueRefresh(hitVolume->GetCurrentFrame());
        }
    }
    // Done even when nothing was committed, so a press that only orbited gives the camera flag
    // back too.
    if (orbitCamera) {
        orbitCamera->touchOrbit = false;
    }
}

}  // namespace blockbox
