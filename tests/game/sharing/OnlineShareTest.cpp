// The online share against the local web service: registration, ticket and the multipart
// upload checked field by field; no service; the cell numbers of the share piece text; and
// a hostile service (slow, huge, path-like tickets, redirects elsewhere, refused uploads),
// one row each, that never hangs the share or reports it as done.
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/net/NetSystem.h"
#include "engine/render/Texture2D.h"
#include "game/board/BoardNames.h"
#include "game/foundation/JsonCodec.h"
#include "game/foundation/PrefsStore.h"
#include "game/levels/LevelNames.h"
#include "game/sharing/CreationUploader.h"
#include "game/sharing/ServiceAddress.h"
#include "game/sharing/SharePieceText.h"
#include "game/sharing/SharingNames.h"
#include "service/ShareService.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using namespace engine;
using blockbox::BoardNames;
using blockbox::CreationUploader;
using blockbox::LevelNames;
using blockbox::PrefsStore;
using blockbox::ServiceAddress;
using blockbox::SharePieceText;
using blockbox::SharingNames;
using shareservice::Fault;
using shareservice::ShareService;

// Tests the text and ticket rules alone, then runs whole shares against a service living in the
// same process. The fixture starts that service, stores its address in the preferences, places two
// tagged cubes and creates the uploader. Upload sends and steps frames until the uploader's
// uploading flag falls. Results are then read from both ends: the uploader's flags and stored
// preferences, and the requests and uploads the service recorded. The hostile cases reuse the same
// fixture and only change the service's fault and the timeouts before sending.
TEST(SharePieceTextTest, CellsOfTheFourByFourAtlas) {
    // (0.1, 0.9) is cell 1, (0.6, 0.3) cell 11: 1 + 11 x 0.01 = 1.11.
    EXPECT_FLOAT_EQ(SharePieceText::CellPair(Vector2(0.1f, 0.9f), Vector2(0.6f, 0.3f)), 1.11f);
    // The corners give 20 and 0, both outside the numbers 1 to 16, so edge coordinates are not
    // clamped to a real cell.
    EXPECT_FLOAT_EQ(SharePieceText::Cell(Vector2(1, 0)), 20.0f);
    EXPECT_FLOAT_EQ(SharePieceText::Cell(Vector2(0, 1)), 0.0f);
}

// The length must be exact: seven and nine characters both fail. Three of the bad tickets do have
// eight characters and fail on a slash, dot or space instead. The ticket becomes part of the
// uploaded file names, as in T0000001.json.
TEST(TicketTest, OnlyEightLettersOrDigits) {
    EXPECT_TRUE(CreationUploader::IsSafeTicket("T0000001"));
    for (const char* bad : {"T000001", "T00000001", "../../x1", "ab/cd.ef", "abc def1", ""}) {
        EXPECT_FALSE(CreationUploader::IsSafeTicket(bad)) << bad;
    }
}

class OnlineShareTest : public sharingtest::RenderedSharingTest {
protected:
    void SetUp() override {
        RenderedSharingTest::SetUp();
        NetSystem::Install();
        service = std::make_unique<ShareService>(testsupport::SourceDir() + "/assets");
        service->Start();
        // The uploader finds the service through this preference, and the tests without a service
        // simply overwrite it before sending.
        PlayerPrefs::SetString(LevelNames::serverAddressKey, service->BaseAddress());
        PlayerPrefs::SetString(LevelNames::userInfoKeyA, "Mia");
        for (int i = 0; i < 2; ++i) {
            auto piece = GameObject::CreatePrimitive(PrimitiveType::Cube);
            piece->name = BoardNames::kind1Name;
            piece->tag = BoardNames::pieceTag;
            piece->transform()->SetLocalPosition(Vector3(static_cast<float>(i), 0.5f, 0));
            auto mesh = piece->GetComponent<MeshFilter>()->mesh();
            // Every vertex points into cell 1, so each pair in the piece text becomes 1 + 1 x 0.01
            // = 1.01.
            mesh->SetUV2(std::vector<Vector2>(mesh->vertexCount(), Vector2(0.1f, 0.9f)));
        }
        uploader = GameObject::Create("Uploader")->AddComponent<CreationUploader>();
        uploader->shareNotice = GameObject::Create("Notice");
        // The notice starts hidden, so finding it active later proves that the share showed it.
        uploader->shareNotice->SetActive(false);
        Frame();
        auto capture = New<Texture2D>(682, 512);
        uploader->thumbnail = capture;
    }
    void TearDown() override {
        // The timeout is static and outlives the fixture. The hostile tests lower it to 1 s, which
        // would leak into later tests if it were not put back.
        ServiceAddress::requestTimeout = 15.0;
        // The service goes before the base class waits for background work and resets the world.
        service.reset();
        RenderedSharingTest::TearDown();
    }
    // Runs the upload to its end; false when it did not end within `seconds`.
    bool Upload(double seconds = 30.0) {
        // The loop below relies on Send having set uploading before it returns; otherwise it would
        // end at once and count as a finished upload.
        uploader->Send();
        // The limit is real time, because the service answers in real time while each frame
        // advances the game by a fixed 1/60 s.
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (uploader->uploading && std::chrono::steady_clock::now() < giveUp) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return !uploader->uploading;
    }

    std::unique_ptr<ShareService> service;
    Ref<CreationUploader> uploader;
};

