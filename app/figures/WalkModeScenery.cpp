// Sections: the art; the rig; the controls; the switch.
#include "app/figures/WalkModeScenery.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GUITexture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/board/BoardObjectNames.h"
#include "game/figures/ButtonRelay.h"
#include "game/figures/DesktopWalkKeys.h"
#include "game/figures/DragPad.h"
#include "game/figures/FigureNames.h"
#include "game/figures/OnScreenStick.h"
#include "game/figures/WalkController.h"
#include "game/figures/WalkModeSwitch.h"
#include "game/foundation/PixelCanvas.h"
#include "game/foundation/SoundEffects.h"

using namespace engine;

namespace blockbox {
namespace {

// ---- the art ----

const Color kInk(0.16f, 0.2f, 0.35f);
// White face colour of the HUD card, reused by JumpSprite for its arrow.
const Color kCard(1.0f, 1.0f, 1.0f);
const Color kSky(0.35f, 0.65f, 0.98f);
const Color kSun(1.0f, 0.78f, 0.2f);

// The rect is read back from the finished texture, so the sprite shows the whole canvas whatever
// size the caller drew it at.
Ref<Sprite> SpriteOf(const PixelCanvas& canvas, const std::string& name) {
    Ref<Texture2D> texture = canvas.ToTexture(name);
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(texture->width()),
                                        static_cast<float>(texture->height())));
}

// A pair of little footprints, or a block to build with, on the HUD's white card.
Ref<Texture2D> ButtonArt(bool walk) {
    PixelCanvas c(128, 128);
    // Y grows upward on the canvas: this shadow starts at 2 and the ink card at 8, so 6 pixels of
    // shadow show below the card. The white face is inset by another 6, which leaves the ink as a
    // border.
    c.FillRoundedRect(Rect(6, 2, 116, 116), 26, Color(0, 0, 0, 0.18f));
    c.FillRoundedRect(Rect(6, 8, 116, 114), 26, kInk);
    c.FillRoundedRect(Rect(12, 14, 104, 102), 21, kCard);
    if (walk) {
        // The feet are drawn in mid-stride: the left one at (48, 52), the right one 20 pixels
        // higher at (80, 72), tilted by the same angle in opposite directions.
        for (int side = 0; side < 2; ++side) {
            const float x = side == 0 ? 48.0f : 80.0f;
            const float y = side == 0 ? 52.0f : 72.0f;
            c.FillEllipse({x, y}, {12, 19}, side == 0 ? 12.0f : -12.0f, kSky);
            c.FillEllipse({x - 1, y - 27}, {9, 9}, 0, kSky);
            // Toes sit 8 pixels apart in a row above the sole. For the left foot that puts them at
            // x 40, 48 and 56, at y 76.
            for (int toe = 0; toe < 3; ++toe) {
                c.FillCircle({x - 8 + toe * 8.0f, y + 24}, 4.2f, kSky);
            }
        }
    } else {
        c.FillRoundedRect(Rect(34, 30, 60, 52), 8, Color(0.92f, 0.3f, 0.3f));
        c.FillRoundedRect(Rect(40, 36, 48, 40), 6, Color(1.0f, 0.45f, 0.42f));
        // The studs start at y 82, exactly where the block's body ends (30 + 52), at x 44 and 70.
        // Moving the body means moving them too.
        for (int stud = 0; stud < 2; ++stud) {
            c.FillRoundedRect(Rect(44 + stud * 26.0f, 82, 14, 10), 4, Color(0.92f, 0.3f, 0.3f));
        }
    }
    return c.ToTexture(walk ? "WalkButton" : "BuildButton");
}

Ref<Sprite> RingSprite() {
    PixelCanvas c(200, 200);
    c.FillCircle({100, 100}, 96, Color(1, 1, 1, 0.35f));
    c.StrokeArc({100, 100}, 92, 7, 0, 360, Color(1, 1, 1, 0.9f));
    // One arrowhead for up, right, down and left. Here `side` is `d` turned by a quarter, so a
    // single formula serves the four directions. For up, the tip is (100, 180) and the base
    // corners are (112, 164) and (88, 164).
    for (int i = 0; i < 4; ++i) {
        const Vector2 d = i == 0   ? Vector2(0, 1)
                          : i == 1 ? Vector2(1, 0)
                          : i == 2 ? Vector2(0, -1)
                                   : Vector2(-1, 0);
        const Vector2 tip = Vector2(100, 100) + d * 80.0f;
        const Vector2 side(d.y, -d.x);
        c.FillTriangle(tip, tip - d * 16.0f + side * 12.0f, tip - d * 16.0f - side * 12.0f,
                       Color(1, 1, 1, 0.95f));
    }
    return SpriteOf(c, "WalkStickRing");
}

