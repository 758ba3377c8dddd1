// The level browser: paging over 0 to 48 levels, the grid in portrait and landscape, the
// tiles' dressing, the thumbnail loader on short and missing pages, the scale search and
// the delete mode from the badge to the confirmation.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/time/Time.h"
#include "game/foundation/TileColliders.h"
#include "game/levels/LevelPaging.h"
#include "game/levels/LevelSlotEraser.h"
#include "game/levels/LevelStore.h"
#include "game/levels/LevelTileWiggle.h"
#include "game/levels/TileScaleSearch.h"
#include "tests/game/levels/BrowserFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace browsertest;
using K = SettingsKeys;

// Preferences, thumbnail cache and sprites are global, so each test starts by clearing the first
// two and registering the sprites afresh. Left in the cache, a picture from an earlier test would
// make IsLoaded true without any file being read.
class LevelBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        PlayerPrefs::DeleteAll();
        LevelThumbnailCache::Clear();
        RegisterBrowserSprites();
    }
    void TearDown() override {
        Player::ResetWorld();
        LevelThumbnailCache::Clear();
    }

    // Writes a real PNG to the slot's primary path; passing true to ThumbnailPath would give the
    // alternate one. The picture is 8 by 6, and tests recognise it by its width of 8.
    static void WriteThumbnail(int slot, Color colour) {
        std::filesystem::path path = LevelBrowser::ThumbnailPath(slot, false);
        std::filesystem::create_directories(path.parent_path());
        Ref<Texture2D> picture = New<Texture2D>(8, 6, TextureFormat::RGB24, false);
        // 48 is 8 * 6, one colour for each pixel, and must change together with the size.
        picture->SetPixels(std::vector<Color>(48, colour));
        std::vector<std::uint8_t> png = picture->EncodeToPNG();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()),
                   static_cast<std::streamsize>(png.size()));
    }

    // Gives the test its own data folder, so thumbnail files do not carry over from one test to
    // another.
    testsupport::TempDataDir data_;
};

// ---- paging ----

struct PagingCase {
    std::string name;
    // Tiles are the levels up to six, and pages are the levels divided by six and rounded up: 14
    // levels give 6 tiles and 3 pages.
    int levels;
    int tiles;
    int pages;
    bool nextOnFirst;
    // Slots shown (active tiles) after turning forward `turns` times.
    int turns;
    std::vector<int> shownAfter;
    std::string labelAfter;
};

class PagingTest : public LevelBrowserTest, public ::testing::WithParamInterface<PagingCase> {};

