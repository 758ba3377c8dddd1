/*
 * Builds at most one page of tile objects and reuses them for every page by renaming them to other
 * slots. A rebuild request is served in Update, which creates the tiles and lays them out; the
 * layout then starts the thumbnail loader, and so does each page turn. pageStart, pageEnd and
 * totalSlots describe the page shown and drive the arrows and label. stopRequested decides whether
 * a layout ends in loading or in removing the tiles. The loader is stopped before tiles are
 * renamed or removed, so it does not run on against the old page.
 */
#include "game/levels/LevelBrowser.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/HintArrow.h"
#include "game/foundation/ModeButton.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/TileColliders.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelTile.h"
#include "game/levels/LevelTileWiggle.h"
#include "game/levels/ScratchButton.h"
#include "game/levels/TileScaleSearch.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using N = BrowserNames;

namespace {

// Gives null both for a null object and for one without a sprite renderer, so callers need a
// single test.
Ref<SpriteRenderer> SpriteOf(const Ref<GameObject>& object) {
    return object ? object->GetComponent<SpriteRenderer>() : nullptr;
}

void SetOffsets(const Ref<engine::RectTransform>& rect, Vector2 min, Vector2 max) {
    if (rect) {
        rect->SetOffsetMin(min);
        rect->SetOffsetMax(max);
    }
}

void SetActive(const Ref<engine::RectTransform>& rect, bool active) {
    if (rect) {
        rect->gameObjectPtr()->SetActive(active);
    }
}

}  // namespace

// ---- messages ----

void LevelBrowser::Awake() {
    // Registering the loader under a name lets the other methods stop and restart it without
    // keeping a handle. The call goes through the virtual LoadThumbnails, so an override is the
    // one that runs.
    DefineRoutine(loadThumbnailsName, [this] { return LoadThumbnails(); });
}

void LevelBrowser::Start() {
    pageCount = 0;
    pageStart = 1;
    pageEnd = pageSize;
    totalSlots = 0;
    pageSize = LevelPaging::pageSize;
    for (float& s : stripScales) {
        s = 0;
    }
    for (float& p : stripPositions) {
        p = 0;
    }
    scratchButton = GameObject::FindWithTag(N::scratchButtonTag);
    blocker = GameObject::FindWithTag(N::browserBlockerTag);
    tilePage = GameObject::FindWithTag(N::tilePageTag);
    modeBButton = GameObject::FindWithTag(N::modeBTag);
    modeAButton = GameObject::FindWithTag(N::modeATag);
    shareButton = GameObject::FindWithTag(N::shareButtonTag);
    popupPanel = GameObject::FindWithTag(N::popupTag);
    // Arriving here ends any pending editor load.
    if (BackKeyController::instance) {
        BackKeyController::instance->loading = false;
    }
    StartCoroutine(StartRoutine());
}

void LevelBrowser::Update() {
    // While the gallery is not open nothing is consumed: a pending rebuild request and the screen
    // preparation both wait for the first frame where this setting is true.
    if (!PrefsStore::GetBool(N::galleryOpenKey)) {
        return;
    }
    if (needsScreenPrep) {
        PrepareScreen();
        needsScreenPrep = false;
    }
    if (rebuildRequested) {
        rebuildRequested = false;
        // Clear leaves stopRequested set. It has to be reset before LayoutGrid, which would
        // otherwise remove the tiles just created.
        stopRequested = false;
        CreateTiles();
        LayoutGrid();
    }
}

// ---- start routine and screen fitting ----

Vector2 LevelBrowser::HalfView() {
    // Converts the top right pixel to world space, which equals the half extents only while the
    // camera is centred on the world origin. With orthographic size 5 and a 2:1 screen the result
    // is (10, 5). Without a camera it is (1, 1), so the divisions in LayoutGrid still have a
    // divisor other than zero.
    Ref<engine::Camera> camera = engine::Camera::main();
    if (!camera) {
        return Vector2(1, 1);
    }
    Vector3 corner =
        camera->ScreenToWorldPoint(Vector3(static_cast<float>(engine::Screen::width()),
                                           static_cast<float>(engine::Screen::height()), 0));
    return Vector2(corner.x, corner.y);
}

