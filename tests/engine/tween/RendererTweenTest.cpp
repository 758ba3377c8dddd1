/*
 * Runs the colour tweens on real engine types, a SpriteRenderer with a public colour field and a
 * Material with a getter and setter, over the fixture's 60 steps a second.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

TEST_F(TweenTest, SpriteRendererFadesAndDiesWithItsObject) {
    auto card = GameObject::Create("Card");
    auto renderer = card->AddComponent<SpriteRenderer>();
    renderer->color = Color(1, 0.5f, 0, 1);
    Tween fade = Tweens::Fade(renderer, 0.0f, 0.5f).SetEase(Ease::Linear);
    Frame(15);
    EXPECT_NEAR(renderer->color.a, 0.5f, 1e-4f);
    // The fade writes alpha alone, so green keeps the value set before it.
    EXPECT_FLOAT_EQ(renderer->color.g, 0.5f);
    Frame(15);
    EXPECT_FLOAT_EQ(renderer->color.a, 0.0f);
    EXPECT_FALSE(fade.IsActive());

    Tween tint = Tweens::ColorTo(renderer, Color::blue(), 1.0f);
    Frame(5);
    // The game object is destroyed, not the renderer the tween targets; the tween must end all the
    // same and log no exception.
    Destroy(card);
    Frame(5);
    EXPECT_FALSE(tint.IsActive());
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(TweenTest, MaterialColourTweens) {
    auto material = New<Material>(Shader::Find("Unlit/Color"));
    material->SetColor(Color::black());
    Tweens::ColorTo(material, Color::white(), 0.5f).SetEase(Ease::Linear);
    Frame(15);
    EXPECT_EQ(material->color(), Color(0.5f, 0.5f, 0.5f, 1));
    Frame(15);
    EXPECT_EQ(material->color(), Color::white());
    // KillAll returns how many tweens it ended, and the finished one no longer counts.
    EXPECT_EQ(Tweens::KillAll(material), 0);
}
