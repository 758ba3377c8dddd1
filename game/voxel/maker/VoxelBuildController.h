#pragma once
// The build and paint screen: presses on the view area add, remove or paint voxels of the
// model under the pointer (edits go to the frame's preview copy and are committed when the
// stroke ends), presses on the palette pick the paint colour, a press that misses the model
// hands the finger to the orbit camera. The tutorial drives it through a pointer object and
// a simulated press. It also writes and reads the model save records.
//
// Sections: engine messages; saves and loads; pointer handling; strokes.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/voxel/engine/VoxelFrame.h"
#include "game/voxel/engine/VoxelVolume.h"
#include "game/voxel/maker/ModelOrbitCamera.h"
#include "game/voxel/maker/ModelSaveData.h"

namespace blockbox {

class VoxelBuildController : public engine::Behaviour {
public:
    enum Tool { Add = 0, Remove = 1, Paint = 2 };

    void Start() override;
    void Update() override;

    // ---- saves and loads ----
    void SavePart(const engine::Ref<VoxelVolume>& part, const std::vector<std::uint8_t>& data,
                  int slot);
    void SavePartSecondCategory(const engine::Ref<VoxelVolume>& part,
                                const std::vector<std::uint8_t>& data, int slot);
    void SaveTypedModel(const std::vector<std::uint8_t>& data, int type);
    void LoadTypedModel();
    // Loads the part records of `slot` into the part volumes under modelRoot (the fixed
    // part is left alone); `wait` has no effect.
    void LoadSlot(bool wait, int slot);
    void FinishEdit(const engine::Ref<VoxelFrame>& frame);

    // ---- pointer handling (public for the tutorial and tests) ----
    void PointerDown();
    void PointerHeld();
    // The screen pixel of viewCamera that a screen point over viewArea maps to.
    engine::Vector3 ViewPoint(const engine::Vector3& screen) const;

    // ---- fields, in their table's order ----
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::RectTransform> viewArea;
    engine::Ref<engine::RectTransform> paletteArea;
    engine::Ref<engine::RectTransform> blockingArea;
    engine::Ref<engine::Transform> pointerObject;
    std::vector<engine::Ref<VoxelVolume>> editedVolumes;
    engine::Ref<engine::Transform> colourMarker;
    engine::Ref<engine::ParticleSystem> addEffect;
    engine::Ref<engine::ParticleSystem> paintEffect;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::GameObject> modelRoot;
    int tool = Add;
    bool usePointerObject = false;
    bool pointerObjectPressed = false;
    engine::Ref<VoxelFrame> currentFrame;
    engine::Vector3 pointerPosition;
    ModelSaveData partRecord;
    TypedModelSaveData typedRecord;
    engine::Ref<ModelOrbitCamera> orbitCamera;
    engine::Ref<VoxelVolume> previousVolume;
    engine::Ref<VoxelVolume> hitVolume;
    engine::Color paintColour = engine::Color(1, 0, 0, 1);
    float surfaceOffset = 0.01f;
    bool pressed = false;
    std::vector<std::uint8_t> lastLoadedData;

private:
    static bool PenPressed();
    void ReadPointer();
    void StartFinish();
    // The rectangle's lower-left corner and size in screen pixels.
    void MapRect(const engine::Ref<engine::RectTransform>& rect, engine::Vector2& corner,
                 engine::Vector2& size) const;
    bool CastViewRay(engine::RaycastHit& hit, engine::Vector3& direction) const;
    static void MakePreview(VoxelVolume& volume, VoxelFrame& frame);
    void Emit(const engine::Ref<engine::ParticleSystem>& effect, const engine::Vector3& at);
    // Marks every chunk of the frame for a rebuild, each as soon as no worker is building it
    // (a chunk re-queued while it builds would drop that build, so a stroke that never
    // stops would never show).
    void QueueRefresh(const engine::Ref<VoxelFrame>& frame);
    void FlushRefresh();
    engine::Coroutine RefreshEditedVolumes();
    engine::Coroutine RefreshAtEndOfFrame();
    engine::Coroutine FinishRoutine(engine::Ref<VoxelFrame> frame);

    struct PendingChunk {
        engine::Ref<VoxelFrame> frame;
        VoxelPoint chunk;
    };
    std::vector<PendingChunk> pendingChunks_;
};

}  // namespace blockbox