engine::Coroutine LevelBrowser::StartRoutine() {
    Vector2 half = HalfView();
    if (Ref<SpriteRenderer> cover = SpriteOf(blocker)) {
        Transform* own = blocker->transformPtr();
        // Bounds include the object's scale, so the cover is measured at scale 1. A sprite 4 units
        // wide in a view of half width 8 then gets the scale 2 * 8 / 4 = 4. A sprite without a
        // size keeps scale 1 and avoids a division by zero.
        own->SetLocalScale(Vector3(1, 1, 1));
        Vector3 s = cover->bounds().size();
        if (s.x > 0 && s.y > 0) {
            own->SetLocalScale(Vector3(2 * half.x / s.x, 2 * half.y / s.y, 1));
        }
        auto box = blocker->GetComponent<engine::BoxCollider>();
        for (const char* tag : {N::shareTargetTag, N::modeTargetTag}) {
            Ref<GameObject> target = GameObject::FindWithTag(tag);
            if (!target) {
                continue;
            }
            // The targets take over the blocker's scale and collider size, so this has to follow
            // the blocker's own fitting.
            target->transformPtr()->SetLocalScale(own->localScale());
            auto targetBox = target->GetComponent<engine::BoxCollider>();
            if (box && targetBox) {
                targetBox->SetSize(box->size());
            }
        }
    }
    // A square screen counts as landscape. FitFurniture and the grid layout read this flag, so it
    // is set before either is called here.
    portrait = engine::Screen::width() < engine::Screen::height();
    pageSize = LevelPaging::pageSize;
    FitFurniture();
    co_yield engine::WaitForSeconds(0.1f);
    // Tiles that Update built before or during the wait are laid out again with the orientation
    // found above; an empty page is left alone.
    if (tilePage && tilePage->transformPtr()->childCount() > 0) {
        LayoutGrid();
    }
    if (hintArrows) {
        for (Transform* child : hintArrows->transformPtr()->children()) {
            if (!child->gameObjectPtr()->activeSelf()) {
                continue;
            }
            if (auto arrow = child->gameObjectPtr()->GetComponent<HintArrow>()) {
                arrow->OnShown();
            }
        }
    }
}

void LevelBrowser::FitFurniture() {
    float width = static_cast<float>(engine::Screen::width());
    if (portrait) {
        // The offsets are zeroed first so that the height read next is the one given by the
        // anchors alone. A height of 200 then raises the lower edge by 110.
        SetOffsets(headerPanel, Vector2(0, 0), Vector2(0, 0));
        if (headerPanel) {
            headerPanel->SetOffsetMin(Vector2(0, 0.55f * headerPanel->rect().height));
        }
        for (const auto& rect : {prevArrow, nextArrow, insetElementA, insetElementB}) {
            if (rect) {
                // The height is read with the offsets the element has at this moment. For one that
                // starts with zero offsets and is 40 high, 10 is cut from the bottom and 10 from
                // the top, leaving 20.
                float h = rect->rect().height;
                SetOffsets(rect, Vector2(0, 0.25f * h), Vector2(0, -0.25f * h));
            }
        }
        if (popupPanel) {
            if (auto rect = popupPanel->GetComponent<engine::RectTransform>()) {
                // Measured with zero offsets, then widened by 0.35 of the width on each side and
                // cut by 0.15 of the height at top and bottom: 100 by 200 becomes 170 by 140.
                SetOffsets(rect, Vector2(0, 0), Vector2(0, 0));
                float w = rect->rect().width;
                float h = rect->rect().height;
                SetOffsets(rect, Vector2(-0.35f * w, 0.15f * h), Vector2(0.35f * w, -0.15f * h));
            }
        }
    } else {
        SetOffsets(headerPanel, Vector2(11.45f, 14.35f), Vector2(-11.45f, -14.35f));
        for (const auto& rect : {prevArrow, nextArrow, insetElementA, insetElementB}) {
            SetOffsets(rect, Vector2(0, 0), Vector2(0, 0));
        }
        if (popupPanel) {
            SetOffsets(popupPanel->GetComponent<engine::RectTransform>(), Vector2(0, 0),
                       Vector2(0, 0));
        }
    }
    if (centreMarker) {
        Vector3 position = centreMarker->gameObjectPtr()->transformPtr()->position();
        // Only x is replaced, as a share of the screen width in pixels: on a portrait screen 1000
        // wide the marker goes to 610.
        position.x = (portrait ? 0.61f : 0.5f) * width;
        centreMarker->gameObjectPtr()->transformPtr()->SetPosition(position);
    }
    if (scratchButton) {
        if (auto rect = scratchButton->GetComponent<engine::RectTransform>()) {
            rect->SetOffsetMax(Vector2(portrait ? 82.0f : 18.0f, -6.1f));
            rect->SetOffsetMin(Vector2(portrait ? 26.0f : 15.0f, 0.0f));
        }
    }
}

