/*
 * Records made-up pictures to MP4 files and decodes them again with Probe to check size, rate,
 * length, brightness and orientation. A test commits frames with times from a clock, calls
 * FinishWriting, waits for the operation it returns and only then reads the path or error, because
 * encoding runs on another thread. Other tests cover failures, disposal and delivery to a
 * coroutine. The clocks are tested alone at the end, without a recorder.
 */
#include "engine/kits/FixedIntervalClock.h"
#include "engine/kits/RealtimeClock.h"
#include "engine/kits/VideoRecorder.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/kits/KitsFixture.h"
#include "tests/engine/kits/VideoProbe.h"

using namespace engine;
using kitstest::KitsTest;

namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kSquare = 80;

// A white square on dark grey that moves right 8 pixels a frame.
class MovingSquare {
public:
    // The square is at most a third of the height, so small pictures have room for it: 80 pixels
    // at height 600, but 16 at height 48.
    MovingSquare(int width, int height)
        : width_(width),
          height_(height),
          size_(std::min(kSquare, height / 3)),
          pixels_(width * height * 4) {}
    // Repaints the whole background each time, which removes the previous square. The pointer
    // refers to this object's own buffer and its content changes with the next call.
    const uint8_t* Draw(int frame) {
        for (size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = pixels_[i + 1] = pixels_[i + 2] = 40;
            pixels_[i + 3] = 255;
        }
        int left = SquareLeft(frame);
        for (int y = top(); y < top() + size_; ++y) {
            for (int x = left; x < left + size_; ++x) {
                uint8_t* p = &pixels_[(y * width_ + x) * 4];
                p[0] = p[1] = p[2] = 250;
            }
        }
        return pixels_.data();
    }
    // The remainder keeps the square inside the picture. At width 900 it wraps at 816: frame 45
    // gives 2 + 360 = 362, and frame 102 is back at 2.
    int SquareLeft(int frame) const { return 2 + (frame * 8) % (width_ - size_ - 4); }
    int top() const { return height_ / 2 - size_ / 2; }
    int stride() const { return width_ * 4; }

private:
    int width_;
    int height_;
    int size_;
    std::vector<uint8_t> pixels_;
};

class VideoRecorderTest : public KitsTest {
protected:
    // Where recordings go when the constructor is given no folder.
    std::filesystem::path folder() const { return data.path() / "Recordings"; }
};

// Waits for a recording inside a coroutine. `path` stays empty until the coroutine resumes, so a
// test can tell whether the result has been delivered.
class RecordingWaiter : public Behaviour {
public:
    std::shared_ptr<RecordingOperation> operation;
    std::string path;
    Coroutine WaitFor(std::shared_ptr<RecordingOperation> op) {
        // Kept before the first suspension so that the test can reach the operation while the
        // coroutine waits.
        operation = op;
        co_yield op;
        path = op->path;
    }
};

}  // namespace

