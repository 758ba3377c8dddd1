#pragma once
// The build screen's first-visit lesson: a pointing hand plays one tween sequence that turns
// the model, picks colours, chooses the brush and draws on the model, and at set moments
// its step callbacks really press the build controller's simulated pointer and switch the
// orbit camera's pointer orbit, so the lesson edits the model; at the end it saves it.
#include <array>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/voxel/maker/CreationsGallery.h"
#include "game/voxel/maker/ModelOrbitCamera.h"
#include "game/voxel/maker/VoxelBuildController.h"

namespace blockbox {

class VoxelBuildTutorial : public engine::Behaviour {
public:
    // The distance in screen units the orbit drags are made for.
    static constexpr float orbitDragLength = 462.0f;

    void Start() override;

    void Skip();
    void HideHints();
    engine::Vector3 ModelPointToScreen(const engine::Vector3& world) const;
    // Builds the lesson's sequence (paused); the start routine plays it.
    void BuildSequence();

    // ---- fields, in their table's order (set by the scene) ----
    engine::Ref<engine::GameObject> hand;
    engine::Ref<engine::GameObject> hintA;
    engine::Ref<engine::GameObject> hintB;
    engine::Ref<VoxelBuildController> buildController;
    engine::Ref<ModelOrbitCamera> orbitCamera;
    engine::Ref<CreationsGallery> gallery;
    engine::Ref<engine::Camera> viewCamera;
    engine::Ref<engine::RectTransform> viewArea;
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<engine::Toggle> toolToggle;
    engine::Sequence sequence;
    engine::Ref<engine::Transform> restPoint;
    engine::Ref<engine::Transform> orbitEndPoint;
    // Button points A, B, C, model points 1 and 2, button point D, model points 3 to 10,
    // button point E, model points 11 to 16: kept as two arrays.
    std::array<engine::Ref<engine::Transform>, 5> buttonPoints;
    std::array<engine::Ref<engine::Transform>, 16> modelPoints;
    // The transition overlay whose opening the lesson waits for; none: no wait.
    engine::Ref<engine::Transform> transitionOverlay;

private:
    engine::Coroutine StartRoutine();
    engine::Coroutine SequenceBuilder();
    void Step(int number);
};

}  // namespace blockbox
