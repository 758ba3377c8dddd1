/*
 * Gathers a creation's details from the settings and the scene, and turns them and the piece texts
 * into one JSON string. CaptureInfo and Build share nothing but the CreationInfo passed between
 * them, so a caller can add to it in between, as with the orientation, which CaptureInfo leaves
 * unset.
 */
#include "game/sharing/CreationJson.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/board/BoardObjectNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/JsonCodec.h"
#include "game/levels/LevelNames.h"
#include "game/sharing/SharingNames.h"

namespace blockbox {

using N = SharingNames;
using L = LevelNames;

CreationInfo CreationJson::CaptureInfo() {
    CreationInfo info;
    info.userId = engine::PlayerPrefs::GetString(L::userIdKey);
    info.userInfoA = engine::PlayerPrefs::GetString(L::userInfoKeyA);
    info.userInfoB = engine::PlayerPrefs::GetString(L::userInfoKeyB);
    info.userInfoC = engine::PlayerPrefs::GetString(L::userInfoKeyC);
    if (auto marker = engine::GameObject::FindWithTag(BoardObjectNames::heightMarkerTag)) {
        info.markerHeight = marker->transform()->position().y;
    }
    if (EditorState::instance) {
        info.controllerValue = EditorState::instance->controllerValue;
    }
    if (auto holder = engine::GameObject::FindWithTag(BoardObjectNames::boardCameraTag)) {
        // The size is taken as it is at this moment, so a caller that zooms the board camera has
        // to restore it first.
        if (auto camera = holder->GetComponent<engine::Camera>()) {
            info.cameraSize = camera->orthographicSize;
        }
    }
    return info;
}

std::string CreationJson::Build(const CreationInfo& info, const std::vector<std::string>& pieces) {
    JsonObject infoObject;
    infoObject.Set(N::userIdJsonKey, info.userId);
    infoObject.Set(N::userInfoJsonKeyA, info.userInfoA);
    infoObject.Set(L::userInfoKeyB, info.userInfoB);
    infoObject.Set(L::userInfoKeyC, info.userInfoC);
    infoObject.Set(L::markerHeightKey, info.markerHeight);
    infoObject.Set(L::controllerValueKey, info.controllerValue);
    infoObject.Set(L::cameraSizeKey, info.cameraSize);
    // Left out altogether when unset, rather than written as an empty member.
    if (info.orientation) {
        infoObject.Set(N::orientationJsonKey, *info.orientation);
    }
    JsonObject pieceObject;
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Numbering starts at 1: pieces[0] goes under "1", and three pieces end at "3". An empty
        // list gives an empty object.
        pieceObject.Set(std::to_string(i + 1), pieces[i]);
    }
    JsonObject top;
    top.Set(L::levelInfoKey, std::move(infoObject));
    top.Set(L::levelPiecesKey, std::move(pieceObject));
    return JsonCodec::Serialize(JsonValue(std::move(top)));
}

}  // namespace blockbox