void LevelBrowser::PrepareScreen() {
    if (Ref<SpriteRenderer> cover = SpriteOf(blocker)) {
        cover->SetSortingLayerName(N::backgroundLayer);
    }
    // The button is unlocked only when the scratch slot holds something; otherwise its image and
    // blocked flag stay as they were.
    if (scratchButton && TileColliders::SlotUsed(N::scratchSlot)) {
        if (auto image = scratchButton->GetComponent<engine::Image>()) {
            image->SetEnabled(true);
        }
        if (auto button = scratchButton->GetComponent<ScratchButton>()) {
            button->blocked = false;
        }
    }
    // The height is raised to at least 1 to avoid dividing by zero. On a 1600 by 800 screen the
    // aspect is 2, so modeBButton is scaled 0.1 by 0.2.
    float aspect = static_cast<float>(engine::Screen::width()) /
                   static_cast<float>(std::max(1, engine::Screen::height()));
    if (modeBButton) {
        modeBButton->transformPtr()->SetLocalScale(Vector3(0.1f, 0.1f * aspect, 1));
    }
    for (const auto& button : {modeAButton, shareButton}) {
        if (button) {
            button->transformPtr()->SetLocalScale(Vector3(0.08f, 0.08f * aspect, 1));
        }
    }
}

// ---- tiles and grid ----

void LevelBrowser::CreateTiles() {
    // Appends to the page and to the four tile lists without emptying them; that is TearDown's
    // work. A negative stored slot count is treated as zero.
    totalSlots = std::max(0, engine::PlayerPrefs::GetInt(SettingsKeys::lastSlotKey));
    // One page of objects is enough because page turns rename them: 20 slots still give 6 tiles,
    // and 4 slots give 4.
    int n = std::min(totalSlots, pageSize);
    pageCount = LevelPaging::PageCount(totalSlots);
    if (pageCount != 0 && pageLabel) {
        pageLabel->text = N::pagesPrefix + std::to_string(pageCount);
        pageLabel->gameObjectPtr()->SetActive(true);
    }
    for (int l = 1; l <= n; ++l) {
        Ref<GameObject> tile = BuildTile(l);
        if (tilePage) {
            tile->transformPtr()->SetParent(tilePage->transform(), true);
        }
    }
    // A provisional value: LayoutGrid, called next by Update, replaces it with the end of the
    // normalised page.
    pageEnd = static_cast<int>(tiles.size());
}

