// Mixing as the game hears it: overlapping one-shots stay inside full scale without hard
// clipping, quiet sounds add up exactly, pitch resamples.
#include <thread>

#include "engine/audio/RenderWatch.h"
#include "tests/engine/audio/AudioFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::SoftLimiter;

TEST_F(AudioTest, TwoOverlappingLoudOneShotsStayUnderFullScale) {
    auto source = MakeSource();
    // Both one-shots start on the same frame and so run in phase, which makes their peaks add up
    // fully: 0.9 + 0.9.
    auto chime = Sine("chime", 0.9f, 440.0f, 4800);
    source->PlayOneShot(chime);
    source->PlayOneShot(chime);
    ASSERT_EQ(AudioMixer::main().voiceCount(), 2);

    std::vector<float> mixed = Pull(4800);
    float peak = Peak(mixed);
    // Summed the peaks reach 1.8; the limiter bends them under 1.0 rather than cutting them
    // flat at 1.0.
    EXPECT_LT(peak, 1.0f);
    // The lower bound shows that the loud mix still uses nearly the whole range and is not simply
    // turned far down.
    EXPECT_GT(peak, 0.95f);
    int atFullScale = static_cast<int>(
        std::count_if(mixed.begin(), mixed.end(), [](float s) { return std::fabs(s) >= 1.0f; }));
    EXPECT_EQ(atFullScale, 0);
}

TEST_F(AudioTest, ManyOverlappingOneShotsNeverPassFullScale) {
    auto source = MakeSource();
    auto thud = Constant("thud", 0.9f, 2400);
    // 16 voices of 0.9 sum to 14.4, far beyond what two chimes reach.
    for (int i = 0; i < 16; ++i) {
        source->PlayOneShot(thud, 1.0f);
    }
    EXPECT_LE(Peak(Pull(2400)), 1.0f);
}

TEST_F(AudioTest, TwoQuietSoundsSumLinearly) {
    auto source = MakeSource();
    source->PlayOneShot(Constant("a", 0.2f, 960));
    source->PlayOneShot(Constant("b", 0.25f, 960));
    std::vector<float> mixed = Pull(480);
    for (float s : mixed) {
        // 0.2 + 0.25 with no change from the limiter, which must leave a mix this quiet exactly as
        // it is.
        ASSERT_NEAR(s, 0.45f, 1e-6f);
    }
}

TEST_F(AudioTest, LimiterKneeIsLinearBelowTheThresholdAndSmoothAbove) {
    EXPECT_FLOAT_EQ(SoftLimiter::Knee(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SoftLimiter::Knee(SoftLimiter::kThreshold), SoftLimiter::kThreshold);
    float previous = SoftLimiter::Knee(SoftLimiter::kThreshold);
    for (float x = SoftLimiter::kThreshold + 0.05f; x < 4.0f; x += 0.05f) {
        float y = SoftLimiter::Knee(x);
        // The curve may flatten out near 1.0, so the small margin accepts equal neighbours and
        // rounding but no real dip.
        EXPECT_GT(y, previous - 1e-7f) << x;
        EXPECT_LE(y, 1.0f) << x;
        previous = y;
    }
    // Continuous slope at the threshold: just above it the curve still rises about 1:1.
    float t = SoftLimiter::kThreshold;
    // Rise over run across a step of 0.001; a kink at the threshold would give a slope well away
    // from 1.
    EXPECT_NEAR((SoftLimiter::Knee(t + 1e-3f) - t) / 1e-3f, 1.0f, 0.01f);
}

TEST_F(AudioTest, LimiterRecoversAfterALoudBurst) {
    SoftLimiter limiter(48000);
    std::vector<float> loud(2 * 480, 1.6f);
    limiter.Process(loud.data(), 480, 2);
    // 1.6 needs a gain of 1 / 1.6 = 0.625 to come down to full scale, so after 10 ms of it the
    // gain has dropped below 0.7.
    EXPECT_LT(limiter.gain(), 0.7f);
    std::vector<float> quiet(2 * 48000, 0.3f);
    // The same limiter carries its gain over to this call; one second of quiet input lets it climb
    // back to 1.
    limiter.Process(quiet.data(), 48000, 2);
    EXPECT_NEAR(limiter.gain(), 1.0f, 1e-3f);
    EXPECT_NEAR(quiet.back(), 0.3f, 1e-3f);
}

TEST_F(AudioTest, NonFiniteSamplesBecomeSilence) {
    SoftLimiter limiter;
    float frame[2] = {std::nanf(""), INFINITY};
    limiter.Process(frame, 1, 2);
    EXPECT_EQ(frame[0], 0.0f);
    EXPECT_EQ(frame[1], 0.0f);
}

TEST_F(AudioTest, PitchResamplesByInterpolation) {
    // A mixer of its own, apart from the main one: only this voice is in it, and Render is called
    // on it directly.
    AudioMixer mixer;
    auto ramp = AudioClip::Create("ramp", 8, 1, 48000);
    ramp->SetData(std::vector<float>{0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}, 0);
    AudioMixer::PlayRequest request;
    request.clip = ramp;
    request.pitch = 0.5f;
    mixer.Play(request);
    float out[8];
    mixer.Render(out, 4);
    // At pitch 0.5 the read position moves half a clip frame per output frame: 0, 0.5, 1, 1.5.
    // Halfway between 0.0 and 0.1 gives 0.05. The mono clip goes to both sides.
    const float expected[] = {0.0f, 0.05f, 0.1f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[2 * i], expected[i], 1e-6f) << i;
        EXPECT_NEAR(out[2 * i + 1], expected[i], 1e-6f) << i;
    }
}

