#pragma once
// What the board calls of the level screens, the sharing screens and the figures. The persistent
// controller (the selected piece type, the current palette texel, each kind's prefab and part
// meshes) and the level store (the height marker's save) live in game/levels, which builds on the
// board, so the board reaches them through these functions. The level screens fill them in
// (LevelStore::LinkBoard), as do the sharing screens (SharingLinks::LinkBoard); tests may
// fill them with their own.
//
// A function left empty is a missing collaborator: the operation that needs it fails with
// a message naming it.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

struct BoardLinks {
    // The piece type chosen on the type buttons (not a kind).
    std::function<int()> selectedType;
    // The palette texel a new piece is painted with.
    std::function<engine::Vector2()> currentTexel;
    // The prefab of a kind; null when the scene set none.
    std::function<engine::Ref<engine::Prefab>(int kind)> piecePrefab;
    // The meshes of a kind's parts, in part order (own mesh first for one-mesh kinds).
    std::function<std::vector<engine::Ref<engine::Mesh>>(int kind)> pieceMeshes;
    // Stores the height marker's world y for the current slot.
    std::function<void()> saveMarkerHeight;
    // Stores the type chosen on the type buttons.
    std::function<void(int type)> selectType;
    // Stores the colour and the texel chosen on the palette.
    std::function<void(const engine::Color& colour, const engine::Vector2& texel)> choosePaint;
    // The build replay runs (its busy flag).
    std::function<bool()> replayBusy;
    // An arrow of the grown-up gate is on screen.
    std::function<bool()> gateShown;
    // Sends a placed piece away along a unit direction; it is destroyed once out of view.
    std::function<void(engine::GameObject& piece, const engine::Vector3& direction)> launchPiece;

    // The one set of links of the running game.
    static BoardLinks& Get();
    // Empties every function (tests).
    static void Reset();
};

}  // namespace blockbox
