// PieceAttacher: the attach of a new piece to a touched face, in the order of its steps
// (refusal, half sizes, spot, placement rules, ground continuation, creation, orientation,
// hand-over, ending), then the board-wide operations (zoom, pivot, parenting, settling).
#include "game/board/PieceAttacher.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/board/AttachRules.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/board/PieceViewCheck.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FlyToAndScale.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/MoveToTarget.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;
using engine::Vector3;

// The top face's index, the one face whose spot can raise the height marker.
constexpr int kTopFace = 4;

// Hands back the same link after checking it is set, so a caller can test and call it in one
// expression. An unset link becomes a named error, which the attach logs, instead of a call
// through an empty function.
template <class F>
const F& RequireLink(const F& link, const char* what) {
    if (!link) {
        throw std::runtime_error(std::string("no ") + what + " is linked to the board");
    }
    return link;
}

}  // namespace

// Each lookup may come up empty and leaves its field null. Most users of these fields test for
// that and skip their step; the board is the exception, as attaching and settling throw without
// it.
void PieceAttacher::Start() {
    if (auto holder = engine::GameObject::FindWithTag(N::boardCameraTag)) {
        boardCamera = holder->GetComponent<engine::Camera>();
    }
    board = engine::GameObject::FindWithTag(N::boardTag);
    heightMarker = engine::GameObject::FindWithTag(N::heightMarkerTag);
    zoomScaler = ComponentOfTagged<ScalePulse>(N::zoomScalerTag);
    usageStats = ComponentOfTagged<UsageStats>(N::usageStatsTag);
    if (!usageStats) {
        usageStats = UsageStats::instance;
    }
    if (auto manager = engine::GameObject::Find(N::managerObjectName)) {
        editorState = manager->GetComponent<EditorState>();
        levelStore = manager->GetComponent("LevelStore");
        pieceCounts = manager->GetComponent<PieceCounts>();
    }
    if (auto persistent = engine::GameObject::Find(N::persistentObjectName)) {
        persistentController = persistent->GetComponent("PersistentController");
    }
    if (auto holder = engine::GameObject::Find(BoardNames::kindCountsObjectName)) {
        kindCounts = holder->GetComponent<KindCounts>();
    }
}

// ---- the attach ----

