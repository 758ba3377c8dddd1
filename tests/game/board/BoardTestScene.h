#pragma once
// A reduced editor scene for the board's tests: the manager object with the editor state
// and the counters, the board with its mover, the board camera, the usage statistics, the
// height marker, and test prefabs of every piece kind built the way the real prefabs are
// (root collider in the standard cube layout, the named parts, the hidden part, the
// animated parts). The board links point at the scene's own prefabs and meshes.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/UsageStats.h"
#include "tests/support/TestSupport.h"

namespace boardtest {

// A box of half size `half` around the origin with the built-in cube's layout.
engine::Ref<engine::Mesh> BoxMesh(const engine::Vector3& half);
// The half size a test prefab of the kind is built with (unit scale), and its local scale.
engine::Vector3 BuiltHalfSize(int kind);
engine::Vector3 BuiltScale(int kind);

class BoardScene {
public:
    BoardScene();
    ~BoardScene();

    // A placed piece of a kind: the kind's prefab under the board at a board-local pose.
    engine::Ref<engine::GameObject> Place(int kind, const engine::Vector3& localPosition,
                                          const engine::Vector3& localEuler = {});
    // Runs frames of `dt` until `seconds` have passed.
    static void RunFor(float seconds, float dt = 1.0f / 60.0f);
    static void Frame(float dt = 1.0f / 60.0f);
    // Pieces with the piece tag.
    static int PieceCount();
    static int MarkerCount();

    engine::Ref<engine::GameObject> manager;
    engine::Ref<blockbox::EditorState> state;
    engine::Ref<blockbox::PieceCounts> pieceCounts;
    engine::Ref<blockbox::KindCounts> kindCounts;
    engine::Ref<blockbox::UsageStats> usageStats;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::GameObject> heightMarker;

    // What the links hand the board.
    int selectedType = 0;
    engine::Vector2 texel{0.25f, 0.75f};
    int markerSaves = 0;
    std::map<int, engine::Ref<engine::Prefab>> prefabs;
    std::map<int, std::vector<engine::Ref<engine::Mesh>>> meshes;

    int zoomLimit = 0;

private:
    testsupport::TempDataDir dataDir_;
};

}  // namespace boardtest
