#pragma once
// The prefab of every piece kind (0 to 3, 6 to 28, 30 to 34 and the free piece 100), the
// start piece and the face markers, made in code.
//
// A piece prefab is inactive until placed (the attach and the rebuild activate it). Its
// root carries the piece tag, the kind's local scale, a MeshFilter and MeshRenderer (the
// own mesh, or the pick box drawn by nothing so the renderer still measures the piece), a
// MeshCollider on the pick box (the standard cube's 12 triangles), BuildPiece,
// PieceAttacher, PieceFacePicker, FlyToAndScale, PieceViewCheck and, for the face kinds,
// PieceFaceTexture. Children: the hidden part, the fly marker (a contact shadow), the part
// group with its parts, and the animated part or figure child with its AnimatorDriver.
#include <vector>

#include "engine/core/Prefab.h"
#include "game/board/BoardObjectNames.h"

namespace blockbox {

class PersistentController;
class TemplateHolder;

class PiecePrefabs {
public:
    PiecePrefabs() = delete;

    // The free piece's parts: its container child (named like the container's tag), whose
    // first child holds the two parts and whose second child carries the AnimatorDriver.
    static constexpr const char* freePieceContainerName = BoardObjectNames::freePieceContainerTag;
    static constexpr const char* freePartHolderName = "Parts";
    static constexpr const char* freePartNameA = BoardObjectNames::freePartNameA;
    static constexpr const char* freePartNameB = BoardObjectNames::freePartNameB;
    static constexpr const char* freeAnimatedName = "Animated";
    // The free piece's second child: the collider its double-tap delete listens on.
    static constexpr const char* freeTapTargetName = "TapTarget";
    // Resources folder of the piece prefabs (each under its kind's name).
    static constexpr const char* resourceFolder = "Pieces/";

    // Every kind with a prefab, in the persistent controller's prefab order, then 100.
    static const std::vector<int>& Kinds();
    static engine::Ref<engine::Prefab> Prefab(int kind);
    // The start piece of an empty level: kind 0, active, at the board's centre, showing
    // face cell 0.
    static engine::Ref<engine::Prefab> StartPiece();

    static engine::Ref<engine::Prefab> MarkerPrefab();
    static engine::Ref<engine::Prefab> MarkerPrefabZ();
    static engine::Ref<engine::Prefab> MarkerPrefabX();
    static engine::Ref<engine::Prefab> MarkerSetPrefab();

    // Gives the controller every kind's prefab and part meshes.
    static void FillController(PersistentController& controller);
    // Gives the template holder the free piece's prefab and its two part meshes.
    static void FillTemplateHolder(TemplateHolder& holder);
    // Registers the prefabs among the resources.
    static void RegisterAll();
};

}  // namespace blockbox