void PieceAttacher::AttachToFace(const std::string& faceName,
                                 const std::vector<Vector3>& facePoints,
                                 const Vector3& faceNormal) {
    // Cleared first, so a refused touch never leaves the piece of an earlier attach here.
    lastCreatedPiece = nullptr;
    engine::GameObject& own = *gameObjectPtr();
    engine::Transform& ownTransform = *own.transformPtr();
    bool refused = true;
    try {
        // The steps run inside a lambda so that each early return leads to the one call of Ending
        // below. True means nothing was placed, false means a finished piece.
        refused = [&] {
            // Nothing attaches to the figures and the small extras.
            if (!own.name.empty() && own.name[0] == FoundationNames::rowLetter0[0]) {
                return true;
            }
            placementAllowed = true;
            if (!board) {
                throw engine::NullReferenceException("no board");
            }
            // An unrecognised piece gets kind -1 and still goes through the rules below.
            const int kind = PieceKinds::KindOf(own).value_or(-1);
            const int type = RequireLink(BoardLinks::Get().selectedType, "selected type")();
            const int face = AttachRules::FaceIndexOf(faceName);

            const Vector3 reach = AttachRules::Reach(kind, ownTransform.position().y, face, type);
            const FaceSpot spot =
                AttachRules::SpotOf(face, reach, kind, type, ownTransform.localScale());
            // The offset is in this piece's local space. TransformPoint brings in its position,
            // rotation and scale, so target is a world position, as FlyTo receives it later.
            const Vector3 target =
                spot.known ? ownTransform.TransformPoint(spot.offset) : Vector3::zero();
            if (face == kTopFace) {
                RaiseMarkerIfHigh(target.y);
            }
            // A quarter turn about up x axis carries the up direction onto the face's axis. With
            // up (0, 1, 0) and axis (1, 0, 0) the cross product is (0, 0, -1), and 90 degrees
            // about it takes up to (1, 0, 0). An axis parallel to up gives zero, which the tipping
            // step below tests for.
            const Vector3 tipAxis =
                spot.axis ? Vector3::Cross(ownTransform.TransformDirection(Vector3::up()),
                                           ownTransform.TransformDirection(*spot.axis))
                          : Vector3::zero();

            // Height and normal are taken into the board's space, so the rules get the same answer
            // however the board is turned or moved.
            engine::Transform& boardTransform = *board->transformPtr();
            const float spotBoardY = boardTransform.InverseTransformPoint(target).y;
            const Vector3 boardNormal =
                boardTransform.InverseTransformDirection(faceNormal.normalized());
            const bool up = boardNormal == Vector3::up();
            bool largeTriangle = false;
            // With fewer than three points the triangle counts as not large, and the stored copies
            // and side lengths keep their earlier values.
            if (facePoints.size() >= 3) {
                const Vector3& p0 = facePoints[0];
                const Vector3& p1 = facePoints[1];
                const Vector3& p2 = facePoints[2];
                triangleCopies = {p0, p2, p0, p1, p1, p2};
                sideA = Vector3::Distance(p0, p2);
                sideB = Vector3::Distance(p0, p1);
                sideC = Vector3::Distance(p1, p2);
                largeTriangle = AttachRules::IsLargeTriangle(p0, p1, p2);
            }
            const bool altCamera = editorState && editorState->useAltCamera;
            // The one refusal that clears placementAllowed; the other early returns leave it true
            // or untouched.
            if (!AttachRules::PlacementAllowed(type, kind, up, largeTriangle, altCamera)) {
                placementAllowed = false;
                return true;
            }

            // Ground continuation swaps the selected type for another one. From here on
            // createdType, not type, decides which piece is made, animated and counted, while the
            // tipping and facing rules still take the selected type.
            const bool ground = AttachRules::ContinuesGround(kind, spotBoardY, face);
            const int createdType = ground ? AttachRules::GroundContinuationType(type) : type;
            if (AttachRules::KindOfType(createdType) < 0) {
                // Types the buttons never produce make nothing.
                return true;
            }
            engine::Ref<engine::GameObject> piece = CreatePiece(createdType);
            lastCreatedPiece = piece;
            engine::Transform& placed = *piece->transformPtr();

            // A ground continuation keeps the rotation it was created with. Other pieces are
            // tipped first and then given their facing, so where FacingEuler returns angles they
            // replace the result of the tip.
            if (!ground) {
                if (AttachRules::Tips(kind, type) && tipAxis != Vector3::zero()) {
                    placed.RotateAround(placed.position(), tipAxis, 90.0f);
                }
                const float boardY = boardTransform.localEulerAngles().y;
                if (auto euler = AttachRules::FacingEuler(face, kind, type, boardNormal, boardY)) {
                    placed.SetLocalEulerAngles(*euler);
                }
                // Kind 13 must not stay at zero local angles: if the steps above left it there it
                // gets this fixed pose. Any other angles are kept.
                if (piece->name == BoardNames::kind13Name &&
                    placed.localEulerAngles() == Vector3::zero()) {
                    placed.SetLocalEulerAngles({270.0f, 180.0f, 0.0f});
                }
            }

            // Read before parenting, because SetParent with the world pose kept may rewrite the
            // local scale to make up for the board's.
            newPieceScale = placed.localScale();
            placed.SetParent(board->transform(), true);
            auto flyer = piece->GetComponent<FlyToAndScale>();
            if (!flyer) {
                throw engine::NullReferenceException("'" + piece->name + "' has no FlyToAndScale");
            }
            // The piece was created at this piece's own position, so the flight starts there and
            // ends at the touched face's spot.
            flyer->FlyTo(target, newPieceScale);
            auto hidden = placed.Find(N::hiddenPartName);
            if (!hidden) {
                throw engine::NullReferenceException("'" + piece->name + "' has no child '" +
                                                     N::hiddenPartName + "'");
            }
            hidden->gameObjectPtr()->SetActive(false);
            const int createdKind = AttachRules::KindOfType(createdType);
            // A kind that resets its animator must have the driver on its animated part. A missing
            // path, child or component all end in the same null driver and so in one error.
            if (AttachRules::ResetsAnimator(createdKind)) {
                const char* path = PieceParts::AnimatedPartPath(createdKind);
                auto part = path ? placed.Find(path) : engine::Ref<engine::Transform>();
                auto driver =
                    part ? part->GetComponent<AnimatorDriver>() : engine::Ref<AnimatorDriver>();
                if (!driver) {
                    throw engine::NullReferenceException(
                        "'" + piece->name + "' has no AnimatorDriver on its animated part");
                }
                driver->ResetState();
            }
            // Counted once the piece is complete, so a failed attach changes no counter.
            CountNewPiece(createdType, *piece);
            return false;
        }();
    } catch (const std::exception& error) {
        // Any exception from the steps above lands here and turns into a refusal, so the caller
        // sees no error from them.
        engine::Debug::LogError("PieceAttacher on '" + own.name +
                                "': the attach failed: " + error.what());
        if (lastCreatedPiece) {
            // Immediate removal matters: Ending gathers the pieces by tag in this same frame, and
            // a delayed destroy would still let it find the half-made one.
            engine::DestroyImmediate(lastCreatedPiece);
        }
        lastCreatedPiece = nullptr;
        refused = true;
    }
    // Outside the try block, so an error thrown by the ending itself, such as a missing board,
    // reaches the caller.
    Ending(refused);
}

