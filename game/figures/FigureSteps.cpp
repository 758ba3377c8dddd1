/*
 * Helpers without walk state of their own: scene lookups, physics probes, a search through a
 * piece's mesh, the arithmetic of a hop and the bookkeeping of a vanish. What a walk has to
 * remember, such as its leg, cached driver or view camera, belongs to the caller and is passed in.
 * A lookup that finds nothing returns an empty reference. Positions change between mesh, world and
 * board space on the way, so check which space a vector is in before combining two of them.
 */
#include "game/figures/FigureSteps.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigureNames.h"
#include "game/foundation/FoundationNames.h"

using namespace engine;

namespace blockbox {

// The index is shared with ProbeLengths: even entries are diagonals and odd ones run along an
// axis. Reordering one table means reordering the other, or diagonal steps get the shorter axis
// reach.
const std::vector<Vector3>& FigureSteps::Directions() {
    static const std::vector<Vector3> directions = {
        {-0.5f, 0, -0.5f}, {-1, 0, 0}, {-0.5f, 0, 0.5f}, {0, 0, 1},
        {0.5f, 0, 0.5f},   {1, 0, 0},  {0.5f, 0, -0.5f}, {0, 0, -1},
    };
    return directions;
}

std::vector<float> FigureSteps::ProbeLengths(float diagonal, float axis) {
    return {diagonal, axis, diagonal, axis, diagonal, axis, diagonal, axis};
}

Ref<GameObject> FigureSteps::FindBoard() {
    return GameObject::FindWithTag(BoardObjectNames::boardTag);
}

Ref<EditorState> FigureSteps::FindEditorState() {
    Ref<GameObject> manager = GameObject::Find(FoundationNames::managerObjectName);
    return manager ? manager->GetComponent<EditorState>() : Ref<EditorState>();
}

Ref<UsageStats> FigureSteps::FindUsageStats() {
    Ref<GameObject> holder = GameObject::FindWithTag(FoundationNames::statisticsTag);
    return holder ? holder->GetComponent<UsageStats>() : Ref<UsageStats>();
}

Ref<PieceTally> FigureSteps::FindPieceTally() {
    Ref<GameObject> holder = GameObject::Find(BoardNames::kindCountsObjectName);
    return holder ? holder->GetComponent<PieceTally>() : Ref<PieceTally>();
}

float FigureSteps::BoardScale(const Ref<GameObject>& board) {
    return board ? board->transformPtr()->localScale().y : 1.0f;
}

bool FigureSteps::OnBoardGround(const Ref<GameObject>& board, const Vector3& feet) {
    if (!board) {
        return false;
    }
    const float height = board->transformPtr()->InverseTransformPoint(feet).y;
    // The tolerance is in board units, so it grows with the board: at scale 2, feet 0.04 above the
    // ground in the world are at 0.02 here and still count.
    return std::abs(height) < 0.03f;
}

GameObject* FigureSteps::BodyOf(const Component& walker) {
    Transform* parent = walker.transform()->parentPtr();
    return parent ? parent->gameObjectPtr() : walker.gameObjectPtr();
}

// The result is a reference, so there has to be some space to return: without a board, a body that
// has no parent either walks in its own.
Transform& FigureSteps::WalkSpace(const Ref<GameObject>& board, Transform& body) {
    if (board) {
        return *board->transformPtr();
    }
    Transform* above = body.parentPtr();
    return above ? *above : body;
}

Ref<GameObject> FigureSteps::HitObject(const RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject() : Ref<GameObject>();
}

Ref<GameObject> FigureSteps::PieceBelow(const Vector3& feet, float length) {
    RaycastHit hit;
    return Physics::Raycast(feet, Vector3::down(), hit, length) ? HitObject(hit)
                                                                : Ref<GameObject>();
}

void FigureSteps::AdvanceHop(HopLeg& leg, float step, bool rebase, EditorState* state,
                             Transform& board, Transform& body, Transform& walker) {
    if (state) {
        if (rebase) {
            const Vector3 shift = state->boardShift();
            // The shift is a world vector while the leg is kept board-local, so each end goes out
            // to world space, loses the shift and comes back.
            leg.start = board.InverseTransformPoint(board.TransformPoint(leg.start) - shift);
            leg.target = board.InverseTransformPoint(board.TransformPoint(leg.target) - shift);
        }
        // Cleared even when the leg was not rebased, so a later frame cannot apply the same shift
        // again.
        state->boardShift() = Vector3::zero();
    }
    leg.travelled += step;
    const Vector3 dir = (leg.target - leg.start).normalized();
    // The position is worked out from the start of the leg, not added to the body's last one. The
    // last step may overshoot: a leg of 0.05 with steps of 0.02 ends at 0.06, because Going is
    // still true at 0.04.
    body.SetLocalPosition(leg.start + dir * leg.travelled);
    const Vector3 flat(dir.x, 0.0f, dir.z);
    // A purely vertical leg has no heading, so the walker keeps the way it faced.
    if (flat != Vector3::zero()) {
        walker.SetForward(board.TransformDirection(flat.normalized()));
    }
}

// Only world x and z are snapped, which removes sideways drift from the hop; the height reached by
// the hop stays.
void FigureSteps::LandOnPivot(Transform& body, const GameObject& piece) {
    const Vector3 pivot = piece.transformPtr()->position();
    body.SetPosition({pivot.x, body.position().y, pivot.z});
}

AnimatorDriver* FigureSteps::DriverOf(const Component& walker, Ref<AnimatorDriver>& cached) {
    if (!cached) {
        cached = walker.GetComponent<AnimatorDriver>();
    }
    return cached.get();
}

// A kind is recognised by the object's exact name, so renaming a piece changes what it counts as.
// An empty reference or a kind without a name matches nothing.
bool FigureSteps::IsKind(const Ref<GameObject>& object, int kind) {
    const char* name = PieceKinds::NameOf(kind);
    return object && name && object->name == name;
}

bool FigureSteps::IsAnyKind(const Ref<GameObject>& object, std::initializer_list<int> kinds) {
    for (int kind : kinds) {
        if (IsKind(object, kind)) {
            return true;
        }
    }
    return false;
}

std::vector<Vector3> FigureSteps::UpFacingVertices(const GameObject& owner, const Transform& board,
                                                   std::size_t limit) {
    std::vector<Vector3> kept;
    Ref<MeshFilter> filter = owner.GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        return kept;
    }
    const Mesh& mesh = *filter->sharedMesh();
    const auto& vertices = mesh.vertices();
    const auto& normals = mesh.normals();
    // The shorter list sets the bound, so a mesh with fewer normals than vertices is not read past
    // its end.
    const std::size_t count = std::min(vertices.size(), normals.size());
    const Transform& own = *owner.transformPtr();
    for (std::size_t i = 0; i < count && (limit == 0 || kept.size() < limit); ++i) {
        // Going through world space into the board's means that tilting the board with its pieces
        // leaves the result alone, while tipping a piece over on the board changes which side
        // counts.
        const Vector3 up = board.InverseTransformDirection(own.TransformDirection(normals[i]));
        if (up == Vector3::up()) {
            kept.push_back(vertices[i]);
        }
    }
    return kept;
}

