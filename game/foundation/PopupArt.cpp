/*
 * Draws the card sprite on a pixel canvas the first time it is needed and registers it under its
 * resource path, where later calls find it. The picture card is a UI object that shows this sprite
 * nine-sliced, with a stretched child image laid inside the rim.
 */
#include "game/foundation/PopupArt.h"

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/PixelCanvas.h"

using namespace engine;

namespace blockbox {

Ref<Sprite> PopupArt::Card() {
    if (auto sprite = Resources::Load<Sprite>(FoundationMediaNames::popupCardPath)) {
        return sprite;
    }
    const float size = static_cast<float>(cardSize);
    PixelCanvas canvas(cardSize, cardSize);
    // Shadow below and to the right, then the rim, then the card face.
    canvas.FillRoundedRect(Rect(8, 4, size - 14, size - 14), 20, Color(0.1f, 0.12f, 0.2f, 0.35f),
                           8.0f);
    // The rim spans x 6 to 88 and the face below x 8 to 86, which leaves 2 pixels of rim on each
    // side; the radii 20 and 18 differ by the same 2.
    canvas.FillRoundedRect(Rect(6, 8, size - 14, size - 14), 20, Color(0.55f, 0.66f, 0.82f, 1.0f));
    canvas.FillRoundedRect(Rect(8, 10, size - 18, size - 18), 18, Color::white());
    Ref<Texture2D> texture = canvas.ToTexture("PopupCard");
    Ref<Sprite> sprite =
        Sprite::Create(texture, Rect(0, 0, size, size), Vector2(0.5f, 0.5f), 100.0f,
                       Vector4(cardBorder, cardBorder, cardBorder, cardBorder));
    sprite->name = "PopupCard";
    Resources::Register(FoundationMediaNames::popupCardPath, sprite);
    return sprite;
}

Ref<GameObject> PopupArt::CreatePictureCard(const Ref<Transform>& parent, Vector2 size) {
    Ref<GameObject> card = GameObject::Create("PopupCard");
    // Switched off before anything is added, so a half-built card is not shown.
    card->SetActive(false);
    card->transform()->SetParent(parent, false);
    Ref<RectTransform> rect = RectTransform::Ensure(*card);
    rect->SetSizeDelta(size);
    Ref<Image> frame = card->AddComponent<Image>();
    frame->sprite = Card();
    frame->type = Image::Type::Sliced;

    Ref<GameObject> picture = GameObject::Create(FoundationMediaNames::popupPictureChildName);
    picture->transform()->SetParent(card->transform(), false);
    Ref<RectTransform> pictureRect = RectTransform::Ensure(*picture);
    // The anchors span the whole card, so the offsets act as insets: a 200 by 150 card leaves 174
    // by 124 for the picture.
    pictureRect->SetAnchorMin(Vector2(0, 0));
    pictureRect->SetAnchorMax(Vector2(1, 1));
    // Inside the rim, a little higher than the middle because of the shadow.
    pictureRect->SetOffsetMin(Vector2(12, 14));
    pictureRect->SetOffsetMax(Vector2(-14, -12));
    picture->AddComponent<Image>()->preserveAspect = true;
    return card;
}

}  // namespace blockbox