TEST_P(PagingTest, PagesOfSixNeverReachPastTheLastSlot) {
    // The first checks look at the page as opened, where the previous arrow is hidden in every
    // case and the next arrow shows only if a second page exists.
    const PagingCase& c = GetParam();
    SaveLevels(c.levels);
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    EXPECT_EQ(static_cast<int>(screen.browser->tiles.size()), c.tiles);
    EXPECT_EQ(screen.browser->pageCount, c.pages);
    EXPECT_FALSE(screen.browser->prevArrow->gameObjectPtr()->activeSelf());
    EXPECT_EQ(screen.browser->nextArrow->gameObjectPtr()->activeSelf(), c.nextOnFirst);
    EXPECT_EQ(screen.browser->pageLabel->gameObjectPtr()->activeSelf(), c.levels > 0);
    // Turning past the last page is refused, so extra turns change nothing.
    for (int i = 0; i < c.turns + 2; ++i) {
        screen.browser->TurnPage(1);
    }
    for (int i = 0; i < 10; ++i) {
        Player::Step(1.0f / 60.0f);
    }
    // Hidden tiles are skipped. The same six objects serve every page under new names, so with 7
    // levels page 2 has one visible tile, named 7, and five hidden ones.
    std::vector<int> shown;
    for (Transform* child : screen.page->transformPtr()->children()) {
        if (child->gameObjectPtr()->activeSelf()) {
            shown.push_back(std::stoi(child->gameObjectPtr()->name));
        }
    }
    EXPECT_EQ(shown, c.shownAfter);
    // With no levels the label stays hidden, so its text does not matter.
    if (c.levels > 0) {
        EXPECT_EQ(screen.browser->pageLabel->text, c.labelAfter);
    }
    EXPECT_FALSE(screen.browser->nextArrow->gameObjectPtr()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PagingTest,
    ::testing::Values(PagingCase{"none", 0, 0, 0, false, 0, {}, ""},
                      PagingCase{"one", 1, 1, 1, false, 0, {1}, "1 / 1"},
                      PagingCase{"six", 6, 6, 1, false, 0, {1, 2, 3, 4, 5, 6}, "1 / 1"},
                      PagingCase{"seven", 7, 6, 2, true, 1, {7}, "2 / 2"},
                      PagingCase{"fourteen", 14, 6, 3, true, 2, {13, 14}, "3 / 3"},
                      PagingCase{
                          "full ring", 48, 6, 8, true, 7, {43, 44, 45, 46, 47, 48}, "8 / 8"}),
    testsupport::CaseName());

TEST_F(LevelBrowserTest, TurningBackFromPageTwoShowsAllSixAgain) {
    SaveLevels(7);
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    screen.browser->TurnPage(1);
    screen.browser->TurnPage(-1);
    // Names() also lists hidden tiles, so it proves the order and the renaming back to 1 to 6; the
    // loop after it proves that the five tiles hidden on page 2 are visible again.
    screen.browser->TurnPage(-1);  // before the first page: refused
    EXPECT_EQ(screen.Names(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    for (Transform* child : screen.page->transformPtr()->children()) {
        EXPECT_TRUE(child->gameObjectPtr()->activeSelf()) << child->gameObjectPtr()->name;
    }
    EXPECT_EQ(screen.browser->pageStart, 1);
    EXPECT_FALSE(screen.browser->prevArrow->gameObjectPtr()->activeSelf());
}

TEST(LevelPagingTest, PageArithmetic) {
    EXPECT_EQ(LevelPaging::PageCount(0), 0);
    EXPECT_EQ(LevelPaging::PageCount(14), 3);
    // Pages start at 1, 7, 13 and so on, so slot 4 belongs to the page starting at 1. The end for
    // slot 7 is 12 even when fewer levels exist, which is why missing slots have to be hidden
    // separately.
    EXPECT_EQ(LevelPaging::Normalise(4).start, 1);
    EXPECT_EQ(LevelPaging::Normalise(7).end, 12);
    // 0 and 7 lie just outside the first page's slots 1 to 6. Zero is not a slot, so a caller must
    // refuse such a turn before using the result.
    EXPECT_EQ(LevelPaging::TileSlot(6, 1, true), 0);
    EXPECT_EQ(LevelPaging::TileSlot(6, 1, false), 7);
}

TEST(LevelPagingTest, RingTargetWrapsToTheRingSize) {
    struct Case {
        // Slots count from 1, so a remainder of zero means the last slot: 56 modulo 48 is 8, while
        // 0 and 48 both give 48, and 49 starts again at 1.
        int counter, size, target;
    } cases[] = {{56, 48, 8}, {0, 48, 48}, {47, 48, 47}, {48, 48, 48}, {49, 48, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelStore::RingTarget(c.counter, c.size), c.target) << c.counter;
    }
}

// ---- grid ----

struct GridCase {
    // The rows are given as slot numbers, so the same checks serve both orientations.
    std::string name;
    int width, height;
    // Rows of slots from the top, left to right.
    std::vector<std::vector<int>> rows;
};

class GridTest : public LevelBrowserTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, TilesFormRowsFromTheTopLeft) {
    const GridCase& c = GetParam();
    SaveLevels(6);
    BrowserScreen screen = MakeBrowserScreen(c.width, c.height);
    screen.Open();
    // Every tile is compared with the first of its row for height and with its left neighbour for
    // x; each row's first tile must lie below that of the row above. No exact positions are fixed,
    // so spacing may change without breaking the test.
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
        for (std::size_t i = 0; i < c.rows[r].size(); ++i) {
            Vector3 at = screen.Tile(c.rows[r][i])->transformPtr()->position();
            Vector3 first = screen.Tile(c.rows[r][0])->transformPtr()->position();
            EXPECT_FLOAT_EQ(at.y, first.y) << "row " << r;
            if (i > 0) {
                EXPECT_GT(at.x, screen.Tile(c.rows[r][i - 1])->transformPtr()->position().x);
            }
        }
        if (r > 0) {
            EXPECT_LT(screen.Tile(c.rows[r][0])->transformPtr()->position().y,
                      screen.Tile(c.rows[r - 1][0])->transformPtr()->position().y);
        }
    }
    // The tiles stay inside the view.
    Vector2 half = LevelBrowser::HalfView();
    for (Transform* child : screen.page->transformPtr()->children()) {
        Bounds b = child->gameObjectPtr()->GetComponent<SpriteRenderer>()->bounds();
        EXPECT_LE(b.max().y, half.y);
        EXPECT_GE(b.min().x, -half.x);
        EXPECT_LE(b.max().x, half.x);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GridTest,
                         ::testing::Values(GridCase{"landscape", 1024, 768, {{1, 2, 3}, {4, 5, 6}}},
                                           GridCase{
                                               "portrait", 768, 1024, {{1, 2}, {3, 4}, {5, 6}}}),
                         testsupport::CaseName());

TEST(TileScaleSearchTest, AZeroSizeTileEndsTheSearch) {
    // Zero stays zero at any scale, so such a tile can never reach its share of the view. The
    // search has to give up with an empty result, and it must do so when only the height or only
    // the width is zero.
    for (bool portrait : {true, false}) {
        EXPECT_FALSE(TileScaleSearch::Grid(TileSize{0, 0}, 6.67f, 5, portrait));
        EXPECT_FALSE(TileScaleSearch::Grid(TileSize{2.89f, 0}, 6.67f, 5, portrait));
    }
    EXPECT_FALSE(TileScaleSearch::Strip(TileSize{0, 2.98f}, 6.67f, 5));
}

TEST(TileScaleSearchTest, TheFoundScaleFillsItsShareOfTheView) {
    const float hh = 5.0f;
    // The result is optional and may be read directly here because the size is not zero. 3.75 is
    // the half width of a 768 by 1024 view whose half height is 5.
    float portrait = *TileScaleSearch::Grid(TileSize{2.89f, 2.98f}, 3.75f, hh, true);
    float h = 2.98f * portrait;
    // Three rows and 0.04 of gaps must just pass 1.1 * 5 = 5.5, so the tile height is a little
    // over (5.5 - 0.04) / 3 = 1.82.
    EXPECT_GT(3 * h + 0.04f, 1.1f * hh);
    // The subtracted term comes to 0.01 * 5 = 0.05, the height gained in one step of the search.
    // One step earlier the rows still fitted, so the search stopped at the first scale that
    // passes.
    EXPECT_LE(3 * (h - 2.98f * 0.01f * hh / 2.98f) + 0.04f, 1.1f * hh + 1e-4f);
    // In landscape a tile must be at least 0.51 * 5 = 2.55 high, a scale of about 0.856. The strip
    // needs 0.765 * 5 = 3.825, about 1.284. The small allowance covers rounding in float sums.
    float landscape = *TileScaleSearch::Grid(TileSize{2.89f, 2.98f}, 6.67f, hh, false);
    EXPECT_GE(2.98f * landscape, 0.51f * hh - 1e-4f);
    float strip = *TileScaleSearch::Strip(TileSize{2.89f, 2.98f}, 6.67f, hh);
    EXPECT_GE(2.98f * strip, 0.765f * hh - 1e-4f);
}

TEST_F(LevelBrowserTest, AZeroSizeTileSpriteIsReportedAndTheGridStillLaysOut) {
    Resources::Register(N::emptyTileSprite, PlainSprite(1, 1, Color::white()));
    SaveLevels(3);
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    // One frame runs without asking for a rebuild; the test then calls CreateTiles and LayoutGrid
    // itself, so that it can take the sprites away between the two.
    Player::Step(1.0f / 60.0f);
    testsupport::LogCapture log;
    screen.browser->CreateTiles();
    for (const Ref<GameObject>& tile : screen.browser->tiles) {
        tile->GetComponent<SpriteRenderer>()->sprite = nullptr;  // no sprite: no size
    }
    screen.browser->LayoutGrid();
    // A failed scale search is logged but must still finish the layout.
    EXPECT_TRUE(screen.browser->laidOut);
    EXPECT_TRUE(log.Contains(LogType::Error, "no size"));
}

// ---- dressing ----

struct DressingCase {
    std::string name;
    int slot;
    bool used;
    std::string sprite;
    // Tells whether the tile itself takes touches once it is dressed.
    bool tileCollider;
};

class DressingTest : public LevelBrowserTest, public ::testing::WithParamInterface<DressingCase> {};

TEST_P(DressingTest, EachKindOfTileGetsItsFrame) {
    const DressingCase& c = GetParam();
    // SaveLevels marks all twelve slots as used, so the slot under test is set after it. Twelve
    // levels also give a second page for slots 9 and 12.
    SaveLevels(12);
    SetUsed(c.slot, c.used);
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    // Slots above 6 have no tile until the page is turned, and the frames then let the dressing
    // finish.
    if (c.slot > 6) {
        screen.browser->TurnPage(1);
        for (int i = 0; i < 10; ++i) {
            Player::Step(1.0f / 60.0f);
        }
    }
    Ref<GameObject> tile = screen.Tile(c.slot);
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->sprite, Resources::Load<Sprite>(c.sprite));
    EXPECT_EQ(tile->GetComponent<BoxCollider>()->enabled(), c.tileCollider);
    // An unused slot may or may not have a badge object. If it has one, its collider must be off,
    // so that there is nothing to delete by touch.
    if (!c.used && c.slot > N::lastBadgelessSlot) {
        auto badge = TileColliders::PartAtOrder(*tile, N::badgeOrder);
        if (badge) {
            EXPECT_FALSE(badge->gameObjectPtr()->GetComponent<BoxCollider>()->enabled());
        }
    }
}

// Starter and saved tiles lose their touches when unused. The stamp tile in slot 4 keeps both its
// frame and its touches either way, so its used flag makes no difference here.
INSTANTIATE_TEST_SUITE_P(
    Tiles, DressingTest,
    ::testing::Values(DressingCase{"starter used", 2, true, std::string(N::previewPrefix) + "2",
                                   true},
                      DressingCase{"starter unused", 3, false, N::emptyTileSprite, false},
                      DressingCase{"stamp unused", 4, false, N::stampTileSprite, true},
                      DressingCase{"stamp used", 4, true, N::stampTileSprite, true},
                      DressingCase{"saved used", 9, true, N::usedTileSprite, true},
                      DressingCase{"saved unused", 12, false, N::emptyTileSprite, false}),
    testsupport::CaseName());

TEST_F(LevelBrowserTest, TheStampTileSaysWhetherAScratchSaveExists) {
    SaveLevels(6);
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    Ref<Transform> label = screen.Tile(4)->transformPtr()->Find(N::stampLabelName);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->gameObjectPtr()->GetComponent<Label>()->text, N::noStampText);
    EXPECT_FALSE(screen.browser->stampShown);

    // With a time stored, dressing is run again by hand, as nothing else asks for it.
    PrefsStore::SetLong(N::scratchSavedTimeKey, 1700000000);
    screen.browser->DecorateTiles();
    Player::Step(1.0f / 60.0f);
    // The label is looked up again, because the second dressing may have replaced the object found
    // before.
    label = screen.Tile(4)->transformPtr()->Find(N::stampLabelName);
    ASSERT_TRUE(label);
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // prefix and leaves the time that follows open.
    EXPECT_EQ(label->gameObjectPtr()->GetComponent<Label>()->text.rfind(N::stampPrefix, 0), 0u);
    EXPECT_TRUE(screen.browser->stampShown);
    // Dressing twice must not pile up parts: a second label would raise the count to five.
    EXPECT_EQ(screen.Tile(4)->transformPtr()->childCount(), 4) << "one label, not two";
}

