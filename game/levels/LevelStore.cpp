#include "game/levels/LevelStore.h"

#include <stdexcept>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/PersistentController.h"

namespace blockbox {
namespace {

static_assert(std::string_view(LevelNames::persistentObjectName) ==
                  BoardObjectNames::persistentObjectName,
              "the board finds the persistent controller under the level screens' name");

PersistentController& Controller() {
    if (!PersistentController::instance) {
        throw std::runtime_error("no persistent controller is alive");
    }
    return *PersistentController::instance;
}

engine::GameObject& HeightMarker() {
    auto marker = engine::GameObject::FindWithTag(BoardObjectNames::heightMarkerTag);
    if (!marker) {
        throw engine::NullReferenceException(std::string("no object tagged ") +
                                             BoardObjectNames::heightMarkerTag);
    }
    return *marker;
}

}  // namespace

void LevelStore::Awake() {
    LinkBoard();
}

void LevelStore::SaveMarkerHeight() {
    engine::PlayerPrefs::SetFloat(
        SettingsKeys::SlotKey(currentSlot, SettingsKeys::slotMarkerHeightKey),
        HeightMarker().transformPtr()->position().y);
}

void LevelStore::ResetMarkerHeight() {
    engine::Transform& marker = *HeightMarker().transformPtr();
    engine::Vector3 position = marker.position();
    position.y = markerRestHeight;
    marker.SetPosition(position);
}

void LevelStore::LinkBoard() {
    BoardLinks& links = BoardLinks::Get();
    links.selectedType = [] { return Controller().selectedType; };
    links.currentTexel = [] { return Controller().GetTexel(); };
    links.piecePrefab = [](int kind) { return Controller().PiecePrefab(kind); };
    links.pieceMeshes = [](int kind) { return Controller().PieceMeshes(kind); };
    links.selectType = [](int type) { Controller().selectedType = type; };
    links.choosePaint = [](const engine::Color& colour, const engine::Vector2& texel) {
        Controller().SetColour(colour);
        Controller().SetTexel(texel);
    };
    links.saveMarkerHeight = [] {
        auto manager = engine::GameObject::Find(BoardObjectNames::managerObjectName);
        auto store = manager ? manager->GetComponent<LevelStore>() : engine::Ref<LevelStore>();
        if (!store) {
            throw std::runtime_error("no level store on the editor's manager object");
        }
        store->SaveMarkerHeight();
    };
}

}  // namespace blockbox
