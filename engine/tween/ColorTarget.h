#pragma once
// Anything with a colour a tween can read and write: a getter, a setter and the object it
// lives on (the tween dies with that object). Made from any engine object with either a
// public `color` field (sprite renderers, UI images and texts) or a `color()` getter and
// `SetColor(c)` setter (materials), so this library needs to know none of them:
//
//   Tweens::Fade(image, 0.0f, 0.25f);                // Ref<Image>, via ColorTarget::Of
//   Tweens::ColorTo(ColorTarget{get, set, owner}, Color::red(), 0.5f);
#include <concepts>
#include <functional>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

template <class T>
concept HasColorField = requires(T& object, const Color& c) {
    { object.color } -> std::convertible_to<Color>;
    object.color = c;
};

template <class T>
concept HasColorProperty = requires(T& object, const Color& c) {
    { object.color() } -> std::convertible_to<Color>;
    object.SetColor(c);
};

template <class T>
concept Colored = std::derived_from<T, Object> &&(HasColorField<T> || HasColorProperty<T>);

struct ColorTarget {
    std::function<Color()> get;
    std::function<void(const Color&)> set;
    // Optional: the tween dies with it and Tweens::KillAll(owner) finds it.
    Ref<Object> owner;

    template <Colored T>
    static ColorTarget Of(const Ref<T>& object) {
        ColorTarget target;
        target.owner = object;
        if constexpr (HasColorField<T>) {
            target.get = [object] { return Color(object->color); };
            target.set = [object](const Color& c) { object->color = c; };
        } else {
            target.get = [object] { return Color(object->color()); };
            target.set = [object](const Color& c) { object->SetColor(c); };
        }
        return target;
    }
};

}  // namespace engine