// ---- thumbnails ----

TEST_F(LevelBrowserTest, UpToEightSlotsNoFileIsReadAndTheButtonsStayArmed) {
    // Eight levels already make a second page, yet the loader has no file to read, so this covers
    // the path where it ends early. It must still leave the share button armed and record that the
    // browser was opened.
    SaveLevels(8);
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    EXPECT_TRUE(screen.share->armed);
    EXPECT_TRUE(PrefsStore::GetBool(K::browserOpenedKey));
    EXPECT_FALSE(LevelThumbnailCache::IsLoaded(9));
}

TEST_F(LevelBrowserTest, AShortPageReadsOnlyTheSlotsThatExist) {
    SaveLevels(10);
    // Slot 10 lies within the last slot but is unused, while 11 lies beyond it. The loader has to
    // treat the two differently.
    SetUsed(10, false);
    WriteThumbnail(9, Color::red());
    WriteThumbnail(11, Color::blue());  // a stray file past the last slot
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    // Capturing starts after the first page is open, so the warning count belongs to the page turn
    // alone.
    testsupport::LogCapture log;
    screen.browser->TurnPage(1);
    for (int i = 0; i < 10; ++i) {
        Player::Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(LevelThumbnailCache::IsLoaded(9));
    // The width of 8 shows that the picture came from the written file.
    EXPECT_EQ(LevelThumbnailCache::Get(9)->width(), 8) << "slot 9's file";
    // An unused slot has no file, yet it is entered in the cache as loaded without a warning.
    EXPECT_TRUE(LevelThumbnailCache::IsLoaded(10)) << "slot 10 unused: an empty picture";
    EXPECT_FALSE(LevelThumbnailCache::IsLoaded(11)) << "slot 11 is past the last slot";
    EXPECT_EQ(log.Count(LogType::Warning), 0);
    EXPECT_TRUE(screen.Tile(9)->activeSelf());
    EXPECT_FALSE(screen.Tile(11)->activeSelf());
    EXPECT_FALSE(screen.Tile(12)->activeSelf());
    // The thumbnail part is found by its drawing order. Its sprite must use the cached texture
    // itself and not a copy of it.
    auto holder = TileColliders::PartAtOrder(*screen.Tile(9), N::thumbnailOrder);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->sprite->texture(), LevelThumbnailCache::Get(9));
}

