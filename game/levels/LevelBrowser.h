#pragma once
// The paged grid of level tiles on the browser screen: every slot from 1 to the last slot
// is one place in pages of six, one page shown at a time as six sprite tiles in front of an
// orthographic camera (two columns of three rows in portrait, three of two in landscape).
// A tile is named by the slot it shows; page turns rename the tiles and let the thumbnail
// loader fill them again. It also fits the screen's furniture to portrait or landscape.
//
// Sections: messages; start routine and screen fitting; tiles and grid; paging and
// teardown (LevelBrowser.cpp); thumbnails, dressing and strip (LevelBrowserThumbnails.cpp).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/SavedLevelsView.h"
#include "game/levels/LevelPaging.h"

namespace blockbox {

class LevelBrowser : public engine::Behaviour, public SavedLevelsView {
public:
    static constexpr const char* loadThumbnailsName = "LoadThumbnails";
    // Collider of a tile and of its badge.
    static constexpr float tileBoxWidth = 2.89f;
    static constexpr float tileBoxHeight = 2.98f;
    static constexpr float badgeBoxSize = 1.8f;
    // A thumbnail fills this share of its tile in each direction.
    static constexpr float thumbnailFill = 0.86f;

    void Awake() override;
    void Start() override;
    void Update() override;

    virtual engine::Coroutine StartRoutine();
    virtual void PrepareScreen();
    virtual void LayoutGrid();
    virtual void LayoutStrip();
    virtual void DecorateTiles();
    virtual engine::Coroutine LoadFixedPicture();
    virtual void RestoreTileColliders();
    virtual engine::Coroutine LoadThumbnails();
    void Clear() override;
    virtual void CreateTiles();
    void TurnPage(int direction);
    void RequestRebuild() override { rebuildRequested = true; }
    // Starts the loader by name on this browser, stopping a running one first.
    void RestartThumbnails();

    // The view's half extents in world units.
    static engine::Vector2 HalfView();
    // A tile's own sprite for its slot and used flag (its dressing).
    static engine::Ref<engine::Sprite> TileSprite(int slot, bool used);
    // The picture file of `slot`, with the primary or the alternate extension.
    static std::string ThumbnailPath(int slot, bool alternate);

    // ---- fields ----
    std::vector<engine::Ref<engine::GameObject>> tiles, tileShadows, tileThumbnails, tileBadges;
    float stripScales[3] = {};
    float stripPositions[4] = {};
    engine::Ref<engine::GameObject> blocker;
    engine::Ref<engine::GameObject> tilePage;
    bool needsScreenPrep = true;
    bool rebuildRequested = false;
    bool laidOut = false;
    engine::Ref<engine::GameObject> modeBButton, modeAButton, shareButton;
    engine::Ref<engine::GameObject> scratchButton;
    float tileScale = 1.0f;
    // Refreshed after every dressing (the scene links it).
    std::function<void()> followUp;
    engine::Ref<engine::RectTransform> headerPanel;
    engine::Ref<engine::RectTransform> centreMarker;
    engine::Ref<engine::RectTransform> prevArrow, nextArrow, insetElementA, insetElementB;
    int pageCount = 0;
    bool busy = false;
    engine::Ref<engine::Label> pageLabel;
    int pageStart = 1;
    int pageEnd = 6;
    int totalSlots = 0;
    bool stopRequested = false;
    engine::Ref<engine::Sprite> placeholderSprite;
    int pageSize = LevelPaging::pageSize;
    bool portrait = false;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Behaviour> blockingBehaviour;
    engine::Ref<engine::GameObject> hintArrows;
    float rowStartX = 0, nextX = 0, nextY = 0, stepX = 0, stepY = 0;
    int loaderTile = 0;
    int loaderChild = 0;
    engine::Ref<engine::Sprite> loaderSprite;
    bool ringFull = false;
    bool stampShown = false;
    engine::Ref<engine::GameObject> emptyStampPanel;
    // The thumbnail loader is running (the scene shows its spinner meanwhile).
    bool loading = false;

private:
    engine::Ref<engine::GameObject> BuildTile(int slot);
    void RefreshArrowsAndLabel();
    void TearDown();
    void FitFurniture();
    void FitThumbnail(engine::GameObject& tile, engine::GameObject& holder,
                      const engine::Ref<engine::Sprite>& sprite);
    bool SizeTiles(float halfWidth, float halfHeight);
};

}  // namespace blockbox
