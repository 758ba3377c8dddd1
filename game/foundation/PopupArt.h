#pragma once
// The pop-up's look, drawn in code: a white card with rounded corners, a thin blue-grey
// rim and a soft shadow, nine-sliced so it frames pictures of any size.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"

namespace blockbox {

class PopupArt {
public:
    PopupArt() = delete;

    static constexpr int cardSize = 96;
    // Pixels of the card's edge that nine-slicing keeps unstretched.
    static constexpr float cardBorder = 32.0f;

    // The card (made once, registered under FoundationMediaNames::popupCardPath).
    static engine::Ref<engine::Sprite> Card();
    // A UI object `size` pixels across showing the card, with a child image named
    // FoundationMediaNames::popupPictureChildName inset for the picture; inactive, ready
    // for FeedbackPopup::PopIn or ShowAt.
    static engine::Ref<engine::GameObject> CreatePictureCard(
        const engine::Ref<engine::Transform>& parent, engine::Vector2 size);
};

}  // namespace blockbox
