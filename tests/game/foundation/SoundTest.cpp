/*
 * Checks the synthesised sound effects as raw samples and the manager that plays them.
 * SoundEffects makes one clip for each effect and shares it as a resource; SoundManager fills its
 * clip fields from there and plays them through its audio source on the main mixer. The manager is
 * reached through a static instance, and the mixer and scene registry are global too, so the
 * fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/foundation/SoundEffects.h"
#include "game/foundation/SoundManager.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::SoundEffect;
using blockbox::SoundEffects;
using blockbox::SoundManager;

namespace {

class EffectLevels : public ::testing::TestWithParam<SoundEffect> {};

}  // namespace

// Every effect is short, starts and ends in silence, peaks at the common level, has no
// offset and is not a square wave (which would sit at its peak most of the time).
TEST_P(EffectLevels, AreSaneAndSoft) {
    Ref<AudioClip> clip = SoundEffects::Synthesise(GetParam());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->frequency(), SoundEffects::sampleRate);
    EXPECT_GE(clip->length(), 0.02f);
    EXPECT_LE(clip->length(), 1.0f);
    // The clip has one channel, so its sample count is also the number of values GetData has to
    // fill.
    std::vector<float> samples(clip->samples());
    ASSERT_TRUE(clip->GetData(samples, 0));
    float peak = 0.0f;
    double sum = 0.0;
    int nearPeak = 0;
    for (float s : samples) {
        // A NaN has to be caught here, since std::max(peak, NaN) returns peak and would hide it.
        ASSERT_TRUE(std::isfinite(s));
        peak = std::max(peak, std::abs(s));
        sum += s;
    }
    for (float s : samples) {
        // Needs a loop of its own because the peak is known only after the first one. The
        // comparison adds 1 or 0.
        nearPeak += std::abs(s) > 0.9f * peak;
    }
    EXPECT_NEAR(peak, SoundEffects::peakLevel, 1e-4f);
    EXPECT_LT(std::abs(samples.front()), 0.05f) << "a soft attack, no click";
    EXPECT_EQ(samples.back(), 0.0f) << "fades to silence";
    EXPECT_LT(std::abs(sum / samples.size()), 0.02) << "no offset";
    // Fewer than one sample in twenty may exceed 90 % of the peak. Even a steady sine spends about
    // 29 % of its time there, so the effect also has to die away.
    EXPECT_LT(nearPeak, static_cast<int>(samples.size() / 20)) << "not square";
}

INSTANTIATE_TEST_SUITE_P(All, EffectLevels,
                         ::testing::Values(SoundEffect::SelectClear, SoundEffect::Piece,
                                           SoundEffect::Save, SoundEffect::Click,
                                           SoundEffect::Popup));

TEST(SoundEffects, AreSharedResources) {
    SoundEffects::RegisterAll();
    Ref<AudioClip> save = SoundEffects::Get(SoundEffect::Save);
    // The path and the effect lead to the same clip object, so nothing is synthesised twice for
    // the two ways in.
    EXPECT_EQ(Resources::Load<AudioClip>(SoundEffects::ResourcePath(SoundEffect::Save)), save);
    EXPECT_EQ(SoundEffects::Get(SoundEffect::Save), save);
    EXPECT_NE(SoundEffects::Get(SoundEffect::Click), save);
}

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        SceneManager::ClearRegistry();
        // Voices left from an earlier test would otherwise still sound and be counted.
        AudioMixer::main().StopAll();
    }
    void TearDown() override {
        AudioMixer::main().StopAll();
        Player::ResetWorld();
        // The scenes registered by a test capture its local variables by reference, so they must
        // not stay loadable after it.
        SceneManager::ClearRegistry();
    }
    testsupport::LogCapture log;
};

TEST_F(SoundManagerTest, FillsItsClipsAndOverlapsOneShots) {
    Ref<SoundManager> manager = GameObject::Create("Sounds")->AddComponent<SoundManager>();
    ASSERT_EQ(SoundManager::instance, manager);
    ASSERT_TRUE(manager->audioSource);
    EXPECT_EQ(manager->pieceClip, SoundEffects::Get(SoundEffect::Piece));
    EXPECT_EQ(manager->saveClip, SoundEffects::Get(SoundEffect::Save));
    // Later counts are taken relative to this one, so a voice already present does no harm.
    const int before = AudioMixer::main().voiceCount();
    SoundManager::instance->PlayPieceSound();
    SoundManager::instance->PlayPieceSound();
    EXPECT_EQ(AudioMixer::main().voiceCount(), before + 2) << "two calls, two voices";
    EXPECT_TRUE(manager->audioSource->isPlaying());
}

TEST_F(SoundManagerTest, ALaterManagerInTheSceneRemovesItselfAndTheNextSceneTakesOver) {
    Ref<SoundManager> first;
    Ref<SoundManager> next;
    SceneManager::RegisterScene("A", [&] {
        first = GameObject::Create("Sounds")->AddComponent<SoundManager>();
        GameObject::Create("More sounds")->AddComponent<SoundManager>();
    });
    SceneManager::RegisterScene(
        "B", [&] { next = GameObject::Create("Sounds")->AddComponent<SoundManager>(); });
    ASSERT_TRUE(SceneManager::LoadSceneNow("A"));
    Player::Step(1.0f / 60.0f);
    EXPECT_EQ(SoundManager::instance, first);
    // Only the surplus component goes; its object stays in the scene and can still be found.
    EXPECT_FALSE(GameObject::Find("More sounds")->GetComponent<SoundManager>());
    SceneManager::LoadScene("B");
    Player::Step(1.0f / 60.0f);
    EXPECT_TRUE(next);
    // The instance held by scene A must not keep B's manager from registering, or B would be left
    // without sound.
    EXPECT_EQ(SoundManager::instance, next);
}

TEST_F(SoundManagerTest, AMissingSourceOrClipIsLoggedNotThrown) {
    Ref<SoundManager> manager = GameObject::Create("Sounds")->AddComponent<SoundManager>();
    manager->clickClip = nullptr;
    EXPECT_NO_THROW(manager->PlayClickSound());
    EXPECT_TRUE(log.Contains(LogType::Warning, "no clip for the click sound"));
    // The source is removed behind the manager's back, after its set-up, so the check has to
    // happen at each play call.
    DestroyImmediate(manager->audioSource);
    EXPECT_NO_THROW(manager->PlaySaveSound());
    EXPECT_TRUE(log.Contains(LogType::Warning, "no audio source"));
}
