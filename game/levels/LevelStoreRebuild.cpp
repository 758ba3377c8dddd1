// Record -> board: one piece per row from the kind's prefab, meshes, animator, parent,
// figure, paint and pose; then the floor marker under the lowest piece.
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/DragTurn.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/board/TemplateHolder.h"
#include "game/figures/FigurePlacement.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudSkinButton.h"
#include "game/foundation/UsageStats.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/PersistentController.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;

// Which PieceCounts field a rebuilt row raises; None leaves both unchanged.
enum class RebuildCount { None, A, B };

// The rebuild's own counter rule (kinds 23 to 25 count nowhere, 26 in countA).
RebuildCount CountOfKind(int kind) {
    switch (kind) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 10:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 26:
        case 27:
        case 28:
            return RebuildCount::A;
        case 6:
        case 7:
        case 8:
        case 9:
        case 16:
        case 17:
        case 18:
            return RebuildCount::B;
        // Kinds 4, 5 and 19 to 22 end here as well, as does any number not listed. For example,
        // kind 10 raises countA, 16 raises countB and 23 neither.
        default:
            return RebuildCount::None;
    }
}

// The child whose AnimatorDriver a rebuilt piece resets; null when it has none.
engine::Ref<engine::Transform> AnimatedPart(engine::GameObject& piece, int kind) {
    // The lookup is among the piece's own children, by the same text that tags the scene's
    // container. The animated part is the second child, so fewer than two children is an error.
    if (kind == PieceKinds::kFreePieceKind) {
        auto container = piece.transformPtr()->Find(N::freePieceContainerTag);
        if (!container || container->childCount() < 2) {
            throw std::runtime_error("the free piece has no animated part");
        }
        return container->GetChild(1);
    }
    const char* path = PieceParts::AnimatedPartPath(kind);
    // No path means the kind has nothing to reset and the row goes on. A path whose child is
    // missing throws instead, and RebuildRow then drops the row.
    if (!path) {
        return nullptr;
    }
    auto part = piece.transformPtr()->Find(path);
    if (!part) {
        throw std::runtime_error("'" + piece.name + "' has no part '" + path + "'");
    }
    return part;
}

}  // namespace

int LevelStore::CountPieces(const engine::GameObject& parent) {
    const engine::Transform& transform = *parent.transformPtr();
    // The two versions and the parent's creation order form the cache key; any difference forces a
    // recount. Only one parent is remembered, so asking about another object recounts and replaces
    // the tally.
    PieceTally now{parent.creationOrder(), transform.childrenVersion(),
                   engine::GameObject::TagVersion(), 0};
    if (now.parent == boardTally.parent && now.children == boardTally.children &&
        now.tags == boardTally.tags) {
        return boardTally.pieces;
    }
    for (const engine::Transform* child : transform.children()) {
        const engine::Tag& tag = child->gameObjectPtr()->tag;
        now.pieces += tag == BoardNames::pieceTag || tag == BoardNames::freePieceTag ? 1 : 0;
    }
    boardTally = now;
    return now.pieces;
}

void LevelStore::RebuildLevel() {
    // Replaces the whole record with what the slot has stored, so unsaved changes in it are gone.
    // RebuildRecord works from the member alone and does not care how it was filled.
    record = LevelRecord::Read(currentSlot);
    RebuildRecord();
}

