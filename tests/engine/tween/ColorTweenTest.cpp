/*
 * Runs colour and fade tweens on both kinds of target the Colored concept accepts, then on a
 * hand-built ColorTarget. The shared fixture steps the world at 60 frames a second, so a
 * half-second tween is halfway after 15 frames and done after 30. Each test also removes the
 * target under a running tween and expects the tween to disappear with it.
 */
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// Stand-ins for the two shapes of coloured objects: a public colour field (renderers,
// UI graphics) and a getter/setter pair (materials).
class Tinted : public Component {
public:
    Color color = Color::white();
};

class Painted : public Object {
public:
    explicit Painted(NewKey key) : Object(key) {}
    Painted(const Painted&) = delete;
    Color color() const { return color_; }
    void SetColor(const Color& c) { color_ = c; }

private:
    Color color_ = Color::black();
};

static_assert(Colored<Tinted>);
static_assert(Colored<Painted>);
// A type with no colour must fail the concept, so that passing it to a colour tween is a compile
// error.
static_assert(!Colored<Transform>);

}  // namespace

TEST_F(TweenTest, ColourAndFadeOnAFieldTarget) {
    auto object = GameObject::Create("Card");
    Ref<Tinted> tint = object->AddComponent<Tinted>();
    Tweens::ColorTo(tint, Color(1, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
    Frame(15);
    // From white to red, red stays at 1 while green and blue have fallen from 1 to 0.5.
    EXPECT_EQ(tint->color, Color(1, 0.5f, 0.5f, 1));
    Frame(15);
    EXPECT_EQ(tint->color, Color::red());

    // A fade moves alpha alone, so it can run beside a colour tween.
    Tweens::Fade(tint, 0.0f, 0.5f).SetEase(Ease::Linear);
    // The setter leaves alpha out, otherwise it would write back over the fade running beside it.
    // The getter reports blue as 1, so from red the tween starts at (1, 0, 1) and only the red
    // channel changes on the way to blue.
    Tweens::ColorTo(
        ColorTarget{[&] { return Color(tint->color.r, tint->color.g, 1, tint->color.a); },
                    [&](const Color& c) {
                        tint->color.r = c.r;
                        tint->color.g = c.g;
                        tint->color.b = c.b;
                    },
                    tint},
        Color(0, 0, 1, 1), 0.5f)
        .SetEase(Ease::Linear);
    Frame(15);
    EXPECT_NEAR(tint->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    Frame(15);
    EXPECT_EQ(tint->color, Color(0, 0, 1, 0));

    Tweens::Fade(tint, 1.0f, 1.0f);
    Object::Destroy(tint);
    Frame(5);
    EXPECT_EQ(Tweens::activeCount(), 0);
    EXPECT_EQ(log.Count(LogType::Exception), 0);
}

TEST_F(TweenTest, ColourOnAGetterSetterTarget) {
    Ref<Painted> paint = New<Painted>();
    Tween fade = Tweens::Fade(paint, 0.0f, 0.2f);
    // Twelve frames are 0.2 seconds, the whole fade; black keeps its colour channels and loses its
    // alpha.
    Frame(12);
    EXPECT_EQ(paint->color(), Color(0, 0, 0, 0));
    EXPECT_FALSE(fade.IsActive());

    Tweens::ColorTo(paint, Color::white(), 1.0f);
    DestroyImmediate(paint);
    Frame();
    EXPECT_EQ(Tweens::activeCount(), 0);
}