TEST_F(VideoRecorderTest, AThreeSecondRecordingDecodesAsH264AtItsSizeAndRate) {
    VideoRecorder recorder(kWidth, kHeight, 30, 4'000'000, 1.0f);
    FixedIntervalClock clock(30);
    MovingSquare square(kWidth, kHeight);
    for (int frame = 0; frame < 90; ++frame) {
        // Each timestampNs call moves this clock on by one frame, so it is called exactly once per
        // commit.
        ASSERT_TRUE(recorder.CommitFrame(square.Draw(frame), square.stride(), clock.timestampNs()));
    }
    EXPECT_EQ(recorder.framesCommitted(), 90);
    auto operation = recorder.FinishWriting();
    // Finishing twice must give the same operation, and frames that come later are refused with
    // false.
    EXPECT_EQ(recorder.FinishWriting(), operation);
    EXPECT_FALSE(recorder.CommitFrame(square.Draw(0), square.stride(), clock.timestampNs()));
    ASSERT_TRUE(operation->Wait());
    ASSERT_EQ(operation->error, "");
    EXPECT_EQ(std::filesystem::path(operation->path).parent_path(), folder());
    EXPECT_EQ(std::filesystem::path(operation->path).extension(), ".mp4");
    EXPECT_EQ(recorder.codecName(), "libx264");
    EXPECT_EQ(kitstest::FileNames(folder()).size(), 1u);  // no partial file left

    // Sample the square's centre at frames 0 and 45 and a point it never covers.
    int centreY = square.top() + kSquare / 2;
    // The centres are x 42 at frame 0 and x 402 at frame 45. The square covers 2 to 81 and then
    // 362 to 441, so each point is white in one of the two frames and grey in the other.
    int x0 = square.SquareLeft(0) + kSquare / 2;
    int x45 = square.SquareLeft(45) + kSquare / 2;
    auto probe = kitstest::Probe(operation->path, {{x0, centreY}, {x45, centreY}, {5, 5}});
    ASSERT_TRUE(probe.opened);
    EXPECT_EQ(probe.codec, "h264");
    EXPECT_EQ(probe.width, kWidth);
    EXPECT_EQ(probe.height, kHeight);
    // Compares without dividing, so 30/1 and 60/2 both pass.
    EXPECT_EQ(probe.frameRate.num, 30 * probe.frameRate.den);
    EXPECT_EQ(probe.videoStreams, 1);
    EXPECT_EQ(probe.audioStreams, 0);
    EXPECT_EQ(probe.frames, 90);
    EXPECT_EQ(probe.keyFrames, 3);  // one a second
    EXPECT_NEAR(probe.durationSeconds, 3.0, 0.05);
    ASSERT_EQ(probe.luma.size(), 90u);
    // The square is drawn at 250 and the background at 40. The limits of 200 and 80 leave room for
    // colour conversion and lossy compression.
    EXPECT_GT(probe.luma[0][0], 200);  // the square is at its start
    EXPECT_LT(probe.luma[0][1], 80);
    EXPECT_GT(probe.luma[45][1], 200);  // and has moved on
    EXPECT_LT(probe.luma[45][0], 80);
    EXPECT_LT(probe.luma[10][2], 80);
}