void LevelStore::RebuildRecord() {
    // Must be cleared before the rows run: RebuildRow only ever lowers it, so a value left from a
    // deeper level would keep the floor marker too low.
    floorPoint = engine::Vector3::zero();
    if (usageStats) {
        usageStats->ResetPieceCounters();
    }
    if (!board) {
        board = engine::GameObject::FindWithTag(N::boardTag);
    }
    if (!freePieceContainer) {
        freePieceContainer = engine::GameObject::FindWithTag(N::freePieceContainerTag);
    }
    if (!board) {
        engine::Debug::LogError("LevelStore: no board to rebuild the level on");
        // Nothing was made, so the expected number is 0 and not the count of an earlier level.
        pieceCount = 0;
        return;
    }
    // The board's axes are lined up with the world before pieces go on, so the floor point's local
    // y runs straight up and down when PlaceFloorMarker converts it. The drag turn's angle is set
    // to 0 below to match.
    board->transformPtr()->SetRotation(engine::Quaternion::identity());
    persistentController = PersistentController::instance;
    if (persistentController) {
        templateHolder = persistentController->gameObjectPtr()->GetComponent<TemplateHolder>();
    }
    if (managerObject) {
        if (auto turn = managerObject->GetComponent<DragTurn>()) {
            turn->SetAngle(0);
        }
    }

    int made = 0;
    // A count of zero or less is treated as an empty level: the skin buttons are reset and a
    // single start piece is placed, so made becomes 1. RebuildRow is not involved, so no piece
    // counter rises.
    if (record.count <= 0) {
        for (const auto& button :
             engine::GameObject::FindGameObjectsWithTag(WidgetNames::skinButtonTag)) {
            if (button->name == FoundationNames::defaultSkinButtonName) {
                if (auto skin = button->GetComponent<HudSkinButton>()) {
                    skin->ShowAllNormal();
                    skin->ShowSelected();
                }
            }
        }
        if (startPiecePrefab) {
            auto piece = engine::Instantiate(startPiecePrefab);
            piece->SetActive(true);
            piece->name = BoardNames::pieceTag;
            piece->transformPtr()->SetParent(board->transform(), true);
            made = 1;
        } else {
            engine::Debug::LogError(
                "LevelStore: no start piece prefab; the empty level stays empty");
        }
    } else {
        if (!record.Complete()) {
            engine::Debug::LogError("LevelStore: slot " + std::to_string(currentSlot) + " holds " +
                                    std::to_string(record.count) + " pieces but its columns only " +
                                    std::to_string(record.Rows()) + "; the rest are skipped");
        }
        // The smaller number keeps every row index inside the columns. With a count of 12 and 10
        // rows, rows 0 to 9 are built; extra rows beyond the count are ignored too.
        const int rows = std::min(record.count, record.Rows());
        for (int row = 0; row < rows; ++row) {
            made += RebuildRow(row) ? 1 : 0;
        }
    }
    // The completion test waits for exactly the pieces made, so a skipped row cannot keep
    // the back key dead.
    pieceCount = made;
    PlaceFloorMarker();
}

