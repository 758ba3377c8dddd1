#pragma once
// Base of the legacy screen elements (GUITexture, GUIText), placed by their transform in
// viewport terms: position x and y in 0..1 of the screen (origin bottom-left), position
// z as depth (higher draws on top).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;

class GUIElement : public Component {
public:
    void OnActivated() override;
    void OnDeactivated() override;

    // Where the element is on the screen, in pixels (origin bottom-left). With a camera,
    // relative to the camera's pixel rect.
    virtual Rect GetScreenRect(const Ref<Camera>& camera = nullptr) const = 0;
    // Whether a screen point (pixels, origin bottom-left) is inside the element.
    bool HitTest(const Vector3& screenPoint, const Ref<Camera>& camera = nullptr) const;

    float depth() const;
    // Engine side: draws into the current GL pixel space.
    virtual void Draw() = 0;
    static const std::vector<GUIElement*>& activeElements();

protected:
    // The area the viewport fractions refer to: the screen, or a camera's pixel rect.
    static Rect ViewArea(const Ref<Camera>& camera);
};

}  // namespace engine