Ref<GameObject> LevelBrowser::BuildTile(int slot) {
    Ref<engine::Material> thumbnailMaterial =
        engine::Resources::Load<engine::Material>(N::thumbnailMaterial);
    Ref<GameObject> tile = GameObject::Create(std::to_string(slot));
    auto frame = tile->AddComponent<SpriteRenderer>();
    frame->sprite = engine::Resources::Load<engine::Sprite>(N::emptyTileSprite);
    // SizeTiles later moves the frame to the front layer that the parts use. There its order 1
    // puts it in front of the shadow, which has order -2.
    frame->SetSortingLayerName(N::tileLayer);
    frame->sortingOrder = 1;
    tile->AddComponent<LevelTile>();
    auto box = tile->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3(tileBoxWidth, tileBoxHeight, 0.2f));
    // Colliders start disabled, so a new tile cannot be hit until something enables them, as
    // RestoreTileColliders does for used slots.
    box->SetEnabled(false);

    // Creates one child with its renderer switched off. A null sprite name leaves the sprite
    // unset, as for the thumbnail holder, which gets the placeholder below. The renderer is always
    // added, so SpriteOf can be used on the result without a null test.
    auto part = [&](const char* name, const char* sprite, int order, Vector3 at) {
        Ref<GameObject> child = GameObject::Create(name);
        auto renderer = child->AddComponent<SpriteRenderer>();
        if (sprite) {
            renderer->sprite = engine::Resources::Load<engine::Sprite>(sprite);
        }
        renderer->SetSortingLayerName(N::frontLayer);
        renderer->sortingOrder = order;
        renderer->SetEnabled(false);
        child->transformPtr()->SetParent(tile->transform(), false);
        child->transformPtr()->SetLocalPosition(at);
        return child;
    };
    Ref<GameObject> shadow = part(N::shadowName, N::shadowSprite, -2, Vector3(0.2f, -0.2f, 0));
    SpriteOf(shadow)->color = engine::Color(0.404f, 0.404f, 0.404f, 1);
    Ref<GameObject> holder =
        part(N::thumbnailName, nullptr, N::thumbnailOrder, Vector3(0.03f, 0.01f, 0));
    SpriteOf(holder)->sprite = placeholderSprite;
    if (thumbnailMaterial) {
        SpriteOf(holder)->SetSharedMaterial(thumbnailMaterial);
    }
    Ref<GameObject> badge =
        part(N::badgeName, N::badgeSprite, N::badgeOrder, Vector3(1.3f, 1.3f, -0.01f));
    badge->AddComponent<LevelTileWiggle>();
    auto badgeBox = badge->AddComponent<engine::BoxCollider>();
    badgeBox->SetSize(Vector3(badgeBoxSize, badgeBoxSize, 0.2f));
    badgeBox->SetCenter(Vector3(0, 0, -0.2f));
    badgeBox->SetEnabled(false);
    badge->transformPtr()->SetLocalScale(Vector3(0.5f, 0.5f, 1));
    holder->SetActive(false);
    badge->SetActive(false);

    // The four lists are filled together here and cleared together in TearDown, so one index
    // refers to the same tile in each of them.
    tiles.push_back(tile);
    tileShadows.push_back(shadow);
    tileThumbnails.push_back(holder);
    tileBadges.push_back(badge);
    return tile;
}

// The caller must have checked that tilePage exists and has at least one child, since front() is
// taken without a test. The first tile is measured for all of them, and false means it has no
// renderer to measure.
bool LevelBrowser::SizeTiles(float halfWidth, float halfHeight) {
    Transform* page = tilePage->transformPtr();
    GameObject& first = *page->children().front()->gameObjectPtr();
    Ref<SpriteRenderer> firstRenderer = first.GetComponent<SpriteRenderer>();
    if (!firstRenderer) {
        return false;
    }
    // Bounds include the current scale, so a second layout would start from an already scaled size
    // without this reset.
    first.transformPtr()->SetLocalScale(Vector3(1, 1, 1));
    Vector3 unit = firstRenderer->bounds().size();
    std::optional<float> scale =
        TileScaleSearch::Grid(TileSize{unit.x, unit.y}, halfWidth, halfHeight, portrait);
    if (!scale) {
        engine::Debug::LogError(
            "LevelBrowser: the tile sprite has no size; the tiles keep scale 1");
        scale = 1.0f;
    }
    tileScale = *scale;
    for (Transform* child : page->children()) {
        if (auto renderer = child->gameObjectPtr()->GetComponent<SpriteRenderer>()) {
            renderer->SetSortingLayerName(N::frontLayer);
        }
        Vector3 s = child->localScale();
        child->SetLocalScale(Vector3(tileScale, tileScale, s.z));
    }
    return true;
}

