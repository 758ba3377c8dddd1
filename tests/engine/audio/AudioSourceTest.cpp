// Audio sources as the game uses them: play, stop, pause, loop, pitch, volume, one-shots,
// and the life of the object they sit on.
#include <fstream>

#include "tests/engine/audio/AudioFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioMixer;
using engine::AudioSource;
using engine::GameObject;
using engine::Ref;

// Output frames until the source stops, pulled in blocks of `block`.
int FramesUntilSilent(const Ref<AudioSource>& source, int block = 120, int limit = 480000) {
    // Counts whole blocks, so the result is rounded up to a multiple of `block`. The limit, 10 s
    // of output at 48 kHz, keeps a source that never ends from hanging the test.
    int frames = 0;
    while (source->isPlaying() && frames < limit) {
        AudioTest::Pull(block);
        frames += block;
    }
    return frames;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class AudioSourceTest : public AudioTest {};

TEST_F(AudioSourceTest, PitchChangesDuration) {
    struct Case {
        float pitch;
        int frames;
    };
    // A 0.1 s clip at the mix rate.
    const Case cases[] = {{1.0f, 4800}, {2.0f, 2400}, {0.5f, 9600}, {3.0f, 1600}};
    // The expected count is 4800 / pitch: at pitch 3 the clip is read three times as fast and
    // lasts 1600 output frames.
    auto clip = Constant("blip", 0.3f, 4800);
    for (const Case& c : cases) {
        auto source = MakeSource();
        source->clip = clip;
        source->pitch = c.pitch;
        source->Play();
        ASSERT_TRUE(source->isPlaying());
        // Each expected count is a multiple of 40, so with blocks of 40 the tolerance allows for
        // exactly one extra block at the end.
        int frames = FramesUntilSilent(source, 40);
        EXPECT_NEAR(frames, c.frames, 40) << "pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, PitchSetWhilePlayingTakesEffectNextFrame) {
    auto source = MakeSource();
    source->clip = Constant("blip", 0.3f, 4800);
    source->Play();
    Pull(1200);
    // 1200 frames at 48 kHz are 0.025 s of clip at pitch 1.
    EXPECT_NEAR(source->time(), 0.025f, 1e-4f);
    source->pitch = 2.0f;
    // The step carries the new pitch to the voice that is already playing; the Pull after it then
    // reads the clip at double speed.
    engine::Player::Step(1.0f / 60.0f);
    Pull(1200);
    // time() counts clip time, not output time: 0.025 s at pitch 1, then 1200 frames at pitch 2
    // add 0.05 s.
    EXPECT_NEAR(source->time(), 0.075f, 1e-4f);
}

TEST_F(AudioSourceTest, ClipStoresSamplesAndWrapsWrites) {
    auto clip = AudioClip::Create("beep", 24000, 2, 48000);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 48000);
    EXPECT_EQ(clip->samples(), 24000);
    // samples() counts frames per channel, so the length is 24000 / 48000 = 0.5 s whatever the
    // channel count.
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);

    // Two frames from the last one: the second wraps to the start.
    EXPECT_TRUE(clip->SetData(std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}, 23999));
    // GetData fills as much as the vector holds, here one stereo frame, and its offset is in
    // frames like that of SetData.
    std::vector<float> last(2);
    clip->GetData(last, 23999);
    EXPECT_EQ(last, (std::vector<float>{0.1f, 0.2f}));
    std::vector<float> first(2);
    clip->GetData(first, 0);
    EXPECT_EQ(first, (std::vector<float>{0.3f, 0.4f}));
    // A negative offset is refused with false, not wrapped from the end.
    EXPECT_FALSE(clip->SetData(std::vector<float>{0.0f}, -1));
}

TEST_F(AudioSourceTest, ClipRejectsImpossibleShapes) {
    struct Case {
        int samples, channels, frequency;
    };
    // One bad value a row: no samples, no channels, more channels than are allowed, no frequency.
    const Case cases[] = {{0, 1, 48000}, {10, 0, 48000}, {10, 9, 48000}, {10, 1, 0}};
    for (const Case& c : cases) {
        EXPECT_THROW(AudioClip::Create("bad", c.samples, c.channels, c.frequency),
                     std::invalid_argument)
            << c.samples << " " << c.channels << " " << c.frequency;
    }
}