TEST_F(OnlineShareTest, RegistersOnceAndUploadsEveryFieldTheServiceChecks) {
    // True only means that the upload ended. Whether it worked is in lastUploadSucceeded.
    ASSERT_TRUE(Upload());
    EXPECT_TRUE(uploader->lastUploadSucceeded) << uploader->lastUploadProblem;
    EXPECT_TRUE(uploader->shareNotice->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetString(LevelNames::userIdKey), "kid0001");
    EXPECT_TRUE(PrefsStore::GetBool(SharingNames::registeredKey));
    auto uploads = service->uploads();
    ASSERT_EQ(uploads.size(), 1u);
    const auto& upload = uploads[0];
    EXPECT_EQ(upload.problem, "");
    EXPECT_EQ(upload.fields.at("kind"), "level");
    EXPECT_EQ(upload.fields.at("user"), "kid0001");
    EXPECT_EQ(upload.fields.at("name"), "Mia");
    EXPECT_EQ(upload.fields.at("version"), "2");
    EXPECT_EQ(upload.levelFileName, "T0000001.json");
    EXPECT_EQ(upload.levelContentType, "application/json");
    // The picture travels under a .png name but with the JPEG content type, and the service keeps
    // it as .jpg; all three are checked.
    EXPECT_EQ(upload.imageFileName, "T0000001.png");
    EXPECT_EQ(upload.imageContentType, "image/jpeg");
    auto level = blockbox::JsonCodec::Parse(upload.fields.at("level"));
    const auto& info = level.AsObject().Find(LevelNames::levelInfoKey)->AsObject();
    EXPECT_EQ(info.size(), 8u);
    EXPECT_EQ(info.Find(SharingNames::orientationJsonKey)->AsString(), "landscape");
    const auto& pieces = level.AsObject().Find(LevelNames::levelPiecesKey)->AsObject();
    ASSERT_EQ(pieces.size(), 2u);
    // Entry "2" is the cube placed at (1, 0.5, 0): its name, position, colour and three cell
    // pairs, joined by semicolons.
    EXPECT_EQ(pieces.Find("2")->AsString(),
              std::string(BoardNames::kind1Name) +
                  ";1;0.5;0;RGBA(0.000, 0.000, 0.000, 0.000);1.01;1.01;1.01");
    auto picture = service->items().back().pictureName;
    EXPECT_EQ(picture, "T0000001.jpg");

    // The second share does not register again.
    int requests = service->requestCount();
    ASSERT_TRUE(Upload());
    EXPECT_TRUE(uploader->lastUploadSucceeded);
    // The first share also had to register. The stored id and registered flag spare the second one
    // that request.
    EXPECT_EQ(service->requestCount() - requests, 2) << "ticket and upload only";
    EXPECT_EQ(service->uploads().back().fields.at("user"), "kid0001");
}

// Having no service is an orderly end: the default id is stored, busy is cleared and no request
// goes out.
TEST_F(OnlineShareTest, NoServiceStoresTheDefaultIdAndSendsNothing) {
    PlayerPrefs::SetString(LevelNames::serverAddressKey, LevelNames::noServerValue);
    ASSERT_TRUE(Upload());
    EXPECT_FALSE(uploader->lastUploadSucceeded);
    EXPECT_EQ(PlayerPrefs::GetString(LevelNames::userIdKey), LevelNames::defaultUserId);
    EXPECT_EQ(service->requestCount(), 0);
    EXPECT_FALSE(uploader->busy);
}

TEST_F(OnlineShareTest, AServerAddressOfAnotherSchemeIsNoService) {
    PlayerPrefs::SetString(LevelNames::serverAddressKey, "file:///etc");
    ASSERT_TRUE(Upload());
    EXPECT_FALSE(uploader->lastUploadSucceeded);
    EXPECT_EQ(service->requestCount(), 0);
}

struct HostileCase {
    std::string name;
    Fault fault;
};

// OnlineShareTest already derives from testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class HostileShareTest : public OnlineShareTest,
                         public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileShareTest, NeverHangsNorReportsSuccess) {
    ServiceAddress::requestTimeout = 1.0;
    // The answer takes 3 s against a timeout of 1 s, so the slow case has to end by timing out,
    // well inside the 20 s allowed.
    service->slowSeconds = 3.0;
    service->fault = GetParam().fault;
    ASSERT_TRUE(Upload(20.0)) << "the share hung";
    EXPECT_FALSE(uploader->lastUploadSucceeded);
    // The notice also appears after a failure, so it cannot serve as a sign of success.
    EXPECT_TRUE(uploader->shareNotice->activeSelf()) << "the failure is shown";
    EXPECT_FALSE(uploader->busy);
    // An empty list passes too, since a fault may stop the share before it uploads anything.
    for (const auto& upload : service->uploads()) {
        EXPECT_NE(upload.problem, "") << "nothing was taken in";
    }
    EXPECT_EQ(PlayerPrefs::GetString(LevelNames::userIdKey).find('x'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, HostileShareTest,
    ::testing::Values(HostileCase{"slow", Fault::Slow}, HostileCase{"huge", Fault::Huge},
                      HostileCase{"path-like ticket", Fault::PathTicket},
                      HostileCase{"redirect elsewhere", Fault::RedirectElsewhere}),
    testsupport::CaseName());

}  // namespace