// Measures from the first corner to the other three. For a unit square with corners (0,0), (1,0),
// (0,1) and (1,1) the distances are 1, 1 and 1.414; the last is the diagonal, so the centre is
// (0.5, 0.5). A distance under 0.3 makes the face too small. Lengths are in mesh units, before the
// piece's scale, and a face without a matching diagonal is still Found, with its centre at the
// mesh origin.
TopFace FigureSteps::FindTopFace(const GameObject& piece, const Transform& board) {
    const std::vector<Vector3> corners = UpFacingVertices(piece, board, 4);
    TopFace face;
    if (corners.size() < 4) {
        return face;
    }
    face.centre = Vector3::zero();
    bool small = false;
    for (std::size_t i = 1; i < 4; ++i) {
        const float d = Vector3::Distance(corners[0], corners[i]);
        if (std::abs(d - unitDiagonal) < diagonalTolerance) {
            face.centre = (corners[0] + corners[i]) * 0.5f;
        }
        small = small || d < smallestSide;
    }
    face.result = small ? TopFace::Result::TooSmall : TopFace::Result::Found;
    return face;
}

Ref<Camera> FigureSteps::ViewCamera(const Ref<EditorState>& state) {
    if (state && state->useEditorCamera()) {
        return state->editorCamera();
    }
    return Camera::main();
}

bool FigureSteps::BurstIfOnScreen(const Ref<GameObject>& effectHolder, const Ref<Camera>& camera,
                                  const Vector3& position) {
    if (!camera) {
        return false;
    }
    const Vector3 view = camera->WorldToViewportPoint(position);
    if (view.x < 0.0f || view.x > 1.0f || view.y < 0.0f || view.y > 1.0f) {
        return false;
    }
    // A missing holder only drops the effect; the answer still tells whether the point was on
    // screen.
    if (effectHolder) {
        effectHolder->transformPtr()->SetPosition(position);
        if (auto particles = effectHolder->GetComponent<ParticleSystem>()) {
            particles->Play();
        }
    }
    return true;
}

bool FigureSteps::VanishBurst(const Ref<EditorState>& state, const Ref<GameObject>& effectHolder,
                              Ref<Camera>& viewCamera, const Vector3& position, bool logMessage) {
    // Written back through the reference, so the caller keeps the camera that was used.
    viewCamera = ViewCamera(state);
    const bool onScreen = BurstIfOnScreen(effectHolder, viewCamera, position);
    if (onScreen && logMessage) {
        Debug::Log(FigureNames::vanishMessage);
    }
    return onScreen;
}

void FigureSteps::CountDown(const Ref<UsageStats>& stats, int kind) {
    const int counter = UsageStats::PieceCounterOfKind(kind);
    // A negative counter means the kind has none; cast to an unsigned index it would land far
    // outside the array.
    if (stats && counter >= 0) {
        stats->pieceCounts[static_cast<std::size_t>(counter)] -= 1;
    }
}

int FigureSteps::TallyOf(const Ref<PieceTally>& tally, int kind) {
    int* count = tally ? tally->CountOf(kind) : nullptr;
    return count ? *count : 0;
}

void FigureSteps::TallyDown(const Ref<PieceTally>& tally, int kind) {
    // CountOf hands out a pointer to the count itself, so this changes the tally; null means the
    // kind is not kept.
    if (int* count = tally ? tally->CountOf(kind) : nullptr) {
        *count -= 1;
    }
}

}  // namespace blockbox
