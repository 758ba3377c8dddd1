#pragma once
// Where a face touch shows its marker: which of BuildPiece's three marker prefabs, at
// which local offset of the piece, and how its angles are turned to lie on the face.
#include "engine/math/Vector3.h"

namespace blockbox {

enum class MarkerPrefab { Plain, AlongZ, AlongX };

struct MarkerPlacement {
    MarkerPrefab prefab = MarkerPrefab::Plain;
    engine::Vector3 offset;
};

class FaceMarkerRules {
public:
    FaceMarkerRules() = delete;

    // The marker of face 0 to 5 of a piece of a kind.
    static MarkerPlacement ForFace(int kind, int face);
    // The marker's world Euler angles for face 0 to 3, turned a quarter to lie on the face,
    // from its angles before the turn and the piece's local Euler angles; faces 4 and 5
    // keep their angles.
    static engine::Vector3 TurnedAngles(int face, const engine::Vector3& markerAngles,
                                        const engine::Vector3& pieceLocalAngles);
    // TouchFace's turn of a left-side marker: like face 2, but by 270.
    static engine::Vector3 TurnedLeftForTutorial(const engine::Vector3& markerAngles,
                                                 const engine::Vector3& pieceLocalAngles);
    // Whether a piece of the kind shows the long markers on its sides.
    static bool InMarkerKindGroup(int kind);
};

}  // namespace blockbox
