/*
 * Builds the tile row once, spaces it evenly around x = 0 and then moves the marker each frame in
 * step with the page. Update runs BuildStripTiles before LayoutStripTiles, since the layout
 * measures the built tiles. The layout leaves firstX, lastX and followFactor behind for
 * FollowPage.
 */
#include "game/levels/LevelTileStrip.h"

#include <algorithm>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/SpriteRenderer.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector3;
using N = BrowserNames;

namespace {

Ref<GameObject> StripPart(const std::string& name, const char* sprite, int order,
                          Transform* parent) {
    Ref<GameObject> part = GameObject::Create(name);
    auto renderer = part->AddComponent<SpriteRenderer>();
    renderer->sprite = engine::Resources::Load<engine::Sprite>(sprite);
    renderer->SetSortingLayerID(3);
    renderer->sortingOrder = order;
    part->transformPtr()->SetParent(Ref<Transform>(parent), true);
    return part;
}

}  // namespace

void LevelTileStrip::Start() {
    tilePage = GameObject::FindWithTag(N::tilePageTag);
}

void LevelTileStrip::Update() {
    if (needsBuild) {
        BuildStripTiles();
        LayoutStripTiles();
        needsBuild = false;
    }
    FollowPage();
}

void LevelTileStrip::BuildStripTiles() {
    stripCount = engine::PlayerPrefs::GetInt(N::stripTileCountKey);
    Transform* own = gameObjectPtr()->transformPtr();
    for (int i = 1; i <= stripCount; ++i) {
        Ref<GameObject> tile = StripPart(std::to_string(i), N::stripTileSprite, 1, own);
        tile->AddComponent<engine::BoxCollider>();
        stripTiles.push_back(tile);
    }
    marker = StripPart(N::stripMarkerName, N::stripMarkerSprite, 2, own);
}

void LevelTileStrip::LayoutStripTiles() {
    Transform* own = gameObjectPtr()->transformPtr();
    if (own->childCount() == 0) {
        return;
    }
    engine::Vector2 half = LevelBrowser::HalfView();
    // The same value serves as the tiles' scale and as the gap between them.
    float size = 0.12f * half.x;
    for (Transform* child : own->children()) {
        child->SetLocalScale(Vector3(size, size, 0));
        Vector3 at = child->position();
        child->SetPosition(Vector3(at.x, -0.92f * half.y, at.z));
    }
    Transform* first = own->children().front();
    // Measured after the loop above has scaled the children, as the bounds include the scale.
    auto firstRenderer = first->gameObjectPtr()->GetComponent<SpriteRenderer>();
    float w = firstRenderer ? firstRenderer->bounds().size().x : 0.0f;
    float h = firstRenderer ? firstRenderer->bounds().size().y : 0.0f;
    // The row is stripCount widths plus one gap fewer, and start is the middle of its first tile.
    // With 3 tiles, w 0.4 and size 0.6 the row is 2.4 wide, start is -1.0 and the tiles stand at
    // -1, 0 and 1.
    float start = w / 2 - ((stripCount - 1) * size + w * stripCount) / 2;
    int b = 0;
    for (Transform* child : own->children()) {
        // The marker is a child too and must not take a place in the row.
        if (child->gameObjectPtr()->name == N::stripMarkerName) {
            continue;
        }
        ++b;
        Vector3 at = child->position();
        float x = start + (size + w) * (b - 1);
        child->SetPosition(Vector3(x, at.y, at.z));
        if (b == 1) {
            firstX = x;
        }
        if (b == stripCount) {
            lastX = x;
        }
    }
    // Moving the page by one view width moves the marker by one tile step: with half.x 5 and a
    // step of 1.0 the factor is 0.1.
    followFactor = (size + w) / (2 * half.x);
    if (marker) {
        Vector3 at = marker->transformPtr()->position();
        marker->transformPtr()->SetPosition(Vector3(firstX, at.y, at.z));
    }
    if (Ref<GameObject> touch = GameObject::FindWithTag(N::stripTouchTag)) {
        Vector3 at = touch->transformPtr()->position();
        touch->transformPtr()->SetPosition(Vector3(at.x, first->position().y, at.z));
        if (auto box = touch->GetComponent<engine::BoxCollider>()) {
            box->SetSize(Vector3(2 * half.x, 1.2f * h, 0.2f));
        }
    }
}

void LevelTileStrip::FollowPage() {
    if (!marker || !tilePage) {
        return;
    }
    // A page sliding left moves the marker right: firstX -1, factor 0.1 and page x -10 give 0, the
    // second of three tiles.
    float x = firstX - followFactor * tilePage->transformPtr()->position().x;
    // Holds the marker within the row when the page is pulled past either end; min and max keep
    // the bounds ordered, as std::clamp requires.
    x = std::clamp(x, std::min(firstX, lastX), std::max(firstX, lastX));
    Vector3 at = marker->transformPtr()->position();
    marker->transformPtr()->SetPosition(Vector3(x, at.y, at.z));
}

}  // namespace blockbox
