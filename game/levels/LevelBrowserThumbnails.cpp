// LevelBrowser, continued: the thumbnail loader, the tiles' dressing, the one-row strip
// layout and the fixed picture.
#include <ctime>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/BackKeyController.h"
#include "game/foundation/ImageUtil.h"
#include "game/foundation/ModeButton.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/TileColliders.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/LevelBrowser.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelThumbnailCache.h"
#include "game/levels/LevelThumbnails.h"
#include "game/levels/TileScaleSearch.h"

namespace blockbox {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Ref;
using engine::SpriteRenderer;
using engine::Texture2D;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;
using N = BrowserNames;

namespace {

// The stamp's words, in the frames' ink.
const engine::Color stampInk(0.22f, 0.24f, 0.42f, 1);

// The number is read from the settings at each call, so a save made while the loader waits between
// files already counts in its next test.
int LastSlot() {
    return PlayerPrefs::GetInt(SettingsKeys::lastSlotKey);
}

// Both ends count. While the last slot lies below N::firstFileSlot no slot passes, and neither
// pass of the loader then touches a thumbnail.
bool ShowsFile(int slot) {
    return slot >= N::firstFileSlot && slot <= LastSlot();
}

// A third of the screen each way by whole-number division, so 1080 pixels give 360. A side of 1 or
// 2 pixels would give 0, which std::max raises to 1.
Ref<Texture2D> ThumbnailTexture() {
    return engine::New<Texture2D>(std::max(1, engine::Screen::width() / 3),
                                  std::max(1, engine::Screen::height() / 3),
                                  engine::TextureFormat::RGB24, false);
}

// The first readable picture of the paths into `texture`; false when none decodes.
bool LoadFirst(Texture2D& texture, const std::string& first, const std::string& second) {
    for (const std::string& path : {first, second}) {
        std::vector<std::uint8_t> bytes = ImageUtil::ReadBytes(path);
        // An empty byte list goes on to the next path without a decoding attempt; the first path
        // that decodes wins, so the order of the arguments is the order of preference.
        if (!bytes.empty() && texture.LoadImage(bytes)) {
            return true;
        }
    }
    return false;
}

// LoadThumbnails disarms the three buttons before it reads files, and DecorateTiles arms them
// again at its end. A new early exit from the loader would leave them disarmed.
void ArmAll(const LevelBrowser& browser, bool armed) {
    ModeButton::Arm(browser.shareButton, armed);
    ModeButton::Arm(browser.modeAButton, armed);
    ModeButton::Arm(browser.modeBButton, armed);
}

std::string StampText() {
    std::int64_t t = PrefsStore::GetLong(N::scratchSavedTimeKey);
    // Zero means that no scratch save is recorded. It is caught before the conversion, which would
    // otherwise show the first moment of the epoch as a date.
    if (t == 0) {
        return N::noStampText;
    }
    std::time_t seconds = static_cast<std::time_t>(t);
    std::tm local{};
    // localtime_r fills the caller's own tm instead of the shared one behind localtime, and gives
    // the time in the device's zone.
    localtime_r(&seconds, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, N::stampDateFormat, &local);
    return std::string(N::stampPrefix) + text;
}

}  // namespace

// Slot 12 gives the data folder, "/Creations", the separator, "12" and an extension. The alternate
// flag changes only the extension, so both candidates for a slot sit side by side.
std::string LevelBrowser::ThumbnailPath(int slot, bool alternate) {
    return engine::Application::persistentDataPath() + LevelNames::creationsFolder +
           N::thumbnailFileSeparator + std::to_string(slot) +
           (alternate ? N::alternateThumbnailExtension : N::thumbnailExtension);
}

// The order of the tests matters: the stamp slot gets its own sprite whether used or not. A used
// slot from 1 to N::lastStarterSlot loads a preview of its own, named by its number, any other
// used slot shares one sprite, and what is left is empty.
Ref<engine::Sprite> LevelBrowser::TileSprite(int slot, bool used) {
    const char* name = N::emptyTileSprite;
    if (slot == N::stampSlot) {
        name = N::stampTileSprite;
    } else if (used && slot >= 1 && slot <= N::lastStarterSlot) {
        return engine::Resources::Load<engine::Sprite>(N::previewPrefix + std::to_string(slot));
    } else if (used) {
        name = N::usedTileSprite;
    }
    return engine::Resources::Load<engine::Sprite>(name);
}

// ---- the loader ----

engine::Coroutine LevelBrowser::LoadThumbnails() {
    // Stays true across every co_yield below and is cleared only after the second pass.
    loading = true;
    // The tiles are gathered before any file is read, because the page's child list may change
    // while the coroutine waits. Both passes therefore test each reference again before using it.
    std::vector<Ref<GameObject>> pageTiles;
    if (tilePage) {
        for (Transform* child : tilePage->transformPtr()->children()) {
            pageTiles.emplace_back(child->gameObjectPtr());
        }
    }
    if (LastSlot() > N::lastStarterSlot) {
        ArmAll(*this, false);
        loaderTile = 0;
        for (const Ref<GameObject>& tile : pageTiles) {
            ++loaderTile;
            if (!tile) {
                continue;
            }
            int n = TileColliders::SlotOf(*tile);
            // A slot already in the cache is not read again, so coming back to a page costs no
            // file reads and no waiting frames for it.
            if (!ShowsFile(n) || LevelThumbnailCache::IsLoaded(n)) {
                continue;
            }
            Ref<Texture2D> texture = ThumbnailTexture();
            if (TileColliders::SlotUsed(n)) {
                if (!LoadFirst(*texture, ThumbnailPath(n, false), ThumbnailPath(n, true))) {
                    // No picture file (a save without the saver's capture, or a broken
                    // file): the slot's stored thumbnail or the default one, never noise.
                    engine::Debug::LogWarning("LevelBrowser: no readable thumbnail file for slot " +
                                              std::to_string(n));
                    if (Ref<Texture2D> stored = LevelThumbnails::LoadOrDefault(n)) {
                        texture = stored;
                    }
                }
                LevelThumbnailCache::Set(texture, n);
                co_yield nullptr;  // one file a frame keeps page turns smooth
            } else {
                // An unused slot within the file range gets a texture with no picture loaded, so
                // that the second pass finds an entry for it. No file is read, so no frame is
                // given up.
                LevelThumbnailCache::Set(texture, n);
            }
        }
    }
    // The second pass has no co_yield: once the textures are cached, all tiles change within one
    // frame and no half-dressed page is drawn.
    for (const Ref<GameObject>& tile : pageTiles) {
        if (!tile) {
            continue;
        }
        int n = TileColliders::SlotOf(*tile);
        tile->SetActive(LevelPaging::ShowsSlot(n, totalSlots));
        Transform* t = tile->transformPtr();
        // A starter tile shows its picture through its own frame sprite, so its children from
        // index 1 on are hidden; child 0 is left as it is. The stamp tile is exempt because
        // DecorateTiles uses its children.
        if (n >= 0 && n <= N::lastStarterSlot && n != N::stampSlot) {
            for (int c = 1; c < t->childCount(); ++c) {
                t->children()[static_cast<std::size_t>(c)]->gameObjectPtr()->SetActive(false);
            }
        }
        if (!ShowsFile(n)) {
            continue;
        }
        Ref<Texture2D> texture = LevelThumbnailCache::Get(n);
        if (!texture) {
            continue;  // dropped between the passes (a delete): the tile keeps its frame
        }
        // The sprite covers the whole texture, whatever its size, with the pivot in the middle.
        // The size is read from the texture because a loaded file or stored thumbnail need not
        // match the size ThumbnailTexture chose.
        loaderSprite =
            engine::Sprite::Create(texture,
                                   engine::Rect(0, 0, static_cast<float>(texture->width()),
                                                static_cast<float>(texture->height())),
                                   Vector2(0.5f, 0.5f));
        for (Transform* child : t->children()) {
            child->gameObjectPtr()->SetActive(true);
        }
        // The picture's renderer is found by its sorting order, not by child index, so that order
        // must stay distinct among a tile's parts.
        if (Ref<SpriteRenderer> holder = TileColliders::PartAtOrder(*tile, N::thumbnailOrder)) {
            FitThumbnail(*tile, *holder->gameObjectPtr(), loaderSprite);
        }
    }
    PrefsStore::SetBool(SettingsKeys::browserOpenedKey, true);
    // Both flags are settled before DecorateTiles, since that ends by calling followUp, which then
    // sees a page that is laid out and no longer loading.
    laidOut = true;
    loading = false;
    DecorateTiles();
}

// ---- dressing ----

void LevelBrowser::DecorateTiles() {
    if (tilePage) {
        for (Transform* child : tilePage->transformPtr()->children()) {
            GameObject& tile = *child->gameObjectPtr();
            int n = TileColliders::SlotOf(tile);
            bool used = TileColliders::SlotUsed(n);
            // A label from an earlier pass is detached before it is destroyed, so it leaves the
            // child list at once. The child counts and indexes used below would otherwise depend
            // on when the destruction takes effect.
            if (Ref<Transform> label = child->Find(N::stampLabelName)) {
                label->SetParent(nullptr, true);
                engine::Destroy(label->gameObject());
            }
            auto frame = tile.GetComponent<SpriteRenderer>();
            if (frame) {
                frame->sprite = TileSprite(n, used);
            }
            Transform* t = tile.transformPtr();
            // Children 1 and 2 are both indexed here, hence at least three. Child 1 becomes the
            // holder of the fixed stamp picture and child 2 is hidden.
            if (n == N::stampSlot && t->childCount() >= 3) {
                GameObject& holder = *t->children()[1]->gameObjectPtr();
                t->children()[2]->gameObjectPtr()->SetActive(false);
                holder.SetActive(true);
                if (auto renderer = holder.GetComponent<SpriteRenderer>()) {
                    renderer->SetEnabled(true);
                    renderer->sprite = engine::Resources::Load<engine::Sprite>(N::stampPicture);
                }
                TileColliders::SetTile(tile, true);
                Ref<GameObject> labelObject = GameObject::Create(N::stampLabelName);
                labelObject->transformPtr()->SetParent(tile.transform(), false);
                auto labelRect = labelObject->AddComponent<engine::RectTransform>();
                labelRect->SetAnchoredPosition(Vector2(0.036f, 0.224f));
                labelRect->SetSizeDelta(Vector2(2.052f, 1.745f));
                auto label = labelObject->AddComponent<engine::Label>();
                label->color = stampInk;
                label->alignment = engine::TextAlignmentOptions::Center;
                label->fontStyle = engine::FontStyle::Bold;
                // Wrapping is off, so a long date is made to fit by its font size, between 1 and
                // 72, and not by breaking the line.
                label->enableAutoSizing = true;
                label->fontSizeMin = 1;
                label->fontSizeMax = 72;
                label->enableWordWrapping = false;
                label->overflowMode = engine::TextOverflowModes::Overflow;
                label->sortingOrder = 0;
                std::int64_t t0 = PrefsStore::GetLong(N::scratchSavedTimeKey);
                label->text = StampText();
                // Follows the same stored time that StampText reads: false while the label shows
                // the text for no save.
                stampShown = t0 != 0;
                // The label draws through a renderer of its own, on the tiles' front layer.
                label->UpdateWorldMesh();
                if (auto renderer = labelObject->GetComponent<engine::MeshRenderer>()) {
                    renderer->SetSortingLayerName(N::frontLayer);
                }
            }
            if (used) {
                // This enables renderers, not objects, so a child that was deactivated earlier
                // stays hidden even on a used tile.
                for (Transform* part : t->children()) {
                    if (auto renderer = part->gameObjectPtr()->GetComponent<SpriteRenderer>()) {
                        renderer->SetEnabled(true);
                    }
                }
            } else if (n != N::stampSlot) {
                TileColliders::SetBadges(tile, false);
                TileColliders::SetTile(tile, false);
                // An empty place has nothing to delete: its badge is not shown either.
                if (Ref<SpriteRenderer> badge = TileColliders::PartAtOrder(tile, N::badgeOrder)) {
                    badge->gameObjectPtr()->SetActive(false);
                }
            } else if (t->childCount() >= 2) {
                t->children()[1]->SetLocalScale(Vector3(1, 1, 1));
            }
        }
    }
    ArmAll(*this, true);
    // Called last, with the tiles dressed and the buttons armed, and kept afterwards, so it runs
    // again on every later pass.
    if (followUp) {
        followUp();
    }
}

// ---- the strip layout ----

void LevelBrowser::LayoutStrip() {
    int ringSize = PlayerPrefs::GetInt(SettingsKeys::ringSizeKey);
    int target =
        LevelStore::RingTarget(PlayerPrefs::GetInt(SettingsKeys::ringCounterKey), ringSize);
    int last = LastSlot();
    // The ring matters only when the last slot is exactly the ring size. One unused slot from
    // N::lastStarterSlot to the last, both included, makes it not full. Otherwise ringFull keeps
    // its earlier value, which is why the enlargement below tests atRing as well.
    bool atRing = ringSize > 0 && last == ringSize;
    if (atRing) {
        ringFull = true;
        for (int s = N::lastStarterSlot; s <= last; ++s) {
            if (!TileColliders::SlotUsed(s)) {
                ringFull = false;
                break;
            }
        }
    }
    if (!tilePage || tilePage->transformPtr()->childCount() == 0) {
        stripPositions[3] -= stripPositions[2];
        return;
    }
    Vector2 half = HalfView();
    float gap = 0.03f * half.x;
    int index = 0;
    for (Transform* child : tilePage->transformPtr()->children()) {
        GameObject& tile = *child->gameObjectPtr();
        auto renderer = tile.GetComponent<SpriteRenderer>();
        if (!renderer) {
            continue;
        }
        int n = TileColliders::SlotOf(tile);
        renderer->SetSortingLayerID(2);
        // The first tile with a renderer sets the scale for the whole strip. It is put at scale 1
        // before measuring, since bounds follow the current scale and a second layout would
        // otherwise measure an already scaled tile. Without a usable size the scale is 1.
        if (index++ == 0) {
            child->SetLocalScale(Vector3(1, 1, 1));
            Vector3 unit = renderer->bounds().size();
            std::optional<float> scale =
                TileScaleSearch::Strip(TileSize{unit.x, unit.y}, half.x, half.y);
            if (!scale) {
                engine::Debug::LogError("LevelBrowser: the tile sprite has no size for the strip");
            }
            tileScale = scale.value_or(1.0f);
        }
        // Measures by really scaling the tile, and leaves it at that scale; the final scale is
        // therefore set again after the sums.
        auto widthAt = [&](float s) {
            Vector3 keep = child->localScale();
            child->SetLocalScale(Vector3(s, s, keep.z));
            return renderer->bounds().size().x;
        };
        float s = tileScale;
        float x = 0;
        // Tile 1 is centred on 0, so the sum starts with half its width, adds a gap and a full
        // width for each tile passed, and ends with half of its own. The factors build up: 0.7 for
        // tile 2, then 0.7 times 0.49, or 0.343, from tile 3 on. With full width 2 and gap 0.1,
        // tile 2 lies at 1 + 0.1 + 0.7 = 1.8, tile 3 at 2.943 and tile 4 at 3.729.
        if (n >= 2) {
            x = widthAt(s) / 2;
            for (int k = 2; k <= n; ++k) {
                if (k <= 3) {
                    s *= std::pow(0.7f, static_cast<float>(k - 1));
                }
                x += gap + (k == n ? widthAt(s) / 2 : widthAt(s));
            }
        }
        if (n < 1) {
            x = 0;
        }
        Vector3 keep = child->localScale();
        child->SetLocalScale(Vector3(s, s, keep.z));
        Vector3 at = child->position();
        child->SetPosition(Vector3(x, 0.05f * half.y, at.z));
        if (n == 1) {
            stripScales[0] = s;
            stripPositions[0] = 0;
        } else if (n == 2 || n == 3) {
            stripScales[n - 1] = s;
            stripPositions[n - 1] = x;
        } else if (n == 4) {
            stripPositions[3] = x;
        }
        // The target tile of a full ring stands out by 0.1 of scale. This comes after stripScales
        // is filled, so the stored scales and the neighbours' places do not include it.
        if (atRing && ringFull && n == target) {
            Vector3 grown = child->localScale();
            child->SetLocalScale(Vector3(grown.x + 0.1f, grown.y + 0.1f, grown.z));
        }
    }
    // Turns tile 4's place into the step from tile 3 to tile 4. In the example above that is 3.729
    // - 2.943 = 0.786, one gap plus one small tile, the spacing all further tiles share.
    stripPositions[3] -= stripPositions[2];
}

// The names are appended to the data folder with no separator between, and the first that decodes
// wins. The BackKeyController is looked up only after the waiting frame, so one that appears or
// goes during it is handled.
engine::Coroutine LevelBrowser::LoadFixedPicture() {
    Ref<Texture2D> texture = ThumbnailTexture();
    std::string folder = engine::Application::persistentDataPath();
    LoadFirst(*texture, folder + N::fixedPictureName, folder + N::secondFixedPictureName);
    co_yield nullptr;
    if (Ref<BackKeyController> keeper = BackKeyController::instance) {
        keeper->SetThumbnail(texture, 1);
    }
}

}  // namespace blockbox