// Makes the piece in a fixed order: instantiate, record it for clean-up, name it, give it meshes,
// then colour and face texture where the type's creation row asks for them. A throw at any of
// these steps is caught by AttachToFace, which removes the piece.
engine::Ref<engine::GameObject> PieceAttacher::CreatePiece(int type) {
    const int kind = AttachRules::KindOfType(type);
    const CreationRow row = AttachRules::CreationRowOf(type);
    engine::Ref<engine::Prefab> prefab =
        RequireLink(BoardLinks::Get().piecePrefab, "persistent controller")(kind);
    if (!prefab) {
        throw std::runtime_error("no prefab for kind " + std::to_string(kind));
    }
    engine::Transform& own = *gameObjectPtr()->transformPtr();
    // Type 26 starts unrotated; the others take over this piece's world rotation, which the
    // tipping in AttachToFace builds on.
    const engine::Quaternion rotation =
        type == 26 ? engine::Quaternion::identity() : own.rotation();
    engine::Ref<engine::GameObject> piece = engine::Instantiate(prefab, own.position(), rotation);
    // Until it is complete the piece is this attach's to clean up.
    lastCreatedPiece = piece;
    piece->SetActive(true);
    // The name is more than a label: AttachToFace compares it to find kind 13, and PieceCounts
    // picks a dropped piece's count from it.
    piece->name = PieceKinds::NameOf(kind);
    // Kinds without a mesh layout keep what the prefab carries, and their mesh link isn't even
    // asked for.
    if (PieceParts::MeshLayoutOf(kind).layout != MeshLayout::None) {
        PieceParts::AssignMeshes(
            *piece, kind,
            RequireLink(BoardLinks::Get().pieceMeshes, "persistent controller")(kind));
    }
    if (row.texel) {
        auto paint = piece->GetComponent<BuildPiece>();
        if (!paint) {
            throw engine::NullReferenceException("'" + piece->name + "' has no BuildPiece");
        }
        paint->SetPaletteTexel(RequireLink(BoardLinks::Get().currentTexel, "current texel")());
    }
    if (row.faceTexture) {
        auto face = piece->GetComponent<PieceFaceTexture>();
        if (!face) {
            throw engine::NullReferenceException("'" + piece->name + "' has no PieceFaceTexture");
        }
        // The cell has to be picked before it is applied.
        face->PickRandomCell();
        face->ApplyCell();
    }
    return piece;
}

// Raises up to three independent tallies, each skipped when its component is absent or the type's
// creation row leaves it out. Whatever is raised here has to be lowered again by the code that
// removes the piece, or the counts drift.
void PieceAttacher::CountNewPiece(int type, const engine::GameObject& piece) {
    const CreationRow row = AttachRules::CreationRowOf(type);
    if (pieceCounts && row.count != PieceCount::None) {
        (row.count == PieceCount::A ? pieceCounts->countA : pieceCounts->countB) += 1;
    }
    // A negative usageKind means the type isn't tallied; a kind without a counter gives a negative
    // index, which must not reach the array.
    if (usageStats && row.usageKind >= 0) {
        const int counter = UsageStats::PieceCounterOfKind(row.usageKind);
        if (counter >= 0) {
            usageStats->pieceCounts[static_cast<std::size_t>(counter)] += 1;
        }
    }
    if (kindCounts && row.kindCount) {
        // CountOf returns null for kinds outside its seven, so those pass without a change.
        if (int* count = kindCounts->CountOf(row.kind)) {
            *count += 1;
        }
    }
    (void)piece;
}

void PieceAttacher::Ending(bool refused) {
    // Unlocking comes first, so input is free again after a refusal even if a later step here
    // throws. After a placed piece the lock is left as it is.
    if (refused && editorState) {
        editorState->inputLocked = false;
    }
    for (const auto& marker : engine::GameObject::FindGameObjectsWithTag(N::faceMarkerTag)) {
        engine::Destroy(marker);
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlaySelectClearSound();
    }
    SettleBoard();
    if (editorState) {
        editorState->pendingShift = Vector3::zero();
    }
}