TEST_F(LevelBrowserTest, AMissingPrimaryFileFallsBackToTheAlternate) {
    SaveLevels(9);
    // Only the alternate file is written, so the primary path leads nowhere. The picture is 5
    // wide, unlike the 8 of WriteThumbnail, and its size survives JPEG compression where exact
    // colours might not.
    std::filesystem::path alternate = LevelBrowser::ThumbnailPath(9, true);
    std::filesystem::create_directories(alternate.parent_path());
    Ref<Texture2D> picture = New<Texture2D>(5, 4, TextureFormat::RGB24, false);
    std::vector<std::uint8_t> jpeg = picture->EncodeToJPG();
    std::ofstream(alternate, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()),
               static_cast<std::streamsize>(jpeg.size()));
    BrowserScreen screen = MakeBrowserScreen(1024, 768);
    screen.Open();
    screen.browser->TurnPage(1);
    for (int i = 0; i < 10; ++i) {
        Player::Step(1.0f / 60.0f);
    }
    ASSERT_TRUE(LevelThumbnailCache::IsLoaded(9));
    EXPECT_EQ(LevelThumbnailCache::Get(9)->width(), 5);
}

// ---- delete mode ----

class DeleteModeTest : public LevelBrowserTest {
protected:
    void SetUp() override {
        // The base setup runs first because it deletes all preferences, which would undo the
        // levels saved below.
        LevelBrowserTest::SetUp();
        SaveLevels(12);
        WriteThumbnail(12, Color::green());
        // A piece of the level's record, stored so that the confirm test can see it disappear.
        PlayerPrefs::SetInt(K::SlotKey(12, K::slotCountKey), 3);
        screen = MakeBrowserScreen(1024, 768);
        screen.Open();
        // Slot 12 is on the second page. Its tile and badge can only be fetched after the turn and
        // stay valid as long as no test turns the page again.
        screen.browser->TurnPage(1);
        Frames(10);
        tile = screen.Tile(12);
        badge = tile->transformPtr()
                    ->Find(N::badgeName)
                    ->gameObjectPtr()
                    ->GetComponent<LevelTileWiggle>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Player::Step(1.0f / 60.0f);
        }
    }
    bool Collider(const Ref<GameObject>& object) {
        return object->GetComponent<BoxCollider>()->enabled();
    }
    // Plays the pop-up's answer: Close is a coroutine, run here on the badge, and 60 frames give
    // it a full second to finish.
    void Answer(bool confirm) {
        screen.popup->gameObject()->AddComponent<Behaviour>();
        badge->StartCoroutine(screen.popup->Close(confirm));
        Frames(60);
    }

    BrowserScreen screen;
    Ref<GameObject> tile;
    Ref<LevelTileWiggle> badge;
};