TEST_F(VideoRecorderTest, TheFileTakesAboutTheBitRateItWasGiven) {
    // Faint noise on grey: more detail than either rate can keep, yet within reach of the
    // encoder's coarsest steps, so it spends about what it is allowed.
    const int width = 320, height = 240, frames = 150;
    // Eight different pictures are used in turn, so neighbouring frames differ and the encoder
    // cannot simply repeat the last one.
    std::vector<std::vector<uint8_t>> noise;
    for (int i = 0; i < 8; ++i) {
        noise.push_back(kitstest::Pattern(static_cast<size_t>(width) * height * 4, i + 1));
        for (uint8_t& value : noise.back()) {
            // Keeps the low five bits, which gives values from 110 to 141.
            value = static_cast<uint8_t>(110 + (value & 31));
        }
    }
    for (int bitRate : {250'000, 2'000'000}) {
        VideoRecorder recorder(width, height, 30, bitRate, 1.0f);
        FixedIntervalClock clock(30);
        for (int frame = 0; frame < frames; ++frame) {
            ASSERT_TRUE(recorder.CommitFrame(noise[frame % noise.size()].data(), width * 4,
                                             clock.timestampNs()));
        }
        auto operation = recorder.FinishWriting();
        ASSERT_TRUE(operation->Wait());
        ASSERT_EQ(operation->error, "");
        // 150 frames at 30 a second last 5 seconds, so the lower rate should give 156,250 bytes
        // and the higher one 1,250,000.
        double expectedBytes = bitRate / 8.0 * frames / 30.0;
        double bytes = static_cast<double>(std::filesystem::file_size(operation->path));
        // The encoder's average overshoots a little over a few seconds, more at low rates.
        EXPECT_GT(bytes, 0.7 * expectedBytes) << bitRate;
        EXPECT_LT(bytes, 1.5 * expectedBytes) << bitRate;
        std::filesystem::remove(operation->path);
    }
}

TEST_F(VideoRecorderTest, FramesFasterThanTheRateShareSlotsAndAreSkipped) {
    VideoRecorder recorder(64, 48, 30, 0, 1.0f);
    // The clock runs at twice the recorder's rate, so two frames fall to each slot and 30 of the
    // 60 are kept.
    FixedIntervalClock clock(60);
    MovingSquare square(64, 48);
    int kept = 0;
    for (int frame = 0; frame < 60; ++frame) {
        // Stored once, because another call would return the next frame's time and the two
        // questions below would be about different frames.
        int64_t time = clock.timestampNs();
        // Asked before the commit, since a successful commit uses up the slot. The answer must
        // predict the commit's result, so callers can skip preparing a frame that would be
        // dropped.
        bool wanted = recorder.WantsFrame(time);
        bool committed = recorder.CommitFrame(square.Draw(0), square.stride(), time);
        EXPECT_EQ(wanted, committed) << frame;
        kept += committed;
    }
    EXPECT_EQ(kept, 30);
    auto operation = recorder.FinishWriting();
    ASSERT_TRUE(operation->Wait());
    auto probe = kitstest::Probe(operation->path);
    EXPECT_EQ(probe.frames, 30);
    EXPECT_NEAR(probe.durationSeconds, 1.0, 0.05);
}

TEST_F(VideoRecorderTest, ATextureIsRecordedTheRightWayUp) {
    auto texture = New<Texture2D>(64, 32, TextureFormat::RGBA32, false);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // Texture rows go bottom to top: the top half is white.
            texture->SetPixel(x, y, y >= 16 ? Color::white() : Color::black());
        }
    }
    VideoRecorder recorder(64, 32, 10);
    ASSERT_TRUE(recorder.CommitFrame(*texture, 0));
    auto operation = recorder.FinishWriting();
    ASSERT_TRUE(operation->Wait());
    // Probe counts y from the top, so y 4 lies in the white half and y 28 in the black one. An
    // upside-down recording would swap the two values.
    auto probe = kitstest::Probe(operation->path, {{32, 4}, {32, 28}});
    ASSERT_EQ(probe.frames, 1);
    EXPECT_GT(probe.luma[0][0], 200);  // top
    EXPECT_LT(probe.luma[0][1], 40);   // bottom
    // The height fits but the width does not. A texture of another size is refused with an
    // exception and not scaled.
    auto small = New<Texture2D>(32, 32, TextureFormat::RGBA32, false);
    VideoRecorder other(64, 32, 10);
    EXPECT_THROW(other.CommitFrame(*small, 0), std::invalid_argument);
}

TEST_F(VideoRecorderTest, AFinishedRecordingReachesAWaitingRoutine) {
    auto waiter = GameObject::Create("Waiter")->AddComponent<RecordingWaiter>();
    VideoRecorder recorder(64, 48, 30);
    MovingSquare square(64, 48);
    FixedIntervalClock clock(30);
    for (int frame = 0; frame < 10; ++frame) {
        recorder.CommitFrame(square.Draw(frame), square.stride(), clock.timestampNs());
    }
    // The coroutine runs up to its yield within this call, which the next line relies on when it
    // uses `operation`.
    waiter->StartCoroutine(waiter->WaitFor(recorder.FinishWriting()));
    // Waits until the result is queued but does not deliver it, so the path can be seen still
    // empty before the frame step.
    ASSERT_TRUE(waiter->operation->WaitUntilQueued());
    EXPECT_EQ(waiter->path, "");  // delivered in a frame, not on the encoder's thread
    // One frame hands over the queued result and resumes the coroutine, which then copies the
    // path.
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(std::filesystem::exists(waiter->path)) << waiter->operation->error;
}

TEST_F(VideoRecorderTest, DisposingOrRecordingNothingLeavesNoFile) {
    {
        VideoRecorder recorder(64, 48, 30);
        MovingSquare square(64, 48);
        recorder.CommitFrame(square.Draw(0), square.stride(), 0);
        recorder.Dispose();
        // The time is 40 ms, past the first 33 ms slot, so the refusal is due to the disposal and
        // not to a shared slot.
        EXPECT_FALSE(recorder.CommitFrame(square.Draw(1), square.stride(), 40'000'000));
    }
    {
        // The inner block destroys the recorder before the folder is checked at the end of the
        // test.
        VideoRecorder dropped(64, 48, 30);  // destroyed unfinished
        MovingSquare square(64, 48);
        dropped.CommitFrame(square.Draw(0), square.stride(), 0);
    }
    VideoRecorder empty(64, 48, 30);
    auto operation = empty.FinishWriting();
    // Wait returns true here although nothing was written: it reports that the operation has
    // ended, while `error` tells whether it worked.
    ASSERT_TRUE(operation->Wait());
    EXPECT_EQ(operation->path, "");
    EXPECT_EQ(operation->error, "No frames were recorded");
    EXPECT_TRUE(kitstest::FileNames(folder()).empty());
}