// ---- board operations ----

void PieceAttacher::RaiseMarkerIfHigh(float worldY) {
    // The limit itself doesn't count: a spot at 20 leaves the marker alone, one at 20.5 lifts it
    // by 1. Each qualifying touch adds another 1, and the new height is saved at once.
    if (worldY <= markerRaiseHeight) {
        return;
    }
    if (!heightMarker) {
        engine::Debug::LogWarning("PieceAttacher: no height marker to raise");
        return;
    }
    markerPosition = heightMarker->transformPtr()->position();
    markerPosition.y += 1.0f;
    heightMarker->transformPtr()->SetPosition(markerPosition);
    RequireLink(BoardLinks::Get().saveMarkerHeight, "level store")();
}

void PieceAttacher::SettleBoard() {
    // Parenting comes first so that the pieces travel home with the board. It also throws when
    // there is no board, which is why the next line can use board unchecked.
    ParentAllToBoard();
    auto mover = board->GetComponent<MoveToTarget>();
    if (!mover) {
        throw engine::NullReferenceException("the board has no MoveToTarget");
    }
    StartCoroutine(mover->ReturnHome());
}

void PieceAttacher::ParentAllToBoard() {
    if (!board) {
        throw engine::NullReferenceException("PieceAttacher on '" + gameObjectPtr()->name +
                                             "': no board");
    }
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        // Passing true keeps each piece's world pose, so re-parenting moves nothing on screen.
        piece->transformPtr()->SetParent(board->transform(), true);
    }
}

void PieceAttacher::UnparentAll() {
    for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        piece->transformPtr()->SetParent(nullptr, true);
    }
}

// Averages the pieces' x and z and puts the board there at y -0.5: pieces at x 0, 2 and 4 give x
// 2. Children follow a moved parent, so pieces that must hold their place have to be unparented
// first. The pivot is also left in pendingShift, which the next Ending resets to zero.
void PieceAttacher::CentrePivot() {
    const auto pieces = engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    // Without pieces there is no centre; the board stays.
    if (pieces.empty() || !board) {
        return;
    }
    float sumX = 0.0f;
    float sumZ = 0.0f;
    for (const auto& piece : pieces) {
        const Vector3 position = piece->transformPtr()->position();
        sumX += position.x;
        sumZ += position.z;
    }
    const float count = static_cast<float>(pieces.size());
    const Vector3 pivot(sumX / count, -0.5f, sumZ / count);
    board->transformPtr()->SetPosition(pivot);
    if (editorState) {
        editorState->pendingShift = pivot;
    }
}

void PieceAttacher::ZoomToFitIfNeeded() {
    const auto pieces = engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    if (pieces.empty()) {
        return;
    }
    // One piece out of view is enough, so the search stops there. Pieces without a PieceViewCheck
    // count as visible.
    bool allInView = true;
    for (const auto& piece : pieces) {
        auto check = piece->GetComponent<PieceViewCheck>();
        if (check && !check->IsInView()) {
            allInView = false;
            break;
        }
    }
    if (allInView || !boardCamera) {
        return;
    }
    // Rounds the start to a tenth, so steps stay on tidy sizes: 4.04 becomes 40, then 4.0, and the
    // goal is 5.0. From 19.5 the cap makes the goal 20, and at 20 the routine has nothing to do.
    const int size10 = engine::Mathf::RoundToInt(boardCamera->orthographicSize * 10.0f);
    zoomFrom = static_cast<float>(size10) / 10.0f;
    zoomTo = std::min(zoomFrom + 1.0f, maxZoom);
    StartCoroutine(ZoomRoutine());
}

engine::Coroutine PieceAttacher::ZoomRoutine() {
    if (!boardCamera) {
        co_return;
    }
    while (boardCamera && boardCamera->orthographicSize < zoomTo) {
        zoomElapsed += engine::Time::deltaTime();
        const float fraction = engine::Mathf::Clamp01(zoomElapsed / zoomDuration);
        // At the end the size is exactly zoomTo, so the loop always ends.
        const float size =
            fraction >= 1.0f ? zoomTo : engine::Mathf::Lerp(zoomFrom, zoomTo, fraction);
        boardCamera->orthographicSize = size;
        if (zoomScaler) {
            zoomScaler->SetScaleFromValue(size);
        }
        co_yield nullptr;
    }
    // The elapsed time lives in a field, so it must return to zero or the next zoom would start
    // part-way.
    zoomElapsed = 0.0f;
}

}  // namespace blockbox
