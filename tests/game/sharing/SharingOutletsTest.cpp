// The small outlets: album screenshots (numbered, time-stamped, reported only once in the
// album, with a bounded wait), the support and share mails (read back with Python's email
// module) and the timed action button.
#include <openssl/sha.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/kits/ProcessLauncher.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/PhotoAlbumSaver.h"
#include "game/sharing/SharingNames.h"
#include "game/sharing/SupportMail.h"
#include "game/sharing/TimedActionButton.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using namespace engine;
using blockbox::BuildReplay;
using blockbox::PhotoAlbumSaver;
using blockbox::SharingNames;
using blockbox::SupportMail;
using blockbox::TimedActionButton;

// Drives the sharing outlets frame by frame and checks what they leave behind: picture files, a
// mail file read back by a Python script, and a message on the button's own object. The album
// tests run the saver's routines on a borrowed behaviour and mix simulated frames with waits for
// background work. The mail tests act on a SupportMail component and then use its lastDetail as
// the path of the written mail. The button tests tap the screen and count the follow-up calls.
// Each fixture builds its scene after the base fixture's SetUp.
class AlbumTest : public sharingtest::RenderedSharingTest {
protected:
    void SetUp() override {
        RenderedSharingTest::SetUp();
        // The environment belongs to the whole process, so TearDown takes the variable out again;
        // otherwise later tests would keep this test's folder.
        setenv("BLOCKBOX_PICTURES_DIR", (data.path() / "home" / "Pictures").string().c_str(), 1);
        auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color(0.2f, 0.6f, 1.0f, 1.0f);
        holder = GameObject::Create("Snapshot")->AddComponent<BuildReplay>();
        saved = 0;
        // The event is static and the handler captures this fixture, so it must be removed in
        // TearDown before the fixture dies.
        listener = PhotoAlbumSaver::screenshotSaved.Add([this] { ++saved; });
    }
    void TearDown() override {
        PhotoAlbumSaver::screenshotSaved.Remove(listener);
        unsetenv("BLOCKBOX_PICTURES_DIR");
        RenderedSharingTest::TearDown();
    }
    // The count of frames is rounded down, so a period shorter than one frame runs none.
    // Delivering after each frame lets the routine see finished work in the next one.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            Frame();
            KitsSystem::DeliverPending();
        }
    }
    Ref<BuildReplay> holder;  // any behaviour to run the routine on
    int saved = 0;
    std::uint64_t listener = 0;
};

TEST_F(AlbumTest, ScreenshotsAreNumberedFromOneAndLandInThePicturesFolder) {
    holder->StartCoroutine(PhotoAlbumSaver::SaveScreenshot("Tower", "Album", true));
    RunFor(1.5f);
    // Simulated seconds can pass faster than the file work, so the test first waits for that work
    // and then runs more frames in which the routine can notice the result.
    KitsSystem::WaitIdle(10.0);
    RunFor(1.0f);
    EXPECT_EQ(PhotoAlbumSaver::GetShotCounter(), 1);
    EXPECT_EQ(saved, 1);
    auto pictures = sharingtest::FilesUnder(data.path() / "home" / "Pictures");
    ASSERT_EQ(pictures.size(), 1u);
    // Tower_1_YYYY-MM-DD_hh-mm-ss.png
    std::string name = pictures[0].filename().string();
    // The time in the name changes with every run, so only the length is compared with a sample.
    // The ASSERT also guards the fixed character positions read below.
    ASSERT_EQ(name.size(), std::string("Tower_1_2026-12-19_10-30-00.png").size()) << name;
    EXPECT_EQ(name.substr(0, 8), "Tower_1_");
    EXPECT_EQ(name.substr(name.size() - 4), ".png");
    // "Tower_1_" fills positions 0 to 7 and the year 8 to 11, so dashes stand at 12 and 15, the
    // underscore at 18, and dashes again at 21 and 24.
    for (size_t i : {12u, 15u, 21u, 24u}) {
        EXPECT_EQ(name[i], '-') << name;
    }
    EXPECT_EQ(name[18], '_') << name;
    auto picture = Texture2D::LoadFromFile(pictures[0].string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), Screen::width());

    holder->StartCoroutine(PhotoAlbumSaver::SaveScreenshot("Tower", "Album", false));
    RunFor(1.5f);
    KitsSystem::WaitIdle(10.0);
    RunFor(1.0f);
    // The counter moves on for a shot without an event too, while the event count stays at one.
    EXPECT_EQ(PhotoAlbumSaver::GetShotCounter(), 2);
    EXPECT_EQ(saved, 1) << "the second asked for no event";
}