void LevelBrowser::LayoutGrid() {
    // A stopped routine cannot clear its own flag, so loading is reset here by hand.
    StopCoroutine(loadThumbnailsName);
    loading = false;
    Vector2 half = HalfView();
    PageSpan page = LevelPaging::Normalise(pageStart);
    pageStart = page.start;
    pageEnd = page.end;
    if (tilePage) {
        Transform* pageTransform = tilePage->transformPtr();
        int i = 0;
        // Names are assigned before positions because the row breaks further down are worked out
        // from each tile's slot number.
        for (Transform* child : pageTransform->children()) {
            child->gameObjectPtr()->name =
                std::to_string(LevelPaging::TileSlot(i++, pageStart, portrait));
        }
        if (pageTransform->childCount() > 0 && SizeTiles(half.x, half.y)) {
            auto firstRenderer =
                pageTransform->children().front()->gameObjectPtr()->GetComponent<SpriteRenderer>();
            // Read after SizeTiles, so this is the scaled size on which the portrait spacing
            // depends.
            Vector3 size = firstRenderer->bounds().size();
            // d and c are the tile's half width and full height as shares of the half view, plus a
            // small gap. With half.x 5 and a tile 4 wide, d is 0.45 and the columns stand at -2.25
            // and 2.25. With half.y 10 and a tile 5 high, c is 0.52 and the rows stand at 5.2,
            // -0.2 and -5.6.
            float d = size.x * 0.5f / half.x + 0.05f;
            float c = size.y / half.y + 0.02f;
            int columns = portrait ? 2 : 3;
            if (portrait) {
                rowStartX = -half.x * d;
                nextY = half.y * c;
                stepX = 2 * half.x * d;
                stepY = half.y * (c + 0.02f);
            } else {
                // Landscape positions depend on the view alone: half extents of 8 by 5 put the
                // columns at -4, 0 and 4 and the rows at 1.5 and -1.5.
                rowStartX = -0.5f * half.x;
                nextY = 0.3f * half.y;
                stepX = 0.5f * half.x;
                stepY = 0.6f * half.y;
            }
            nextX = rowStartX;
            for (Transform* child : pageTransform->children()) {
                Vector3 at = child->position();
                child->SetPosition(Vector3(nextX, nextY, at.z));
                nextX += stepX;
                int o = TileColliders::SlotOf(*child->gameObjectPtr());
                // Reduces the slot to its place on the page, counted from 1. With pageEnd 12 the
                // slots before the page number 6 * (11 / 6) = 6, so slot 9 is place 3; in
                // landscape that ends a row and the next tile starts a new one.
                int k = o - pageSize * ((pageEnd - 1) / pageSize);
                if (k % columns == 0) {
                    nextX = rowStartX;
                    nextY -= stepY;
                }
            }
        }
    }
    stripPositions[3] -= stripPositions[2];
    laidOut = true;
    RefreshArrowsAndLabel();
    // After Clear, a layout that still arrives ends in TearDown. That must follow the refresh
    // above, which may have shown the arrows again.
    if (!stopRequested) {
        RestartThumbnails();
        return;
    }
    TearDown();
}

// ---- paging and teardown ----

void LevelBrowser::TurnPage(int direction) {
    if (busy) {
        return;
    }
    // Past either end there is no page: the arrows are hidden there, but a stray call must
    // not rename tiles onto slots that do not exist.
    if (!LevelPaging::CanTurn(PageSpan{pageStart, pageEnd}, totalSlots, direction)) {
        return;
    }
    // Stopped before any renaming, so the loader cannot put a picture for the old slot on a tile
    // that already stands for another.
    StopCoroutine(loadThumbnailsName);
    busy = true;
    if (tilePage) {
        Transform* pageTransform = tilePage->transformPtr();
        std::vector<GameObject*> pageTiles;
        std::vector<int> slots;
        for (Transform* child : pageTransform->children()) {
            // The collider goes off while the tile changes its slot; RestoreTileColliders turns it
            // on again for used slots.
            TileColliders::SetTile(*child->gameObjectPtr(), false);
            pageTiles.push_back(child->gameObjectPtr());
            slots.push_back(TileColliders::SlotOf(*child->gameObjectPtr()));
        }
        if (direction != 0) {
            // The result is indexed in step with slots, so all old slots are collected first and
            // no tile is renamed before the whole new page is known.
            std::vector<PagedTile> turned = LevelPaging::Turn(slots, totalSlots, direction);
            for (std::size_t i = 0; i < pageTiles.size(); ++i) {
                GameObject& tile = *pageTiles[i];
                // The hidden portrait tiles (named 0) stay hidden.
                if (slots[i] == 0) {
                    continue;
                }
                tile.SetActive(turned[i].active);
                if (Ref<SpriteRenderer> holder =
                        TileColliders::PartAtOrder(tile, N::thumbnailOrder)) {
                    // The placeholder replaces the old slot's picture until the restarted loader
                    // reaches this tile.
                    FitThumbnail(tile, *holder->gameObjectPtr(), placeholderSprite);
                }
                tile.name = std::to_string(turned[i].slot);
            }
            // The span moves in the same direction as the names. It has to be updated before the
            // refresh below, which derives the arrows and the label from it.
            PageSpan next = LevelPaging::Turned(PageSpan{pageStart, pageEnd}, direction);
            pageStart = next.start;
            pageEnd = next.end;
        }
    }
    RefreshArrowsAndLabel();
    busy = false;
    RestartThumbnails();
}