TEST_F(VideoRecorderTest, AnUnwritableFolderFailsTheRecording) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's rights.
    kitstest::WriteFile(data.path() / "file", {1});
    VideoRecorder recorder(64, 48, 30, 0, 3.0f, (data.path() / "file" / "videos").string());
    MovingSquare square(64, 48);
    // Whether the frame comes before or after the encoder finds no folder, the recording
    // fails the same way.
    recorder.CommitFrame(square.Draw(0), square.stride(), 0);
    auto operation = recorder.FinishWriting();
    ASSERT_TRUE(operation->Wait());
    EXPECT_EQ(operation->path, "");
    EXPECT_NE(operation->error.find("Cannot create the recordings folder"), std::string::npos)
        << operation->error;
    EXPECT_TRUE(log.Contains(LogType::Warning, "Recording failed"));
}

TEST_F(VideoRecorderTest, BadSettingsAreRefused) {
    // The width 901 is odd, while the sizes accepted in these tests are even.
    EXPECT_THROW(VideoRecorder(901, 600, 30), std::invalid_argument);
    EXPECT_THROW(VideoRecorder(0, 600, 30), std::invalid_argument);
    EXPECT_THROW(VideoRecorder(900, 600, 0), std::invalid_argument);
    // A negative bit rate is refused, whereas 0 is accepted by other tests here.
    EXPECT_THROW(VideoRecorder(900, 600, 30, -1), std::invalid_argument);
    VideoRecorder recorder(64, 48, 30);
    std::vector<uint8_t> row(10);
    // A row of 64 RGBA pixels needs 256 bytes, so a stride of 10 is too small and must be refused
    // before any pixel is read.
    EXPECT_THROW(recorder.CommitFrame(row.data(), 10, 0), std::invalid_argument);
}

TEST(RecordingClocks, RealtimeLeavesOutPausesAndFixedStepsExactly) {
    int64_t now = 5'000'000'000;  // any start: times count from the clock's making
    // The clock reads time through this function, so the test moves time by changing `now` and
    // needs no sleeping.
    RealtimeClock realtime([&now] { return now; });
    EXPECT_EQ(realtime.timestampNs(), 0);
    now += 10'000'000;
    EXPECT_EQ(realtime.timestampNs(), 10'000'000);
    realtime.SetPaused(true);
    now += 30'000'000;
    EXPECT_EQ(realtime.timestampNs(), 10'000'000);
    realtime.SetPaused(false);
    EXPECT_EQ(realtime.timestampNs(), 10'000'000);  // the 30 ms pause is not counted
    now += 5'000'000;
    // 45 ms have passed since the start, less the 30 ms pause.
    EXPECT_EQ(realtime.timestampNs(), 15'000'000);
    RealtimeClock steady;  // the steady clock by default
    EXPECT_GE(steady.timestampNs(), 0);

    FixedIntervalClock fixed(30);
    EXPECT_EQ(fixed.timestampNs(), 0);
    EXPECT_EQ(fixed.timestampNs(), 33'333'333);
    // Frame 2 is 66,666,666.7 ns, rounded up. Adding the rounded step twice would give 66,666,666,
    // so this catches an error that would grow with each frame.
    EXPECT_EQ(fixed.timestampNs(), 66'666'667);
    // With false, reading the time does not advance it and only Tick does, so several readers can
    // share one frame's time.
    FixedIntervalClock manual(30, false);
    EXPECT_EQ(manual.timestampNs(), 0);
    EXPECT_EQ(manual.timestampNs(), 0);
    manual.Tick();
    EXPECT_EQ(manual.timestampNs(), 33'333'333);
}