TEST_F(AlbumTest, AMissingPictureIsGivenUpWithoutSuccess) {
    int imageEvents = 0;
    // The handler writes to a local variable, so it has to be removed before this test returns.
    auto id = PhotoAlbumSaver::imageSaved.Add([&] { ++imageEvents; });
    holder->StartCoroutine(
        PhotoAlbumSaver::SaveExisting((data.path() / "none.png").string(), true));
    // All polls together last maxAlbumPolls times albumPollSeconds; the extra second leaves room
    // for the routine to give up.
    RunFor(SharingNames::maxAlbumPolls * SharingNames::albumPollSeconds + 1.0f);
    PhotoAlbumSaver::imageSaved.Remove(id);
    EXPECT_EQ(imageEvents, 0);
    EXPECT_TRUE(log.Contains(LogType::Warning, "did not reach the album"));
}

// What Python's email module reads of a mail file, one "key: value" line each.
std::string ReadWithPython(const std::filesystem::path& mail) {
    std::string script = testsupport::SourceDir() + "/tests/game/sharing/read_mail.py";
    // A failed launch is only recorded here; the output is still returned, so the caller's
    // searches then fail as well.
    LaunchResult result = ProcessLauncher::Run({"python3", script, mail.string()}, 30.0, true);
    EXPECT_TRUE(result.succeeded()) << result.error;
    return result.output;
}

std::string Sha256Of(const std::vector<uint8_t>& bytes) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(bytes.data(), bytes.size(), digest);
    // Two hex digits for each of the 32 digest bytes plus the terminator make 65 characters.
    char hex[2 * SHA256_DIGEST_LENGTH + 1];
    for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) {
        // Each call writes two digits and a terminator, which the next call overwrites; the last
        // terminator ends the string.
        std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
    }
    return hex;
}

class MailTest : public sharingtest::SharingTest {
protected:
    void SetUp() override {
        SharingTest::SetUp();
        mail = GameObject::Create("Mail")->AddComponent<SupportMail>();
        Frame();
    }
    // lastResult and lastDetail are read only after this, once pending work has ended and one more
    // frame has run.
    void WaitForAnswer() {
        KitsSystem::WaitIdle(10.0);
        Frame();
    }
    Ref<SupportMail> mail;
};

TEST_F(MailTest, TheShareMailCarriesItsPictureIntact) {
    std::vector<uint8_t> picture(5000);
    for (size_t i = 0; i < picture.size(); ++i) {
        // The step 7 is odd, so the pattern runs through all 256 byte values before it repeats,
        // line ends and zero among them: index 36 gives 255, index 37 gives 6. Any treatment as
        // text would change the digest.
        picture[i] = static_cast<uint8_t>(i * 7 + 3);
    }
    std::filesystem::path path = data.path() / "tower.png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is attached.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()),
               static_cast<std::streamsize>(picture.size()));
    mail->ShareByMail(path.string());
    WaitForAnswer();
    // The detail is used as a file path below, which makes sense only for a saved mail.
    ASSERT_EQ(mail->lastResult, MailResult::Saved) << mail->lastDetail;
    std::string read = ReadWithPython(mail->lastDetail);
    EXPECT_NE(read.find(std::string("subject: ") + SharingNames::shareSubject), std::string::npos)
        << read;
    EXPECT_NE(read.find(std::string("body: ") + SharingNames::shareBody), std::string::npos)
        << read;
    EXPECT_NE(read.find("attachment: tower.png image/png " + Sha256Of(picture)), std::string::npos)
        << read;
}

