/*
 * Plays a clip whose keys hold sprites instead of numbers and checks which one lands on a child's
 * renderer, first through a state machine and then through the legacy player running backwards.
 * Sprites are not blended: the key at or before the current time decides, so the tests compare
 * references.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "tests/engine/anim/AnimFixture.h"

using namespace engine;

// A walk cycle of three frames from one sheet, on a renderer one level down.
class SpriteCurveTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        auto sheet = New<Texture2D>(48, 16);
        for (int i = 0; i < 3; ++i) {
            frames.push_back(Sprite::Create(sheet, Rect(16.0f * i, 0, 16, 16)));
        }
        clip = New<AnimationClip>("walk");
        clip->wrapMode = WrapMode::Loop;
        // The last sprite is keyed twice because the clip ends at its last key. The repeat at 0.75
        // gives the third frame its quarter second.
        clip->SetSpriteCurve(
            "Body", {{0.0f, frames[0]}, {0.25f, frames[1]}, {0.5f, frames[2]}, {0.75f, frames[2]}});
        figure = GameObject::Create("Figure");
        auto body = GameObject::Create("Body");
        body->transform()->SetParent(figure->transform(), false);
        renderer = body->AddComponent<SpriteRenderer>();
    }

    std::vector<Ref<Sprite>> frames;
    Ref<AnimationClip> clip;
    Ref<GameObject> figure;
    Ref<SpriteRenderer> renderer;
};

TEST_F(SpriteCurveTest, AnimatorSwapsTheSpriteEvenWhileTheRendererIsDisabled) {
    auto controller = New<AnimatorController>("Walker");
    controller->AddState("Walk", clip);
    figure->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    // The curve writes the renderer's sprite field, not its drawing state, so it must work while
    // the renderer is off and leave it off.
    renderer->SetEnabled(false);

    Frame();
    EXPECT_EQ(renderer->sprite, frames[0]);
    Frame(15);
    EXPECT_EQ(renderer->sprite, frames[1]);
    Frame(15);
    EXPECT_EQ(renderer->sprite, frames[2]);
    Frame(20);  // 0.83 s: looped back to the start of the 0.75 s cycle
    EXPECT_EQ(renderer->sprite, frames[0]);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(SpriteCurveTest, LegacyAnimationPlaysTheFramesBackward) {
    auto animation = figure->AddComponent<Animation>();
    // Replaces the fixture's Loop, so that running backwards ends at the first frame instead of
    // wrapping.
    clip->wrapMode = WrapMode::Once;
    animation->AddClip(clip, "Walk");
    (*animation)["Walk"]->speed = -1.0f;
    animation->Play("Walk");
    Frame();
    EXPECT_EQ(renderer->sprite, frames[2]);
    Frame(20);  // 0.75 - 20/60 = 0.4167
    EXPECT_EQ(renderer->sprite, frames[1]);
    // Only 25 of these steps are needed to reach zero; playback then stops and the first sprite
    // stays.
    Frame(30);
    EXPECT_EQ(renderer->sprite, frames[0]);
    EXPECT_FALSE(animation->isPlaying());
}