TEST_F(DeleteModeTest, TheBadgeLocksTheScreenAndOpensThePopupForItsSlot) {
    ASSERT_TRUE(badge);
    EXPECT_TRUE(Collider(tile));
    // The press alone already disables the blocker's collider and disarms the share button; the
    // pop-up and the wiggle begin only on release. Tests must therefore send both calls in this
    // order.
    badge->OnMouseDown();
    EXPECT_FALSE(Collider(screen.blocker));
    EXPECT_FALSE(screen.share->armed);
    badge->OnMouseUp();
    EXPECT_TRUE(badge->wiggling);
    EXPECT_EQ(screen.popup->itemName, "12");
    // All six tiles of the page lose their touches, not just the one being deleted.
    for (int slot = 7; slot <= 12; ++slot) {
        EXPECT_FALSE(Collider(screen.Tile(slot))) << slot;
    }
    // 45 frames are 0.75 s, enough for the pop-up to grow to full size while the tile is turned
    // away from its resting angle.
    Frames(45);
    EXPECT_NEAR(screen.popup->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NE(tile->transformPtr()->eulerAngles().z, 0.0f) << "the tile rocks";
}

TEST_F(DeleteModeTest, CancellingKeepsTheLevelAndRestoresTheTile) {
    // Taken before the press, because the wiggle turns the tile afterwards.
    Quaternion before = tile->transformPtr()->rotation();
    badge->OnMouseDown();
    badge->OnMouseUp();
    Frames(45);
    Answer(false);
    EXPECT_FALSE(badge->wiggling);
    EXPECT_EQ(tile->transformPtr()->rotation(), before);
    // Cancelling has to leave both halves of the level, the saved flag and the picture file, and
    // then give back everything the press had locked.
    EXPECT_TRUE(TileColliders::SlotUsed(12));
    EXPECT_TRUE(std::filesystem::exists(LevelBrowser::ThumbnailPath(12, false)));
    EXPECT_TRUE(Collider(tile));
    EXPECT_TRUE(Collider(screen.blocker));
    EXPECT_TRUE(screen.modeA->armed);
}

TEST_F(DeleteModeTest, ConfirmingRemovesRecordFileAndPictureTogether) {
    // A precondition: the picture has been loaded, so the deletion runs against a filled cache.
    ASSERT_TRUE(LevelThumbnailCache::IsLoaded(12));
    badge->OnMouseDown();
    badge->OnMouseUp();
    Frames(45);
    Answer(true);
    EXPECT_FALSE(TileColliders::SlotUsed(12));
    EXPECT_FALSE(PlayerPrefs::HasKey(K::SlotKey(12, K::slotCountKey)));
    EXPECT_FALSE(std::filesystem::exists(LevelBrowser::ThumbnailPath(12, false)));
    // No preference change may be left waiting after the answer, so the removal has been written
    // out by then.
    EXPECT_EQ(PlayerPrefs::dirtyCount(), 0u) << "committed in one save";
    // The slot still exists within the last slot but is now unused, so its tile stays on the page
    // with the empty frame, without touches and with its badge hidden. Tile 11 shows that the
    // other tiles are released again.
    EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->sprite,
              Resources::Load<Sprite>(N::emptyTileSprite));
    EXPECT_FALSE(Collider(tile));
    EXPECT_FALSE(tile->transformPtr()->Find(N::badgeName)->gameObjectPtr()->activeSelf());
    EXPECT_TRUE(Collider(screen.Tile(11)));
}

TEST_F(DeleteModeTest, StarterSlotsCannotBeErased) {
    testsupport::LogCapture log;
    // The refusal is reported through the return value, and the used flag must be untouched
    // afterwards.
    EXPECT_FALSE(LevelSlotEraser::Erase(3));
    EXPECT_TRUE(TileColliders::SlotUsed(3));
}

}  // namespace