Ref<Sprite> KnobSprite() {
    PixelCanvas c(100, 100);
    // The shadow's centre is 6 pixels lower than the knob's, and its lowest point just touches the
    // bottom of the canvas (46 - 46 = 0). A bigger shadow would be cut off.
    c.FillCircle({50, 46}, 46, Color(0, 0, 0, 0.2f));
    c.FillCircle({50, 52}, 44, kInk);
    c.FillCircle({50, 52}, 38, kSun);
    c.FillCircle({42, 62}, 12, Color(1, 0.93f, 0.6f));
    return SpriteOf(c, "WalkStickKnob");
}

Ref<Sprite> JumpSprite() {
    PixelCanvas c(150, 150);
    c.FillCircle({75, 70}, 70, Color(0, 0, 0, 0.2f));
    c.FillCircle({75, 77}, 68, kInk);
    c.FillCircle({75, 77}, 60, Color(0.45f, 0.82f, 0.4f));
    // The head's base is at y 84 while the shaft reaches 88, so the two overlap by 4 pixels and
    // the arrow has no seam.
    c.FillTriangle({75, 122}, {40, 84}, {110, 84}, kCard);
    c.FillRoundedRect(Rect(60, 40, 30, 48), 8, kCard);
    return SpriteOf(c, "WalkJump");
}

Ref<Sprite> LookSprite() {
    PixelCanvas c(160, 160);
    c.FillRoundedRect(Rect(4, 4, 152, 152), 34, Color(1, 1, 1, 0.16f));
    c.FillEllipse({80, 80}, {42, 26}, 0, Color(1, 1, 1, 0.85f));
    c.FillCircle({80, 80}, 17, kInk);
    c.FillCircle({86, 86}, 6, Color(1, 1, 1, 0.9f));
    // The arrowheads mirror each other through the sign `s`: the left tip is at x 10 with its base
    // at 28, the right tip at 150 with its base at 132.
    for (int side = 0; side < 2; ++side) {
        const float s = side == 0 ? -1.0f : 1.0f;
        c.FillTriangle({80 + s * 70, 80}, {80 + s * 52, 96}, {80 + s * 52, 64},
                       Color(1, 1, 1, 0.85f));
    }
    return SpriteOf(c, "WalkLook");
}

// ---- the rig ----

Ref<GameObject> BuildRig() {
    Ref<GameObject> rig = GameObject::Create(WalkModeScenery::rigName);
    // Asleep until the first walk: its controls register their axes only then.
    rig->SetActive(false);
    // The capsule's centre is half its height above the rig's origin, so its foot is at the origin
    // (0.475 - 0.95 / 2 = 0) and the rig's position is where the walker stands. Change the height
    // and the centre together, or the figure floats or sinks.
    auto controller = rig->AddComponent<CharacterController>();
    controller->SetRadius(0.22f);
    controller->SetHeight(0.95f);
    controller->SetCenter({0.0f, 0.475f, 0.0f});
    controller->stepOffset = 0.25f;
    rig->AddComponent<AudioSource>();
    auto walker = rig->AddComponent<WalkController>();
    walker->walkSpeed = 1.8f;
    walker->runSpeed = 3.6f;
    walker->jumpSpeed = 5.6f;
    walker->groundHoldSpeed = 2.0f;
    walker->gravityFactor = 1.6f;
    // Looking is dragging on the look pad (a finger or the mouse), so the cursor stays free.
    walker->look.lockPointer = false;
    walker->jumpClip = SoundEffects::Get(SoundEffect::Popup);
    walker->landClip = SoundEffects::Get(SoundEffect::Piece);
    rig->AddComponent<DesktopWalkKeys>();
    // The camera hangs on the rig, so it moves with the walker and sleeps while the rig is
    // inactive. At 0.8 it is a little below the capsule's top of 0.95, which keeps it inside the
    // collider under a low ceiling.
    Ref<GameObject> eye = GameObject::Create("WalkCamera");
    // This is the same tag that WalkModeScenery::Build looks up to find the board's own camera, so
    // once the rig exists a second object carries it. The rig is already inactive by the time of
    // that lookup.
    eye->tag = BoardObjectNames::boardCameraTag;
    eye->transformPtr()->SetParent(rig->transform(), false);
    eye->transformPtr()->SetLocalPosition({0.0f, 0.8f, 0.0f});
    auto camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 62.0f;
    // The near plane is well within the capsule's radius of 0.22, so a wall the walker is pressed
    // against still gets drawn and is not cut open.
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 200.0f;
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.63f, 0.85f, 0.98f, 1.0f);
    return rig;
}

// ---- the controls ----

Ref<GameObject> UiItem(const Ref<GameObject>& parent, const char* name, const Ref<Sprite>& sprite,
                       Vector2 anchor, Vector2 position, Vector2 size) {
    Ref<GameObject> item = GameObject::Create(name);
    item->transformPtr()->SetParent(parent->transform(), false);
    Ref<RectTransform> rect = RectTransform::Ensure(*item);
    // Both anchors take the same point, so the size delta is the item's full size and the position
    // is an offset from that point of the parent. The jump button, anchored at (1, 0) with (-120,
    // 120), therefore keeps its distance from the lower right corner on screens of different
    // widths.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    item->AddComponent<Image>()->sprite = sprite;
    return item;
}