void LevelBrowser::FitThumbnail(GameObject& tile, GameObject& holder,
                                const Ref<engine::Sprite>& sprite) {
    auto renderer = holder.GetComponent<SpriteRenderer>();
    auto frame = tile.GetComponent<SpriteRenderer>();
    if (!renderer || !frame) {
        return;
    }
    // The sprite is set and the holder's scale reset before measuring, since both affect the
    // bounds. A picture 6 wide on a tile 3 wide gets 3 * 0.86 / 6 = 0.43. Each axis is scaled
    // separately, so the picture's proportions follow the tile.
    renderer->sprite = sprite;
    Transform* t = holder.transformPtr();
    Vector3 s = t->localScale();
    t->SetLocalScale(Vector3(1, 1, s.z));
    Vector3 holderSize = renderer->bounds().size();
    Vector3 tileSize = frame->bounds().size();
    // An absent or empty sprite has no size to divide by; the holder then keeps scale 1 in x and
    // y.
    if (holderSize.x <= 0 || holderSize.y <= 0) {
        return;
    }
    t->SetLocalScale(Vector3(tileSize.x * thumbnailFill / holderSize.x,
                             tileSize.y * thumbnailFill / holderSize.y, s.z));
}

// Reads only the current span and slot count, so callers change those first. It sets the label's
// text but not its visibility, which CreateTiles turns on and TearDown turns off.
void LevelBrowser::RefreshArrowsAndLabel() {
    PageSpan page{pageStart, pageEnd};
    SetActive(prevArrow, LevelPaging::ShowsPrevious(page));
    SetActive(nextArrow, LevelPaging::ShowsNext(page, totalSlots));
    pageCount = LevelPaging::PageCount(totalSlots);
    if (pageLabel) {
        pageLabel->text = LevelPaging::Label(page, totalSlots);
    }
}

void LevelBrowser::RestartThumbnails() {
    StopCoroutine(loadThumbnailsName);
    StartCoroutine(loadThumbnailsName);
}

void LevelBrowser::Clear() {
    // Stays set until Update serves the next rebuild request. A request already pending is not
    // cancelled, so new tiles can still appear after a Clear.
    stopRequested = true;
    StopCoroutine(loadThumbnailsName);
    loading = false;
    laidOut = false;
    pageStart = 1;
    pageEnd = pageSize;
    TearDown();
}

void LevelBrowser::TearDown() {
    laidOut = false;
    if (tilePage) {
        Transform* page = tilePage->transformPtr();
        // Detached at once, so a rebuild in the same frame starts from an empty page.
        while (page->childCount() > 0) {
            // The reference keeps the tile reachable after it leaves its parent. Detaching also
            // lowers the child count, which is what ends the loop.
            Ref<GameObject> tile(page->children().back()->gameObjectPtr());
            tile->transformPtr()->SetParent(nullptr, true);
            tile->SetActive(false);
            engine::Destroy(tile);
        }
        Vector3 at = page->position();
        page->SetPosition(Vector3(0, at.y, at.z));
    }
    SetActive(prevArrow, false);
    SetActive(nextArrow, false);
    pageCount = 0;
    // Dropped along with the objects, so the lists do not keep destroyed tiles and a rebuild
    // starts again at index 0.
    tiles.clear();
    tileShadows.clear();
    tileThumbnails.clear();
    tileBadges.clear();
    if (pageLabel) {
        pageLabel->gameObjectPtr()->SetActive(false);
    }
    busy = false;
}

void LevelBrowser::RestoreTileColliders() {
    // While the blocking behaviour is enabled the colliders stay as they are; a missing or
    // disabled one does not hold them back.
    if (blockingBehaviour && blockingBehaviour->enabled()) {
        return;
    }
    if (!tilePage) {
        return;
    }
    for (Transform* child : tilePage->transformPtr()->children()) {
        GameObject& tile = *child->gameObjectPtr();
        // Tiles of unused slots are skipped, not switched off, so their colliders keep whatever
        // state they had.
        if (!TileColliders::SlotUsed(TileColliders::SlotOf(tile))) {
            continue;
        }
        TileColliders::SetBadges(tile, true);
        TileColliders::SetTile(tile, true);
    }
}

}  // namespace blockbox
