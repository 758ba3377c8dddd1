// A recorded replay of five white blocks in a row: the exported video decodes as 900 x 600,
// 30 fps H.264 without sound, the blocks appear one by one, the app's own copy is gone and
// the notice shows. BLOCKBOX_TEST_FRAMES=<folder> keeps every sixth frame as a picture.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/kits/FixedIntervalClock.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Window.h"
#include "game/board/BoardNames.h"
#include "game/sharing/BuildReplay.h"
#include "game/sharing/ReplayRecorder.h"
#include "game/sharing/SharingNames.h"
#include "tests/engine/kits/VideoProbe.h"
#include "tests/game/sharing/SharingFixture.h"

namespace {

using namespace engine;
using blockbox::BoardNames;
using blockbox::BuildReplay;
using blockbox::ReplayRecorder;
using blockbox::SharingNames;

// Films a replay of five cubes in a row and decodes the exported file to see when each cube comes
// back. Game steps and the recorder's clock both run at 30 per second, so a reveal time turns
// directly into a frame number. The centre of each cube is projected to a video pixel beforehand,
// and the brightness there tells hidden from visible. Encoding and export run on other threads, so
// the tests wait for them before looking at any file. A second test destroys the recorder halfway
// and expects an empty folder.
constexpr int kPieces = 5;

// The Y plane of a decoded frame as a grey picture.
void SaveFrame(const AVFrame& frame, const std::filesystem::path& path) {
    auto texture = New<Texture2D>(frame.width, frame.height);
    std::vector<Color32> pixels(static_cast<size_t>(frame.width) * frame.height);
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // Rows are linesize bytes apart, which may be more than the width because decoders can
            // pad them.
            uint8_t v = frame.data[0][y * frame.linesize[0] + x];
            // Decoded rows run from the top and texture rows from the bottom, so in a picture 600
            // high row 0 goes to row 599.
            pixels[static_cast<size_t>(frame.height - 1 - y) * frame.width + x] = {v, v, v, 255};
        }
    }
    texture->SetPixels32(std::move(pixels));
    std::vector<uint8_t> png = texture->EncodeToPNG();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

class ReplayRecordingTest : public sharingtest::RenderedSharingTest {
protected:
    void SetUp() override {
        RenderedSharingTest::SetUp();
        setenv("BLOCKBOX_EXPORT_DIR", (data.path() / "Videos").string().c_str(), 1);
    }
    void TearDown() override {
        // The variable belongs to the whole process, so it is removed before other tests run.
        unsetenv("BLOCKBOX_EXPORT_DIR");
        RenderedSharingTest::TearDown();
    }
};

