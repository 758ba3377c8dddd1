// Board -> record: every piece by the piece tag, then every free piece, in the engine's order.
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/BoardNames.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigurePlacement.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelStore.h"

namespace blockbox {
namespace {

// Throws when the part is missing, so ColourTexel can chain two lookups without a null test and
// CaptureBoard never appends a half-read piece.
engine::GameObject& Child(engine::GameObject& parent, const char* name) {
    auto child = parent.transformPtr()->Find(name);
    if (!child) {
        throw std::runtime_error("'" + parent.name + "' has no part '" + name + "'");
    }
    return *child->gameObjectPtr();
}

// Element 0 of the second uv set of the kind's colour part.
engine::Vector2 ColourTexel(engine::GameObject& piece, const PieceKind& kind) {
    // The piece itself stays the answer for a colour part that is neither Child nor Grandchild;
    // CaptureBoard keeps ColourPart::None away from here.
    engine::GameObject* part = &piece;
    if (kind.colourPart == ColourPart::Child) {
        part = &Child(piece, kind.colourChild);
    } else if (kind.colourPart == ColourPart::Grandchild) {
        part = &Child(Child(piece, kind.colourChild), kind.colourParts[0]);
    }
    auto filter = part->GetComponent<engine::MeshFilter>();
    // An empty uv2 list must fail here because element 0 is read below, with that one vertex
    // standing for the whole part.
    if (!filter || !filter->sharedMesh() || filter->sharedMesh()->uv2().empty()) {
        throw std::runtime_error("the colour part of '" + piece.name + "' has no palette texel");
    }
    return filter->sharedMesh()->uv2()[0];
}

}  // namespace

LevelRecord LevelStore::CaptureBoard() {
    LevelRecord r;
    for (const auto& object : engine::GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        const PieceKind* kind = PieceKinds::FindByName(object->name);
        if (!kind) {
            // Skipped in every column, so the columns stay parallel.
            engine::Debug::LogWarning("LevelStore: '" + object->name +
                                      "' is tagged as a piece but is no kind; not saved");
            continue;
        }
        engine::Transform& t = *object->transformPtr();
        const engine::Vector2 texel = kind->colourPart == ColourPart::None
                                          ? PieceKinds::uncolouredTexel
                                          : ColourTexel(*object, *kind);
        // Kinds without a face texture still append cell 0, and kinds without a figure the default
        // vectors and flag 0, so every piece fills a whole row.
        int cell = 0;
        if (kind->faceTexture) {
            auto face = object->GetComponent<PieceFaceTexture>();
            if (!face) {
                throw std::runtime_error("'" + object->name + "' has no face texture");
            }
            cell = face->GetCell();
        }
        engine::Vector3 a, b;
        int flag = 0;
        if (kind->figure != PieceFigure::None) {
            auto figure = Child(*object, kind->figureChild).GetComponent<FigurePlacement>();
            if (!figure) {
                throw std::runtime_error("'" + object->name + "' has no walking figure");
            }
            a = figure->GetRampTop();
            b = figure->GetRampBottom();
            // A figure restored onto a ramp walk that has not stepped yet is still on it.
            flag = figure->GetPlacementFlag() || figure->placementPending ? 1 : 0;
        }
        // Position and angles are relative to the parent, so turning the board does not change
        // what is saved; RebuildRow puts them back with the local setters.
        r.Append(t.localPosition(), texel, kind->id, cell, t.localEulerAngles(), a, b, flag);
    }
    for (const auto& object :
         engine::GameObject::FindGameObjectsWithTag(BoardNames::freePieceTag)) {
        // Free pieces are recognised by one fixed name instead of a kind lookup. Their rows carry
        // kFreePieceKind, which sends RebuildRow down its free-piece path.
        if (object->name != BoardNames::freePieceName) {
            engine::Debug::LogWarning("LevelStore: '" + object->name +
                                      "' is tagged as a free piece but is not one; not saved");
            continue;
        }
        engine::Transform& t = *object->transformPtr();
        r.Append(t.localPosition(), PieceKinds::uncolouredTexel, PieceKinds::kFreePieceKind, 0,
                 t.localEulerAngles(), {}, {}, 0);
    }
    // Counts the rows appended, not the objects found: 10 tagged objects with 1 unknown name give
    // 9, so count and columns agree when RebuildRecord compares them.
    r.count = r.Rows();
    return r;
}

void LevelStore::CaptureLevel() {
    // Read the whole board first: a piece that cannot be read writes nothing.
    LevelRecord captured = CaptureBoard();
    // Replaced only after CaptureBoard has returned, so a throw leaves the previous record in
    // place.
    record = std::move(captured);
    engine::PlayerPrefs::SetInt(SettingsKeys::currentSlotKey, currentSlot);
    record.WriteColumns(currentSlot);
}

}  // namespace blockbox