TEST_F(MailTest, TheSupportMailNamesTheProductDeviceAndSystem) {
    engine::MailComposer message = SupportMail::BuildSupportMessage();
    ASSERT_EQ(message.recipients.size(), 1u);
    EXPECT_EQ(message.recipients[0], SharingNames::supportAddress);
    EXPECT_EQ(message.subject, SharingNames::supportSubject);
    EXPECT_FALSE(message.isHtml);
    EXPECT_NE(message.body.find(Application::product().name), std::string::npos);
    EXPECT_NE(message.body.find(SystemInfo::deviceModel()), std::string::npos);
    EXPECT_NE(message.body.find(SystemInfo::operatingSystem()), std::string::npos);
    EXPECT_TRUE(message.attachment.path.empty());
}

TEST_F(MailTest, AnotherModeComposesNothingAndNoPathMeansNoAttachment) {
    mail->ComposeByMode("holiday");
    // Waiting although nothing is expected gives a wrongly composed mail the time to show up.
    WaitForAnswer();
    EXPECT_TRUE(mail->lastDetail.empty());
    EXPECT_TRUE(SupportMail::BuildShareMessage("").attachment.path.empty());
}

// Counts the follow-up message the timed button sends to its own object.
class FollowUp : public Behaviour {
public:
    void Awake() override {
        DefineMethod(SharingNames::actionTargetMethod, [this] { ++runs; });
    }
    int runs = 0;
};

class TimedButtonTest : public sharingtest::SharingTest {
protected:
    void SetUp() override {
        SharingTest::SetUp();
        auto replayObject = GameObject::Create("ReplayButton");
        replayObject->tag = SharingNames::replayTag;
        replay = replayObject->AddComponent<BuildReplay>();
        auto object = GameObject::Create("TimedButton");
        // The anchor is the middle of the screen and the inset reaches 50 pixels to each side, so
        // TapButton's point must lie within that square.
        object->transform()->SetPosition(Vector3(0.5f, 0.5f, 0));
        auto texture = object->AddComponent<GUITexture>();
        texture->texture = Texture2D::whiteTexture();
        texture->pixelInset = Rect(-50, -50, 100, 100);
        followUp = object->AddComponent<FollowUp>();
        button = object->AddComponent<TimedActionButton>();
        Frame();
    }
    void TapButton() {
        InputSimulator::Tap(Vector2(1024, 768));
        Frame(3);
    }
    Ref<BuildReplay> replay;
    Ref<FollowUp> followUp;
    Ref<TimedActionButton> button;
};

TEST_F(TimedButtonTest, ATapRunsTheFollowUpASecondLaterAndOnlyOnce) {
    TapButton();
    EXPECT_TRUE(button->pressed);
    // The first check comes after about 0.8 seconds and the next after about 1.1, on either side
    // of the one-second delay.
    Seconds(0.8f);
    EXPECT_EQ(followUp->runs, 0);
    Seconds(0.3f);
    EXPECT_EQ(followUp->runs, 1);
    TapButton();
    // This is longer than the delay, so a second follow-up would have been counted by now.
    Seconds(1.2f);
    EXPECT_EQ(followUp->runs, 1) << "pressed until ResetPress";
    button->ResetPress();
    EXPECT_FALSE(button->pressed);
}

TEST_F(TimedButtonTest, ATapWhileAReplayRunsDoesNothing) {
    replay->replaying = true;
    TapButton();
    EXPECT_FALSE(button->pressed);
    Seconds(1.2f);
    EXPECT_EQ(followUp->runs, 0);
}

}  // namespace