TEST_F(ReplayRecordingTest, TheVideoShowsThePiecesAppearingOneByOne) {
    auto cameraObject = GameObject::Create("Camera");
    cameraObject->transform()->SetPosition(Vector3(0, 0, -12));
    auto camera = cameraObject->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    // On black, the spot of a hidden cube reads dark and that of a lit one bright, which the
    // limits 30 and 60 below depend on.
    camera->backgroundColor = Color::black();
    camera->fieldOfView = 40.0f;
    GameObject::Create("Sun")->AddComponent<Light>()->intensity = 1.2f;
    GameObject::Create("Board")->tag = SharingNames::pivotTag;
    std::vector<std::pair<int, int>> centres;
    for (int i = 0; i < kPieces; ++i) {
        auto piece = GameObject::CreatePrimitive(PrimitiveType::Cube);
        piece->name = BoardNames::kind1Name;
        piece->tag = BoardNames::pieceTag;
        Vector3 at(-4.0f + 2.0f * i, 0, 0);
        piece->transform()->SetPosition(at);
        Vector3 viewport = camera->WorldToViewportPoint(at);
        // Viewport y grows upwards and picture rows downwards, hence 1 - y. The middle cube at x =
        // 0 lands at (0.5, 0.5), which is pixel (450, 300).
        centres.emplace_back(static_cast<int>(viewport.x * SharingNames::videoWidth),
                             static_cast<int>((1.0f - viewport.y) * SharingNames::videoHeight));
    }
    auto button = GameObject::Create("ReplayButton");
    button->tag = SharingNames::replayTag;
    auto replay = button->AddComponent<BuildReplay>();
    auto recorderObject = GameObject::Create(SharingNames::recorderObjectName);
    auto recorder = recorderObject->AddComponent<ReplayRecorder>();
    recorder->exportNotice = GameObject::Create("Notice");
    recorder->exportNotice->SetActive(false);
    // With this clock and steps of 1/30 s, one step is one video frame however slow the machine
    // is. The frame numbers below rest on that.
    recorder->clockOverride = std::make_unique<FixedIntervalClock>(30);
    Player::Step(1.0f / 30.0f);

    // Recording starts before the replay, so the film also holds the opening frames in which all
    // cubes are hidden.
    recorder->StartRecording();
    replay->Play();
    // The encoder and the export finish on their own threads; a busy machine may be slow.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!recorder->exportNotice->activeSelf() && std::chrono::steady_clock::now() < giveUp) {
        Player::Step(1.0f / 30.0f);
        // Nothing here stops the recording; the steps carry the replay to its end and the recorder
        // clears the flag. From then on only background work is left, so the loop waits for it
        // instead of racing through frames.
        if (!recorder->recording) {
            KitsSystem::WaitIdle(1.0);
        }
    }
    ASSERT_TRUE(recorder->exportNotice->activeSelf()) << "the export finished";
    EXPECT_FALSE(replay->replaying);
    EXPECT_TRUE(sharingtest::FilesUnder(data.path() / "Recordings").empty())
        << "the app's own copy is removed after the export";
    auto exported = sharingtest::FilesUnder(data.path() / "Videos");
    // Exactly one file must exist, because the probe below opens the first.
    ASSERT_EQ(exported.size(), 1u);

    // Null when the variable is unset, and then no pictures are written. The folder must already
    // exist, as an ofstream does not create one.
    const char* keep = std::getenv("BLOCKBOX_TEST_FRAMES");
    auto probe = kitstest::Probe(exported[0].string(), centres, [&](int index, const AVFrame& f) {
        if (keep && index % 6 == 0) {
            SaveFrame(f,
                      std::filesystem::path(keep) / ("replay_" + std::to_string(index) + ".png"));
        }
    });
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.codec, "h264");
    EXPECT_EQ(probe.width, 900);
    EXPECT_EQ(probe.height, 600);
    // Multiplying out compares the fractions without rounding, so 30/1 and 60/2 both count as 30
    // fps.
    EXPECT_EQ(probe.frameRate.num, 30 * probe.frameRate.den);
    EXPECT_EQ(probe.audioStreams, 0);
    // Piece i comes back 0.3 + 0.2 i s after the start: frame 9 + 6 i at 30 fps. The film
    // ends with the last reveal.
    int lastReveal = 9 + 6 * (kPieces - 1);
    // The last reveal is frame 9 + 6 x 4 = 33, so at least 32 frames are required. This has to be
    // an ASSERT: the loop reads up to frame 30 and would run past the end of a shorter film.
    ASSERT_GE(probe.frames, lastReveal - 1);
    EXPECT_LE(probe.frames, lastReveal + 4);
    for (int i = 0; i < kPieces; ++i) {
        int revealFrame = 9 + 6 * i;
        // Three frames either side leave room for small shifts. Cube 1 returns at frame 15, so it
        // must be dark at 12 and bright at 18, while cube 2, due at 21, is still dark at 18.
        EXPECT_LT(probe.luma[revealFrame - 3][i], 30) << "piece " << i << " is still hidden";
        // The last cube is left out because the film may end before frame 36; the check on the
        // final frame covers it.
        if (i + 1 < kPieces) {
            EXPECT_GT(probe.luma[revealFrame + 3][i], 60) << "piece " << i << " is back";
            EXPECT_LT(probe.luma[revealFrame + 3][i + 1], 30) << "one at a time";
        }
        EXPECT_GT(probe.luma.back()[i], 60) << "piece " << i << " is in the last frame";
    }
}

TEST_F(ReplayRecordingTest, ARecordingThatIsDroppedLeavesNoFile) {
    auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    auto recorderObject = GameObject::Create(SharingNames::recorderObjectName);
    auto recorder = recorderObject->AddComponent<ReplayRecorder>();
    recorder->clockOverride = std::make_unique<FixedIntervalClock>(30);
    Player::Step(1.0f / 30.0f);
    recorder->StartRecording();
    for (int frame = 0; frame < 10; ++frame) {
        Player::Step(1.0f / 30.0f);
    }
    // The recorder goes while it is still recording, after ten steps. One more step lets the
    // destruction take effect.
    Object::Destroy(recorderObject);
    Player::Step(1.0f / 30.0f);
    // The encoder's threads must finish before the folder is read, or a file still being dealt
    // with could be found or missed by chance.
    KitsSystem::WaitIdle(10.0);
    EXPECT_TRUE(sharingtest::FilesUnder(data.path() / "Recordings").empty());
}

}  // namespace