// Presses the relay's button while a finger holds it.
class HoldToPress : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(PointerEventData&) override {
        // The relay is looked up at the moment of the touch, so it does not matter which component
        // was added first. On an object without a relay the touch does nothing.
        if (auto relay = GetComponent<ButtonRelay>()) {
            relay->PressNamedButton();
        }
    }
    void OnPointerUp(PointerEventData&) override {
        // The release goes through the same relay as the press. Without it the named button would
        // stay down after the finger lifts.
        if (auto relay = GetComponent<ButtonRelay>()) {
            relay->ReleaseNamedButton();
        }
    }
};

Ref<GameObject> BuildControls() {
    Ref<GameObject> canvas = GameObject::Create("WalkControls");
    // Switched off before the children are added. Their input names, gains and range are assigned
    // after AddComponent, so they are in place by the time the canvas is first switched on.
    canvas->SetActive(false);
    canvas->AddComponent<Canvas>()->sortingOrder = 5;
    Ref<GameObject> look =
        UiItem(canvas, "LookPad", LookSprite(), {1, 0.5f}, {-190, 40}, {300, 300});
    // The pad feeds the two look inputs under the shared names in FigureNames, with a stronger
    // gain sideways than up and down. The names are the link to whatever reads those inputs, so
    // change them there and not here.
    auto pad = look->AddComponent<DragPad>();
    pad->style = 2;
    pad->horizontalName = FigureNames::lookXInputName;
    pad->verticalName = FigureNames::lookYInputName;
    pad->gainX = 1.4f;
    pad->gainY = 0.8f;
    Ref<GameObject> ring =
        UiItem(canvas, "StickRing", RingSprite(), {0, 0}, {150, 150}, {200, 200});
    // The ring is a picture and takes no touches, so it cannot catch a finger meant for the knob.
    ring->GetComponent<Image>()->raycastTarget = false;
    Ref<GameObject> knob =
        UiItem(canvas, "StickKnob", KnobSprite(), {0, 0}, {150, 150}, {100, 100});
    // The knob has the same anchor and position as the ring, so at rest it sits in the ring's
    // middle. It is created after the ring to be drawn over it. Move the two together.
    knob->AddComponent<OnScreenStick>()->range = 80;
    Ref<GameObject> jump =
        UiItem(canvas, "JumpButton", JumpSprite(), {1, 0}, {-120, 120}, {150, 150});
    // The relay carries the input's name and HoldToPress turns touches into its calls. HoldToPress
    // finds the relay on its own object, so both must stay on the jump button.
    jump->AddComponent<ButtonRelay>()->controlName = FigureNames::jumpInputName;
    jump->AddComponent<HoldToPress>();
    return canvas;
}

}  // namespace

// ---- the switch ----

void WalkModeScenery::Build(const Ref<GameObject>& board, const Ref<GameObject>& hudRoot) {
    Ref<GameObject> ground = GameObject::Create("WalkGround");
    ground->transformPtr()->SetParent(board->transform(), false);
    // The box is 1 thick and centred half a unit down, so its top lies exactly at the board's
    // local height 0. It reaches 5.8 from the board's middle along x and z.
    ground->transformPtr()->SetLocalPosition({0.0f, -0.5f, 0.0f});
    ground->AddComponent<BoxCollider>()->SetSize({11.6f, 1.0f, 11.6f});

    Ref<GameObject> switchObject = GameObject::Create(buttonName);
    auto button = switchObject->AddComponent<GUITexture>();
    const float size = 84.0f;
    // The inset counts pixels from the bottom, so the height is turned round to hang the button
    // from the top. On a 720-pixel screen it spans y 510 to 594, which is 126 pixels below the top
    // edge. The height is read once, here.
    button->pixelInset = Rect(10.0f, static_cast<float>(Screen::height()) - 210.0f, size, size);
    // With no scale and the x and y position at zero, the pixel inset alone decides where the
    // button is and how big. A scale would add a share of the screen to its size.
    switchObject->transformPtr()->SetLocalScale(Vector3::zero());
    switchObject->transformPtr()->SetPosition({0.0f, 0.0f, 5.0f});
    auto walkSwitch = switchObject->AddComponent<WalkModeSwitch>();
    walkSwitch->button = button;
    // Both faces are drawn now, so that changing mode is a change of texture with no drawing
    // during play.
    walkSwitch->walkTexture = ButtonArt(true);
    walkSwitch->buildTexture = ButtonArt(false);
    walkSwitch->rig = BuildRig();
    // Looked up by tag after BuildRig has made a camera with the same tag, which relies on that
    // rig being inactive. Waking the rig earlier would put two candidates in front of this lookup.
    walkSwitch->boardCamera = GameObject::FindWithTag(BoardObjectNames::boardCameraTag);
    walkSwitch->walkGround = ground;
    walkSwitch->controls = BuildControls();
    walkSwitch->hudRoot = hudRoot;
}

}  // namespace blockbox
