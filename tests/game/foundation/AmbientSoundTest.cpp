/*
 * Plays ambient sounds through simulated frames and checks which clip the audio source holds,
 * whether it is playing and at what pitch; further tests start and stop looping sources by number,
 * play a click through a parent's source and measure the synthesised clips. The fixture clears the
 * world and silences the shared mixer before and after each of its tests, so voices from one test
 * cannot reach the next. Tests set the ambient fields between adding the component and the first
 * step, because playing begins in that step. The clip test needs no fixture, since it works on
 * sample data alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "game/foundation/AmbientClips.h"
#include "game/foundation/AmbientSound.h"
#include "game/foundation/ClickSound.h"
#include "game/foundation/SoundSwitchboard.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::AmbientClip;
using blockbox::AmbientClips;
using blockbox::AmbientSound;
using blockbox::ClickSound;
using blockbox::SoundSwitchboard;

namespace {

class AmbientSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        AudioMixer::main().StopAll();
        // A fixed seed makes the random draws repeat from run to run, so a check on a range cannot
        // pass on one run and fail on the next.
        Random::InitState(7);
    }
    void TearDown() override {
        AudioMixer::main().StopAll();
        Player::ResetWorld();
    }

    Ref<AmbientSound> MakeAmbient(const Ref<AudioClip>& sceneClip) {
        Ref<GameObject> object = GameObject::Create("Garden");
        Ref<AudioSource> source = object->AddComponent<AudioSource>();
        // With this off, a playing source can only have been started by the component under test.
        source->playOnAwake = false;
        source->clip = sceneClip;
        // A pitch other than 1 lets the first test tell a kept scene pitch from one that was
        // reset.
        source->pitch = 1.2f;
        return object->AddComponent<AmbientSound>();
    }
    static void Run(float seconds) {
        // The float sum may take one step more than plain division suggests (1.8 s is about 36
        // steps), so callers keep a margin around the moment they check.
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Player::Step(0.05f);
        }
    }
};

}  // namespace

TEST_F(AmbientSoundTest, PlaysTheFirstClipThenOneOfThePoolAfterTheWait) {
    Ref<AmbientSound> ambient = MakeAmbient(nullptr);
    ambient->firstClip = AmbientClips::Get(AmbientClip::Chime);
    // A pool of one clip makes the random choice certain, and equal wait limits do the same for
    // the wait.
    ambient->clips = {AmbientClips::Get(AmbientClip::Drop)};
    ambient->minWait = 2.0f;
    ambient->maxWait = 2.0f;
    Player::Step(0.05f);
    ASSERT_TRUE(ambient->source);
    EXPECT_EQ(ambient->source->clip, ambient->firstClip);
    EXPECT_TRUE(ambient->source->isPlaying());
    // About 1.85 s have passed after this run, just short of the 2 s wait; the next 0.3 s carry
    // the clock to about 2.15 s.
    Run(1.8f);
    EXPECT_EQ(ambient->source->clip, ambient->firstClip) << "the wait is not over";
    Run(0.3f);
    EXPECT_EQ(ambient->source->clip, AmbientClips::Get(AmbientClip::Drop));
    EXPECT_FLOAT_EQ(ambient->source->pitch, 1.2f) << "no random pitch: the scene's pitch stays";
}

TEST_F(AmbientSoundTest, WithNoClipsReplaysTheSourcesOwnClipEveryRound) {
    Ref<AudioClip> own = AmbientClips::Get(AmbientClip::Chirp);
    Ref<AmbientSound> ambient = MakeAmbient(own);
    ambient->minWait = 1.0f;
    ambient->maxWait = 1.0f;
    Player::Step(0.05f);
    EXPECT_TRUE(ambient->source->isPlaying());
    // Stopping by hand makes the next round visible: the source is silent at about 0.55 s and has
    // to be playing again at about 1.15 s, past the 1 s wait.
    ambient->source->Stop();
    Run(0.5f);
    EXPECT_FALSE(ambient->source->isPlaying());
    Run(0.6f);
    EXPECT_TRUE(ambient->source->isPlaying()) << "the next round played again";
    EXPECT_EQ(ambient->source->clip, own);
}

TEST_F(AmbientSoundTest, RandomPitchIsChosenOnceInItsRange) {
    Ref<AmbientSound> ambient = MakeAmbient(AmbientClips::Get(AmbientClip::Trill));
    ambient->randomPitch = true;
    Player::Step(0.05f);
    const float pitch = ambient->source->pitch;
    EXPECT_GE(pitch, 0.85f);
    EXPECT_LE(pitch, 1.5f);
    // A pitch drawn again during these 12 s would almost surely differ, hence the exact comparison
    // below.
    Run(12.0f);
    EXPECT_EQ(ambient->source->pitch, pitch);
}

TEST_F(AmbientSoundTest, SwitchboardStartsASourceOnceAndStopsIt) {
    Ref<SoundSwitchboard> board = GameObject::Create("Switches")->AddComponent<SoundSwitchboard>();
    for (int i = 0; i < SoundSwitchboard::sourceCount; ++i) {
        board->sources[i] = GameObject::Create("Loop" + std::to_string(i + 1));
        Ref<AudioSource> source = board->sources[i]->AddComponent<AudioSource>();
        source->clip = AmbientClips::Get(AmbientClip::Chime);
        source->loop = true;
        source->playOnAwake = false;
    }
    // Calls count sources from one while the array counts from zero, so PlaySource3 and
    // PlaySource(3) both mean index 2.
    Ref<AudioSource> third = board->sources[2]->GetComponent<AudioSource>();
    // Counting relative to this value keeps the check independent of voices that are already
    // there.
    const int before = AudioMixer::main().voiceCount();
    EXPECT_TRUE(board->CallMethod("PlaySource3"));
    ASSERT_TRUE(third->isPlaying());
    board->PlaySource(3);
    EXPECT_EQ(AudioMixer::main().voiceCount(), before + 1) << "a playing source is not restarted";
    EXPECT_FALSE(board->sources[1]->GetComponent<AudioSource>()->isPlaying());
    board->StopSource(3);
    EXPECT_FALSE(third->isPlaying());
    EXPECT_THROW(board->PlaySource(7), std::out_of_range);
}

TEST_F(AmbientSoundTest, ClickPlaysOnTheNearestSourceAbove) {
    Ref<GameObject> panel = GameObject::Create("Panel");
    Ref<AudioSource> source = panel->AddComponent<AudioSource>();
    source->playOnAwake = false;
    Ref<GameObject> button = GameObject::Create("Button");
    // The button has no source of its own, so the click has to look up through its parents to find
    // the panel's.
    button->transform()->SetParent(panel->transform(), false);
    Ref<ClickSound> click = button->AddComponent<ClickSound>();
    click->clip = AmbientClips::Get(AmbientClip::Drop);
    click->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FALSE(source->clip) << "a one-shot leaves the source's clip alone";
}

TEST(AmbientClips, AreQuieterThanTheInterfaceSoundsAndShared) {
    for (AmbientClip clip :
         {AmbientClip::Chirp, AmbientClip::Trill, AmbientClip::Chime, AmbientClip::Drop}) {
        Ref<AudioClip> made = AmbientClips::Synthesise(clip);
        std::vector<float> samples(made->samples());
        ASSERT_TRUE(made->GetData(samples, 0));
        float peak = 0.0f;
        for (float s : samples) {
            // Samples swing both ways around zero, so the peak is taken from absolute values.
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_NEAR(peak, AmbientClips::peakLevel, 1e-4f) << made->name;
        // Ending exactly on zero avoids an audible jump when the clip stops.
        EXPECT_EQ(samples.back(), 0.0f) << made->name;
        EXPECT_LT(made->length(), 2.0f) << made->name;
        EXPECT_EQ(AmbientClips::Get(clip), AmbientClips::Get(clip));
    }
    EXPECT_EQ(AmbientClips::All().size(), 4u);
}
