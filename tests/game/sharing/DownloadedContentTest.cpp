// Downloaded content: the checks on counts, addresses and level texts; the gallery and the
// banner strip against the local web service; and a hostile service (slow, huge, malformed
// JSON, other schemes, huge pictures, bad counts, redirects elsewhere), one row each, that
// never hangs, never opens a level it should not and never shows a foreign picture.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelRecord.h"
#include "game/sharing/DownloadedLevel.h"
#include "game/sharing/OnlineGallery.h"
#include "game/sharing/PromoBannerStrip.h"
#include "game/sharing/ServiceAddress.h"
#include "service/ShareService.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using namespace engine;
using blockbox::DownloadedLevel;
using blockbox::LevelNames;
using blockbox::LevelRecord;
using blockbox::OnlineGallery;
using blockbox::PrefsStore;
using blockbox::PromoBannerStrip;
using blockbox::ServiceAddress;
using blockbox::SettingsKeys;
using shareservice::Fault;
using shareservice::ShareService;

// A file that cannot be opened gives an empty text, which then fails in the test that reads it.
std::string ReadAsset(const std::string& path) {
    std::ifstream in(testsupport::SourceDir() + "/assets/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The whole text must be a number, apart from a closing line end. "3.5" and "1e3" would pass a
// reader that stops at the first odd character, and 99999999999 is beyond a 32-bit int.
TEST(DownloadedLevelTest, CountsAreWholeNumbersOnly) {
    EXPECT_EQ(DownloadedLevel::ReadCount("8"), 8);
    EXPECT_EQ(DownloadedLevel::ReadCount("12\n"), 12);
    EXPECT_EQ(DownloadedLevel::ReadCount("0"), 0);
    for (const char* bad : {"3.5", "-1", "", "1e3", "seven", "99999999999"}) {
        EXPECT_FALSE(DownloadedLevel::ReadCount(bad)) << bad;
    }
}

// Comparing the start of the text is not enough: port 87650 begins with the digits of 8765, so the
// service's address must be followed by a slash. The bare address names no content and is refused
// as well.
TEST(DownloadedLevelTest, AddressesMustBeUnderTheService) {
    const std::string base = "http://127.0.0.1:8765";
    EXPECT_TRUE(DownloadedLevel::IsServiceAddress(base + "/pictures/a.jpg", base));
    for (const char* bad :
         {"file:///etc/passwd", "ftp://127.0.0.1/a.jpg", "http://127.0.0.1:87650/a.jpg",
          "http://example.invalid/a.jpg", "http://127.0.0.1:8765"}) {
        EXPECT_FALSE(DownloadedLevel::IsServiceAddress(bad, base)) << bad;
    }
}

TEST(DownloadedLevelTest, LevelTextsAreCheckedBeforeTheBoard) {
    testsupport::LogCapture log;
    EXPECT_TRUE(DownloadedLevel::Read(ReadAsset("Levels/Named/Castle.json")));
    // In order: a size given as text with a piece line cut short, a root that is not an object, a
    // 77 in field 6, and a position that is not a number. The last two lines have the full 18
    // fields, so a check on their number alone would let them through.
    const char* bad[] = {
        R"({"info":{"cameraSize":"big"},"pieces":{"1":"Block;1;2"}})",
        R"([1, 2, 3])",
        R"({"info":{"cameraSize":4,"controllerValue":20,"markerHeight":1},"pieces":{"1":"Block;0;0;0;0.5;0.5;77;0;0;0;0;0;0;0;0;0;0;0"}})",
        R"({"info":{"cameraSize":4,"controllerValue":20,"markerHeight":1},"pieces":{"1":"Block;nan;0;0;0.5;0.5;0;0;0;0;0;0;0;0;0;0;0;0"}})",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(DownloadedLevel::Read(text)) << text;
    }
}

TEST(GalleryPagingTest, PagesAndRecordNumbers) {
    // The division rounds up: 4 items need one page of six tiles, and 8 need two. No items means
    // no page at all.
    EXPECT_EQ(OnlineGallery::PageCountOf(0), 0);
    EXPECT_EQ(OnlineGallery::PageCountOf(4), 1);
    EXPECT_EQ(OnlineGallery::PageCountOf(8), 2);
    // 8 items, newest first: tiles 1 to 6 show records 8 down to 3.
    EXPECT_EQ(OnlineGallery::RecordNumberOf(1, 8, false), 8);
    EXPECT_EQ(OnlineGallery::RecordNumberOf(6, 8, false), 3);
    // With the flag set the order is not reversed, so tile 6 shows record 6 rather than 8 - 6 + 1
    // = 3.
    EXPECT_EQ(OnlineGallery::RecordNumberOf(6, 8, true), 6);
}

// Runs the gallery and the banner strip against a web service started inside the test, so requests
// travel over real connections and take real time.
class GalleryTest : public sharingtest::RenderedSharingTest {
protected:
    void SetUp() override {
        RenderedSharingTest::SetUp();
        NetSystem::Install();
        service = std::make_unique<ShareService>(testsupport::SourceDir() + "/assets");
        service->Start();
        // The address comes from the running service, and it has to be in the settings before the
        // first frame lets the gallery ask for anything.
        PlayerPrefs::SetString(LevelNames::serverAddressKey, service->BaseAddress());
        PrefsStore::SetBool(LevelNames::galleryOpenKey, true);
        auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->orthographic = true;
        camera->transform()->SetPosition(Vector3(0, 0, -10));
        auto white = Texture2D::whiteTexture();
        // Four pixels at four pixels per unit make a sprite one unit wide. It serves as tile,
        // placeholder and fallback, and its small width tells it apart from a downloaded picture.
        auto sprite = Sprite::Create(white, Rect(0, 0, 4, 4), Vector2(0.5f, 0.5f), 4.0f);
        gallery = GameObject::Create("Gallery")->AddComponent<OnlineGallery>();
        gallery->tileSprite = sprite;
        gallery->placeholderSprite = sprite;
        gallery->fallbackSprite = sprite;
        gallery->noServiceNotice = GameObject::Create("Notice");
        gallery->noServiceNotice->SetActive(false);
        strip = GameObject::Create("Banners")->AddComponent<PromoBannerStrip>();
    }
    void TearDown() override {
        // The timeout is static and the hostile rows shorten it. Restoring it here works even
        // after a failed assertion, so the next test does not inherit one second.
        ServiceAddress::requestTimeout = 15.0;
        service.reset();
        RenderedSharingTest::TearDown();
    }
    // Runs frames until the gallery's tiles and the banners are settled (or `seconds`).
    void Settle(double seconds = 20.0) {
        // Measured by the real clock, because the answers arrive in real time however fast the
        // frames run.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        int quiet = 0;
        // No request count equals -1, so the first pass never counts as quiet.
        int lastRequests = -1;
        while (std::chrono::steady_clock::now() < giveUp && quiet < 30) {
            Frame();
            // Gives the service's side time to answer. Thirty quiet passes in a row therefore span
            // at least 150 ms, enough for an answer to set off a follow-up request and reset the
            // count.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Quiet only with nothing in flight: a busy machine answers slowly.
            const bool idle =
                service->requestCount() == lastRequests && NetSystem::pendingCount() == 0;
            quiet = idle ? quiet + 1 : 0;
            lastRequests = service->requestCount();
        }
    }
    // Sums the flags, so each tile marked 1 adds one.
    int Loaded() const {
        int count = 0;
        for (int flag : gallery->loadedFlags) {
            count += flag;
        }
        return count;
    }

    std::unique_ptr<ShareService> service;
    Ref<OnlineGallery> gallery;
    Ref<PromoBannerStrip> strip;
};

TEST_F(GalleryTest, ShowsTheSharedLevelsAndOpensOneIntoTheGallerySlot) {
    Settle();
    ASSERT_EQ(gallery->itemCount, 3);
    ASSERT_EQ(gallery->tiles.size(), 3u);
    EXPECT_EQ(Loaded(), 3);
    // Newest first: tile 1 holds record 3, the space trip.
    EXPECT_EQ(gallery->titles[0], "Space trip");
    EXPECT_EQ(gallery->titles[2], "My first house");
    auto picture = gallery->images[0]->GetComponent<SpriteRenderer>()->sprite;
    ASSERT_TRUE(picture);
    // 256 pixels is the downloaded picture's width; the placeholder sprite would give 4.
    EXPECT_EQ(picture->texture()->width(), 256);
    EXPECT_EQ(strip->bannersShown, 2);
    ASSERT_TRUE(gallery->OpenTile(1));
    // Opening must do two things: point the current slot at the gallery's own slot and leave a
    // level with pieces in it.
    EXPECT_EQ(PlayerPrefs::GetInt(SettingsKeys::currentSlotKey), LevelRecord::GallerySlot);
    EXPECT_GT(LevelRecord::Read(LevelRecord::GallerySlot).count, 0);
}

TEST_F(GalleryTest, TilesKeepAGapOnEveryShapeOfScreen) {
    struct Shape {
        int width, height;
    };
    GameObject::Find("Camera")->tag = "MainCamera";  // the layout measures the screen by it
    for (const Shape& shape : {Shape{2048, 1536}, Shape{1280, 800}, Shape{800, 1280}}) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        Screen::SetSize(shape.width, shape.height);
        // Closing and then asking for a new start lays the tiles out again for the screen size
        // just set, using the same gallery.
        gallery->Close();
        gallery->startPending = true;
        Settle();
        ASSERT_EQ(gallery->tiles.size(), 3u);
        // Compares each tile with its right-hand neighbour: 0 with 1, then 1 with 2. The strict
        // comparison fails for tiles that merely touch.
        for (std::size_t k = 0; k + 1 < gallery->tiles.size(); ++k) {
            auto left = gallery->tiles[k]->GetComponent<SpriteRenderer>()->bounds();
            auto right = gallery->tiles[k + 1]->GetComponent<SpriteRenderer>()->bounds();
            EXPECT_LT(left.max().x, right.min().x) << "tiles " << k << " and " << k + 1;
        }
    }
}

TEST_F(GalleryTest, NoServiceShowsTheNoticeAndNoTiles) {
    // Replaces the working address from SetUp before any frame has run, so the running service
    // must see no request at all.
    PlayerPrefs::SetString(LevelNames::serverAddressKey, LevelNames::noServerValue);
    // With nothing to wait for, the loop ends after its quiet passes; three seconds is only the
    // upper limit.
    Settle(3.0);
    EXPECT_TRUE(gallery->noServiceNotice->activeSelf());
    EXPECT_TRUE(gallery->tiles.empty());
    EXPECT_EQ(service->requestCount(), 0);
}

// One way for the service to misbehave, with what may still appear on screen under it.
struct HostileDownload {
    std::string name;
    Fault fault;
    int expectedLoaded;   // tiles that end up loaded
    int expectedBanners;  // banners shown
};

// The fixture already derives from the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class HostileGalleryTest : public GalleryTest,
                           public ::testing::WithParamInterface<HostileDownload> {};

TEST_P(HostileGalleryTest, NeverHangsNorTakesWhatItShouldNot) {
    // Half the service's delay of 2 s, so each delayed answer arrives after its request has given
    // up.
    ServiceAddress::requestTimeout = 1.0;
    service->slowSeconds = 2.0;
    // Set before the first frame, so even the first request meets the fault.
    service->fault = GetParam().fault;
    auto started = std::chrono::steady_clock::now();
    Settle(25.0);
    // Settle also returns when its time runs out. Finishing under the same 25 s shows that the
    // requests really came to rest.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(25)) << "settled";
    for (size_t k = 0; k < gallery->tiles.size(); ++k) {
        if (gallery->loadedFlags[k] == 1 && GetParam().expectedLoaded == 0) {
            EXPECT_FALSE(gallery->OpenTile(static_cast<int>(k))) << "an unsafe level opened";
        }
    }
    // Holds for each row: whatever was downloaded, the gallery's slot has received no level.
    EXPECT_EQ(LevelRecord::Read(LevelRecord::GallerySlot).count, 0);
    // With malformed JSON the number of loaded tiles is left open; the empty slot above and the
    // banners below are still checked.
    if (GetParam().fault != Fault::MalformedJson) {
        EXPECT_EQ(Loaded(), GetParam().expectedLoaded);
    }
    // The malformed JSON and bad count rows expect both banners, so trouble in the gallery's data
    // must not take the strip down with it.
    EXPECT_EQ(strip->bannersShown, GetParam().expectedBanners);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileGalleryTest,
    ::testing::Values(HostileDownload{"slow", Fault::Slow, 0, 0},
                      HostileDownload{"huge", Fault::Huge, 0, 0},
                      HostileDownload{"malformed JSON", Fault::MalformedJson, 0, 2},
                      HostileDownload{"wrong scheme", Fault::WrongScheme, 0, 0},
                      HostileDownload{"huge picture", Fault::HugePicture, 0, 0},
                      HostileDownload{"bad count", Fault::BadCount, 0, 2},
                      HostileDownload{"redirect elsewhere", Fault::RedirectElsewhere, 0, 0}),
    testsupport::CaseName());

}  // namespace