TEST_F(AudioSourceTest, SetDataWhilePlayingLeavesThePlayingVoiceAlone) {
    auto source = MakeSource();
    auto clip = Constant("tone", 0.5f, 48000);
    source->clip = clip;
    source->Play();
    std::vector<float> quieter(48000, 0.1f);
    // The voice started above keeps the samples it began with; the new data is heard only from the
    // next Play.
    clip->SetData(quieter, 0);
    EXPECT_NEAR(Pull(16)[8], 0.5f, 1e-6f);
    source->Play();
    // 0.1 alone also shows that the second Play replaced the first voice: both together would give
    // 0.6.
    EXPECT_NEAR(Pull(16)[8], 0.1f, 1e-6f);
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndTimeWraps) {
    auto source = MakeSource();
    source->clip = Constant("hum", 0.2f, 480);  // 10 ms
    source->loop = true;
    source->Play();
    Pull(1000);
    EXPECT_TRUE(source->isPlaying());
    // 1000 frames are two full loops of 480 plus 40, so time() reads 40 / 48000 s, not the total
    // time played.
    EXPECT_NEAR(source->time(), (1000 % 480) / 48000.0f, 1e-6f);
    EXPECT_NEAR(Pull(16)[0], 0.2f, 1e-6f);
}

TEST_F(AudioSourceTest, PauseHoldsTheVoiceWhereItIs) {
    auto source = MakeSource();
    source->clip = Constant("hum", 0.2f, 48000);
    source->Play();
    Pull(480);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    // Frames pulled during the pause are silent and do not move the voice on, so time() stays at
    // the 480 frames (0.01 s) played before it.
    EXPECT_EQ(Peak(Pull(480)), 0.0f);
    EXPECT_NEAR(source->time(), 0.01f, 1e-6f);
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    Pull(480);
    EXPECT_NEAR(source->time(), 0.02f, 1e-6f);
}

TEST_F(AudioSourceTest, TimeSetBeforePlayIsWhereItStarts) {
    auto source = MakeSource();
    source->clip = Constant("hum", 0.2f, 48000);
    // With no voice yet, the source remembers the time and the next Play begins there; the later
    // SetTime, during play, moves the running voice.
    source->SetTime(0.5f);
    EXPECT_FLOAT_EQ(source->time(), 0.5f);
    source->Play();
    EXPECT_NEAR(source->time(), 0.5f, 1e-6f);
    source->SetTime(0.25f);
    EXPECT_NEAR(source->time(), 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, StopEndsTheClipAndEveryOneShot) {
    auto source = MakeSource();
    source->clip = Constant("hum", 0.2f, 48000);
    source->Play();
    // The one-shot is a second voice beside the clip, so the silence checked below shows that Stop
    // ended both.
    source->PlayOneShot(Constant("ding", 0.2f, 48000), 0.5f);
    ASSERT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    EXPECT_EQ(Peak(Pull(480)), 0.0f);
}

TEST_F(AudioSourceTest, OneShotsCountAsPlayingAndFinishOnTheirOwn) {
    auto source = MakeSource();
    source->PlayOneShot(Constant("ding", 0.2f, 480));
    EXPECT_TRUE(source->isPlaying());
    // One frame more than the clip's 480, so the voice has passed its end and been dropped from
    // the mixer.
    Pull(481);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioMixer::main().voiceCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteReachThePlayingVoiceOnTheNextFrame) {
    auto source = MakeSource();
    source->clip = Constant("tone", 0.4f, 48000);
    source->volume = 0.5f;
    source->Play();
    // 0.4 from the clip times volume 0.5. The voice starts at its volume with no fade in: frame 10
    // is already at the full 0.2.
    EXPECT_NEAR(Pull(64)[20], 0.2f, 1e-6f);

    source->volume = 0.25f;
    engine::Player::Step(1.0f / 60.0f);
    std::vector<float> ramp = Pull(64);
    // The change is eased across one block, then holds.
    EXPECT_LT(ramp[0], 0.2f);
    // 0.4 * 0.25 = 0.1, reached by the last sample of the block.
    EXPECT_NEAR(ramp.back(), 0.1f, 1e-6f);
    EXPECT_NEAR(Pull(64)[0], 0.1f, 1e-6f);

    source->mute = true;
    engine::Player::Step(1.0f / 60.0f);
    // This block holds the ease down to zero, so only the one after it can be checked for complete
    // silence.
    Pull(64);
    EXPECT_EQ(Peak(Pull(64)), 0.0f);
    // Mute takes away the sound but not the voice: the source still counts as playing.
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive) {
    auto object = GameObject::Create("Radio");
    // Inactive before the source is added, so that the clip is in place by the time activation
    // looks at playOnAwake.
    object->SetActive(false);
    auto source = object->AddComponent<AudioSource>();
    source->clip = Constant("song", 0.2f, 48000);
    EXPECT_FALSE(source->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());

    auto quiet = GameObject::Create("Quiet");
    quiet->SetActive(false);
    auto still = quiet->AddComponent<AudioSource>();
    still->clip = source->clip;
    still->playOnAwake = false;
    quiet->SetActive(true);
    EXPECT_FALSE(still->isPlaying());
}

TEST_F(AudioSourceTest, DeactivatingOrDestroyingTheObjectSilencesIt) {
    auto source = MakeSource();
    source->clip = Constant("song", 0.2f, 48000);
    source->Play();
    // Clip and one-shot play together here, so deactivation has to end both kinds of voice.
    source->PlayOneShot(source->clip);
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(Pull(64)), 0.0f);

    source->gameObject()->SetActive(true);
    source->PlayOneShot(source->clip);
    ASSERT_TRUE(source->isPlaying());
    engine::Object::DestroyImmediate(source->gameObject());
    // Destruction frees the voices at once, without a Pull, and the audio system lets go of the
    // source as well.
    EXPECT_EQ(AudioMixer::main().voiceCount(), 0);
    EXPECT_EQ(engine::AudioSystem::trackedCount(), 0);
}