TEST_F(AudioTest, ClipFrequencyIsResampledToTheMixRate) {
    AudioMixer mixer;
    auto low = AudioClip::Create("low", 100, 1, 24000);  // 100 frames at half the rate
    std::vector<float> ones(100, 0.5f);
    low->SetData(ones, 0);
    AudioMixer::PlayRequest request;
    request.clip = low;
    auto voice = mixer.Play(request);
    std::vector<float> out(2 * 199);
    // 100 clip frames at 24 kHz last 200 frames at 48 kHz, so the voice is still there after 199
    // and has ended after 201.
    mixer.Render(out.data(), 199);
    EXPECT_TRUE(mixer.Exists(voice));
    mixer.Render(out.data(), 2);
    EXPECT_FALSE(mixer.Exists(voice));
}

TEST_F(AudioTest, StereoClipsKeepTheirSides) {
    AudioMixer mixer;
    auto stereo = AudioClip::Create("stereo", 4, 2, 48000);
    stereo->SetData(std::vector<float>{0.1f, 0.3f, 0.1f, 0.3f, 0.1f, 0.3f, 0.1f, 0.3f}, 0);
    AudioMixer::PlayRequest request;
    request.clip = stereo;
    mixer.Play(request);
    float out[4];
    mixer.Render(out, 2);
    EXPECT_NEAR(out[0], 0.1f, 1e-6f);
    EXPECT_NEAR(out[1], 0.3f, 1e-6f);
}

TEST_F(AudioTest, ListenerVolumeAndPauseActOnTheWholeMix) {
    auto source = MakeSource();
    source->clip = Constant("tone", 0.4f, 48000);
    source->Play();
    engine::AudioListener::SetVolume(0.5f);
    // 0.4 * 0.5 = 0.2. Listener volume needs no frame step to reach the mix, unlike a source's
    // volume.
    EXPECT_NEAR(Pull(64)[10], 0.2f, 1e-6f);
    engine::AudioListener::SetPause(true);
    float before = source->time();
    EXPECT_EQ(Peak(Pull(480)), 0.0f);
    // The pull made during the pause was silent and left the source where it was.
    EXPECT_FLOAT_EQ(source->time(), before);
    engine::AudioListener::SetPause(false);
    EXPECT_GT(Peak(Pull(64)), 0.0f);
}

TEST_F(AudioTest, AWaitForARenderEndsWithTheNextPullOrItsTimeout) {
    using engine::RenderWatch;
    AudioMixer mixer;
    // Read before the thread starts, so a render that finishes before the wait below begins still
    // counts as later than `seen`.
    const std::uint64_t seen = RenderWatch::count();
    EXPECT_FALSE(RenderWatch::WaitAfter(seen, std::chrono::milliseconds(1)));
    std::thread puller([&] {
        float out[8];
        mixer.Render(out, 4);
    });
    EXPECT_TRUE(RenderWatch::WaitAfter(seen, std::chrono::seconds(10)));
    // Joined before the mixer is used again here, since the thread renders from it by reference.
    puller.join();
    // The count is shared by all mixers, so the exact number holds only while nothing else
    // renders, such as an open device.
    EXPECT_EQ(RenderWatch::count(), seen + 1);
    mixer.SetPaused(true);  // a paused mixer is still pulled
    float out[8];
    mixer.Render(out, 4);
    EXPECT_EQ(RenderWatch::count(), seen + 2);
}

}  // namespace
