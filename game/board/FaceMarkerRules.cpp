/*
 * Works out which marker a face gets, where it sits and how it is turned, from the piece's kind,
 * the face number and the angles alone. Faces 0 and 1 lie along z, 2 and 3 along x, 4 and 5 along
 * y. ForFace gives prefab and offset, TurnedAngles the rotation; no state is kept between calls.
 */
#include "game/board/FaceMarkerRules.h"

#include <algorithm>
#include <initializer_list>

namespace blockbox {
namespace {

using engine::Vector3;

bool In(int value, std::initializer_list<int> set) {
    return std::find(set.begin(), set.end(), value) != set.end();
}

// An exact comparison: 179.99 or 360 does not count as a half turn.
bool IsZeroOrHalfTurn(float angle) {
    return angle == 0.0f || angle == 180.0f;
}

// Distance of the top marker from the piece's centre; ForFace negates it for the bottom face.
// Kinds not listed get 0.505.
float TopMarkerHeight(int kind) {
    if (In(kind, {1, 9, 26}))
        return 0.105f;
    if (In(kind, {11, 12, 17}))
        return 0.255f;
    if (kind == 15)
        return 0.045f;
    if (kind == 18)
        return 0.7f;
    if (kind == 6)
        return 0.755f;
    if (In(kind, {23, 24, 25}))
        return 0.5f;
    return 0.505f;
}

}  // namespace

bool FaceMarkerRules::InMarkerKindGroup(int kind) {
    return In(kind, {1, 7, 9, 11, 12, 14, 15, 17, 23, 24, 25, 26});
}

// Kind 7 on face 2 gets the AlongX prefab at (-1.255, 0, 0); kind 18 on face 1 gets the plain one
// at (0, -0.2, 0.505).
MarkerPlacement FaceMarkerRules::ForFace(int kind, int face) {
    if (face == 4 || face == 5) {
        const float y = TopMarkerHeight(kind);
        return {MarkerPrefab::Plain, Vector3(0.0f, face == 4 ? y : -y, 0.0f)};
    }
    const bool alongZ = face == 0 || face == 1;
    // The lower face number of each pair lies on the negative side.
    const float sign = (face == 0 || face == 2) ? -1.0f : 1.0f;
    float reach = 0.505f;
    float drop = 0.0f;
    MarkerPrefab prefab = MarkerPrefab::Plain;
    if (InMarkerKindGroup(kind)) {
        prefab = alongZ ? MarkerPrefab::AlongZ : MarkerPrefab::AlongX;
        if (kind == 7) {
            reach = 1.255f;
        }
    } else if (kind == 18) {
        drop = -0.2f;
    } else if (kind == 6) {
        drop = -0.25f;
    }
    const Vector3 offset =
        alongZ ? Vector3(0.0f, drop, sign * reach) : Vector3(sign * reach, drop, 0.0f);
    return {prefab, offset};
}

// Adds a quarter turn to m, about x or z while the piece is upright or half turned, otherwise
// about y. With piece.z at 90, face 0 turns (0, 0, 90) into (0, 270, 90). Top and bottom faces
// keep m.
Vector3 FaceMarkerRules::TurnedAngles(int face, const Vector3& m, const Vector3& piece) {
    switch (face) {
        case 0:
            return IsZeroOrHalfTurn(piece.z) ? Vector3(m.x + 270.0f, m.y, m.z)
                                             : Vector3(m.x, m.y + 270.0f, m.z);
        case 1:
            return IsZeroOrHalfTurn(piece.z) ? Vector3(m.x + 90.0f, m.y, m.z)
                                             : Vector3(m.x, m.y + 90.0f, m.z);
        case 2:
            return IsZeroOrHalfTurn(piece.x) ? Vector3(m.x, m.y, m.z + 90.0f)
                                             : Vector3(m.x, m.y + 90.0f, m.z);
        case 3:
            return IsZeroOrHalfTurn(piece.x) ? Vector3(m.x, m.y, m.z + 270.0f)
                                             : Vector3(m.x, m.y + 270.0f, m.z);
        default:
            return m;
    }
}

// Gives the same angles as face 3 in TurnedAngles, though TouchFace uses it for face 2.
Vector3 FaceMarkerRules::TurnedLeftForTutorial(const Vector3& m, const Vector3& piece) {
    return IsZeroOrHalfTurn(piece.x) ? Vector3(m.x, m.y, m.z + 270.0f)
                                     : Vector3(m.x, m.y + 270.0f, m.z);
}

}  // namespace blockbox