TEST_F(AudioSourceTest, PlayingNothingWarns) {
    auto source = MakeSource();
    source->Play();
    source->PlayOneShot(nullptr);
    EXPECT_FALSE(source->isPlaying());
    // One warning for Play without a clip and one for the null one-shot. MakeSource adds none,
    // though its source becomes active with no clip.
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2);
}

TEST_F(AudioSourceTest, DisabledSourceDoesNotPlay) {
    auto source = MakeSource();
    source->clip = Constant("song", 0.2f, 48000);
    source->SetEnabled(false);
    source->Play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "disabled"));
}

TEST_F(AudioSourceTest, PlayClipAtPointCleansUpAfterTheClip) {
    AudioSource::PlayClipAtPoint(Constant("pop", 0.2f, 4800), engine::Vector3(1, 2, 3));
    auto holder = GameObject::Find("One shot audio");
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->GetComponent<AudioSource>()->isPlaying());
    // 12 steps of 0.01 s make 0.12 s, just past the 0.1 s clip, after which the holder object is
    // gone.
    engine::Player::Run(12, 0.01f);
    EXPECT_FALSE(GameObject::Find("One shot audio"));
}

TEST_F(AudioSourceTest, ClonedSourceKeepsSettingsButPlaysNothing) {
    auto source = MakeSource();
    source->clip = Constant("song", 0.2f, 48000);
    source->volume = 0.3f;
    source->playOnAwake = false;
    source->Play();
    // The copy shares the clip and takes the settings but not the playing voice, so its time() is
    // 0.
    AudioSource copy(*source);
    EXPECT_EQ(copy.clip, source->clip);
    EXPECT_FLOAT_EQ(copy.volume, 0.3f);
    EXPECT_FLOAT_EQ(copy.time(), 0.0f);
}

TEST_F(AudioSourceTest, WavFilesLoadAsFloatClips) {
    testsupport::TempDataDir folder;
    std::string path = (folder.path() / "click.wav").string();
    {
        // A 16-bit mono WAV, 22050 Hz, four samples.
        const short pcm[] = {0, 16384, -16384, 32767};
        // Writes the value in host byte order; WAV fields are little-endian, so the test counts on
        // a little-endian machine.
        auto put32 = [](std::ofstream& out, std::uint32_t v) {
            out.write(reinterpret_cast<const char*>(&v), 4);
        };
        auto put16 = [](std::ofstream& out, std::uint16_t v) {
            out.write(reinterpret_cast<const char*>(&v), 2);
        };
        std::ofstream out(path, std::ios::binary);
        out.write("RIFF", 4);
        // The RIFF size covers all that follows it: 36 bytes of headers plus 8 bytes of samples,
        // 44 in all.
        put32(out, 36 + sizeof(pcm));
        out.write("WAVEfmt ", 8);
        put32(out, 16);
        put16(out, 1);  // PCM
        put16(out, 1);  // mono
        put32(out, 22050);
        // Bytes per second: one channel of 2 bytes at 22050 Hz. The next two fields are bytes per
        // frame and bits per sample.
        put32(out, 22050 * 2);
        put16(out, 2);
        put16(out, 16);
        out.write("data", 4);
        put32(out, sizeof(pcm));
        out.write(reinterpret_cast<const char*>(pcm), sizeof(pcm));
    }
    // The block above has closed the stream by now, so the whole file is on disk before it is
    // read.
    auto clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "click");
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), 22050);
    ASSERT_EQ(clip->samples(), 4);
    std::vector<float> samples(4);
    clip->GetData(samples, 0);
    // 16-bit samples are scaled to the range of -1 to 1: 16384 / 32768 = 0.5.
    EXPECT_NEAR(samples[1], 0.5f, 1e-3f);
    EXPECT_NEAR(samples[2], -0.5f, 1e-3f);

    // A file that cannot be opened gives a null clip and an error naming the path, not an
    // exception.
    EXPECT_FALSE(AudioClip::LoadWav((folder.path() / "missing.wav").string()));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "missing.wav"));
}

}  // namespace