// Builds one row in stages: prefab, meshes, animator, parent, figure, paint, then pose. Anything
// missing on the way throws to the catch below, which logs, removes the partial piece and returns
// null, so one bad row does not stop the others. The row must lie within the record's columns.
engine::Ref<engine::GameObject> LevelStore::RebuildRow(int row) {
    const auto i = static_cast<std::size_t>(row);
    const int kind = record.kinds[i];
    const bool free = kind == PieceKinds::kFreePieceKind;
    // Stays null for a free piece, so each later use of it is guarded by the free flag or a null
    // test.
    const PieceKind* info = free ? nullptr : PieceKinds::Find(kind);
    if (!free && !info) {
        engine::Debug::LogError("LevelStore: row " + std::to_string(row) + " of slot " +
                                std::to_string(currentSlot) + " has the unknown kind " +
                                std::to_string(kind) + "; skipped");
        return nullptr;
    }
    engine::Ref<engine::GameObject> piece;
    try {
        engine::Ref<engine::Prefab> prefab;
        if (free) {
            prefab = templateHolder ? templateHolder->freePiecePrefab : nullptr;
        } else if (persistentController) {
            prefab = persistentController->PiecePrefab(kind);
        }
        // Past this test a piece of any other kind has a persistentController, since its prefab
        // came from there; the mesh assignment below relies on that.
        if (!prefab) {
            throw std::runtime_error("no prefab");
        }
        piece = engine::Instantiate(prefab);
        piece->SetActive(true);
        piece->name = free ? BoardNames::freePieceName : info->name;
        if (!free && PieceParts::MeshLayoutOf(kind).layout != MeshLayout::None) {
            PieceParts::AssignMeshes(*piece, kind, persistentController->PieceMeshes(kind));
        }
        if (auto part = AnimatedPart(*piece, kind)) {
            if (auto driver = part->GetComponent<AnimatorDriver>()) {
                driver->ResetState();
            }
        }
        engine::Ref<engine::GameObject> parent = free ? freePieceContainer : board;
        if (!parent) {
            throw std::runtime_error("no free-piece container");
        }
        // The parent has to be set before the pose, because the recorded position and angles are
        // relative to it.
        piece->transformPtr()->SetParent(parent->transform(), true);
        if (info && info->figure != PieceFigure::None) {
            auto holder = piece->transformPtr()->Find(info->figureChild);
            auto figure = holder ? holder->GetComponent<FigurePlacement>() : nullptr;
            if (!figure) {
                throw std::runtime_error("no walking figure");
            }
            figure->Setup(record.partValues[i] != 0, record.partVectorsA[i],
                          record.partVectorsB[i]);
        }
        if (!free) {
            if (auto hidden = piece->transformPtr()->Find(N::hiddenPartName)) {
                hidden->gameObjectPtr()->SetActive(false);
            }
            if (info->colourPart != ColourPart::None) {
                auto paint = piece->GetComponent<BuildPiece>();
                if (!paint) {
                    throw std::runtime_error("no BuildPiece");
                }
                paint->SetPaletteTexel(record.paletteTexels[i]);
            }
            if (info->faceTexture) {
                auto face = piece->GetComponent<PieceFaceTexture>();
                if (!face) {
                    throw std::runtime_error("no face texture");
                }
                face->SetCell(record.faceCells[i]);
                face->ApplyCell();
            }
        }
        const engine::Vector3& position = record.positions[i];
        // Reached only after the part checks above have passed, so a row dropped for a missing
        // part does not lower the floor. The comparison starts from 0: heights 1.5 and -0.5 give
        // -0.5, while heights all above 0 leave it at 0.
        if (position.y < floorPoint.y) {
            floorPoint.y = position.y;
        }
        piece->transformPtr()->SetLocalPosition(position);
        piece->transformPtr()->SetLocalEulerAngles(record.rotations[i]);
    } catch (const std::exception& e) {
        engine::Debug::LogError("LevelStore: row " + std::to_string(row) + " (kind " +
                                std::to_string(kind) + ") of slot " + std::to_string(currentSlot) +
                                " was not rebuilt: " + e.what());
        if (piece) {
            // Removed at once instead of at the end of the frame, because the piece may already
            // hang under the board, where CountPieces would include it although made does not.
            engine::DestroyImmediate(piece);
        }
        return nullptr;
    }
    // Counted once the piece is complete, so a skipped row changes no counter.
    if (pieceCounts) {
        switch (CountOfKind(kind)) {
            case RebuildCount::A:
                ++pieceCounts->countA;
                break;
            case RebuildCount::B:
                ++pieceCounts->countB;
                break;
            case RebuildCount::None:
                break;
        }
    }
    if (kindCounts) {
        // A null pointer means this kind has no counter of its own.
        if (int* count = kindCounts->CountOf(kind)) {
            ++*count;
        }
    }
    if (usageStats) {
        const int counter = UsageStats::PieceCounterOfKind(kind);
        // A negative index marks a kind without a usage counter and must not reach the array.
        if (counter >= 0) {
            ++usageStats->pieceCounts[static_cast<std::size_t>(counter)];
        }
    }
    return piece;
}

void LevelStore::PlaceFloorMarker() {
    if (!floorMarker) {
        floorMarker = engine::GameObject::FindWithTag(LevelNames::floorMarkerTag);
    }
    if (!floorMarker) {
        return;
    }
    // The lowest local height becomes a world point first, and the drop is then taken in world
    // units. With an unscaled board at the origin and a lowest piece at -0.5, the marker lands at
    // y -0.7.
    engine::Vector3 at = board->transformPtr()->TransformPoint(floorPoint);
    at.y -= floorMarkerDrop;
    floorMarker->transformPtr()->SetPosition(at);
}

}  // namespace blockbox
