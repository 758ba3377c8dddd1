// Sections: frames (body, face, arms); bubbles; controllers; the assembled guide.
#include "game/voxel/maker/GuideArt.h"

#include <map>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/foundation/PixelCanvas.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

namespace {

// ---- frames ------------------------------------------------------------------------

const Color kOutline(0.35f, 0.2f, 0.12f, 1.0f);
const Color kBody(1.0f, 0.66f, 0.24f, 1.0f);
const Color kBelly(1.0f, 0.85f, 0.6f, 1.0f);
const Color kCheek(1.0f, 0.45f, 0.45f, 0.45f);
const Color kEyeWhite(1.0f, 1.0f, 1.0f, 1.0f);
const Color kPupil(0.16f, 0.16f, 0.26f, 1.0f);
const Color kMouth(0.55f, 0.16f, 0.16f, 1.0f);

// An outlined ellipse: the rim first, the fill inside it.
void OutlinedEllipse(PixelCanvas& canvas, Vector2 centre, Vector2 radii, float degrees,
                     const Color& fill) {
    // Adding 3 to both radii leaves a thin ring showing round the fill: a foot of 14 by 8 gets a
    // 17 by 11 ellipse beneath it.
    canvas.FillEllipse(centre, Vector2(radii.x + 3, radii.y + 3), degrees, kOutline);
    canvas.FillEllipse(centre, radii, degrees, fill);
}

// Arm ellipses (centre, radii, angle) for a pose: left arm, right arm.
std::pair<std::array<float, 5>, std::array<float, 5>> ArmShapes(GuideArt::Arms arms) {
    using A = std::array<float, 5>;
    // Coordinates are frame pixels with y growing upwards, before the lift that DrawFrame adds.
    // The left arm keeps the same shape in every pose but Cheer.
    switch (arms) {
        // The two wave poses differ only in the right arm, centred at (108, 86) here and (112, 70)
        // in WaveDown, so alternating them makes the hand swing.
        case GuideArt::Arms::WaveUp:
            return {A{22, 46, 8, 14, -20}, A{108, 86, 8, 16, -30}};
        case GuideArt::Arms::WaveDown:
            return {A{22, 46, 8, 14, -20}, A{112, 70, 8, 16, -60}};
        case GuideArt::Arms::Cheer:
            return {A{18, 88, 8, 16, 30}, A{110, 88, 8, 16, -30}};
        case GuideArt::Arms::Think:
            // This right arm is centred inside the body ellipse, which is why DrawFrame has to
            // paint it a second time on top.
            return {A{22, 46, 8, 14, -20}, A{84, 40, 8, 14, 50}};
        case GuideArt::Arms::Point:
            // The wide radius comes first here, 16 by 7, so the arm lies nearly flat and points
            // sideways.
            return {A{22, 46, 8, 14, -20}, A{112, 50, 16, 7, -15}};
        case GuideArt::Arms::Rest:
        default:
            return {A{22, 46, 8, 14, -20}, A{106, 46, 8, 14, 20}};
    }
}

// Paints from back to front on a new canvas, so the order of the calls decides what hides what.
// Every call draws and builds a new texture; go through Frame to get the cached sprite.
Ref<Sprite> DrawFrame(GuideArt::Arms arms, GuideArt::Face face) {
    PixelCanvas canvas(GuideArt::frameSize, GuideArt::frameSize);
    // Cheering lifts the whole body a little.
    const float lift = arms == GuideArt::Arms::Cheer ? 6.0f : 0.0f;
    // Every part is placed through this helper, so the figure moves as one. With Cheer the body
    // centre goes from y 58 to 64 and its rim reaches 64 + 42 + 3 = 109, still inside the 128
    // pixel frame.
    auto at = [lift](float x, float y) { return Vector2(x, y + lift); };

    // Feet, arms behind the body, body, belly.
    OutlinedEllipse(canvas, at(48, 14), Vector2(14, 8), 0, kBody);
    OutlinedEllipse(canvas, at(80, 14), Vector2(14, 8), 0, kBody);
    // In each array, elements 0 and 1 are the centre, 2 and 3 the radii and 4 the angle. Both arms
    // must be painted before the body, which then covers their inner edges and makes them look
    // attached.
    const auto [left, right] = ArmShapes(arms);
    OutlinedEllipse(canvas, at(left[0], left[1]), Vector2(left[2], left[3]), left[4], kBody);
    OutlinedEllipse(canvas, at(right[0], right[1]), Vector2(right[2], right[3]), right[4], kBody);
    OutlinedEllipse(canvas, at(64, 58), Vector2(44, 42), 0, kBody);
    canvas.FillEllipse(at(64, 46), Vector2(28, 22), 0, kBelly);
    if (arms == GuideArt::Arms::Think) {
        // The thinking hand rests in front of the body.
        OutlinedEllipse(canvas, at(right[0], right[1]), Vector2(right[2], right[3]), right[4],
                        kBody);
    }

    // Face: cheeks, eyes (looking up and aside while thinking), mouth.
    canvas.FillCircle(at(38, 58), 7, kCheek);
    canvas.FillCircle(at(90, 58), 7, kCheek);
    // Shifts the pupils and their highlights but not the whites, so the eyes seem to turn rather
    // than move across the face.
    const Vector2 look = arms == GuideArt::Arms::Think ? Vector2(3, 4) : Vector2(0, 0);
    // The eyes sit 16 pixels either side of the middle, x 64. While thinking, the left pupil lands
    // at (48 + 1 + 3, 70 + 4) = (52, 74).
    for (float eyeX : {48.0f, 80.0f}) {
        if (face == GuideArt::Face::Blink) {
            // A closed eye is a single curved line in place of the white, pupil and highlight.
            canvas.StrokeArc(at(eyeX, 74), 8, 3, 200, 340, kPupil);
        } else {
            canvas.FillEllipse(at(eyeX, 72), Vector2(10, 12), 0, kEyeWhite);
            canvas.FillCircle(at(eyeX + 1 + look.x, 70 + look.y), 5.5f, kPupil);
            canvas.FillCircle(at(eyeX + 3 + look.x, 73 + look.y), 1.8f, kEyeWhite);
        }
    }
    // Only Talk opens the mouth. Blink falls to the other branch and smiles, so a blink changes
    // nothing but the eyes compared with Smile.
    if (face == GuideArt::Face::Talk) {
        canvas.FillEllipse(at(64, 50), Vector2(9, 7), 0, kMouth);
        // A lighter patch low in the open mouth, which spans y 43 to 57; it has to follow the dark
        // ellipse or it would be covered.
        canvas.FillEllipse(at(64, 46), Vector2(5, 2.5f), 0, Color(1.0f, 0.55f, 0.55f, 1.0f));
    } else {
        canvas.StrokeArc(at(64, 60), 12, 3.5f, 215, 325, kMouth);
    }

    // The name is built from the enum values, so Cheer with Talk gives GuideFrame3_1. Reordering
    // either enum changes these names.
    const std::string name = "GuideFrame" + std::to_string(static_cast<int>(arms)) + "_" +
                             std::to_string(static_cast<int>(face));
    Ref<Texture2D> texture = canvas.ToTexture(name);
    Ref<Sprite> sprite = Sprite::Create(
        texture, Rect(0, 0, GuideArt::frameSize, GuideArt::frameSize), Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
}

// ---- bubbles -----------------------------------------------------------------------

const Color kBubbleRim(0.32f, 0.42f, 0.6f, 1.0f);

void DrawBubbleShape(PixelCanvas& canvas) {
    const float w = GuideArt::bubbleWidth;
    const float h = GuideArt::bubbleHeight;
    // The body spans y 30 to 122, which leaves room for the 3 pixel rim above it and for the tail
    // below. The tail's base at y 40 lies 10 pixels inside the body, so the two join without a
    // seam.
    const Rect body(6, 30, w - 12, h - 36);
    // The tail points down and to the left, towards the guide.
    const Vector2 tailA(34, 40), tailB(74, 40), tailTip(14, 4);
    // The smaller of two signed distances describes the union of the shapes, so body and tail get
    // one common outline with no line between them.
    auto shape = [=](Vector2 p) {
        return std::min(PixelCanvas::RoundedRectDistance(p, body, 30),
                        PixelCanvas::TriangleDistance(p, tailA, tailB, tailTip));
    };
    // Subtracting 3 from the distance grows the shape by 3 pixels all round. The white fill that
    // follows covers all of it but the rim.
    canvas.Fill([=](Vector2 p) { return shape(p) - 3.0f; }, kBubbleRim);
    canvas.Fill(shape, Color::white());
}

Ref<Sprite> MakeBubble(bool greeting) {
    PixelCanvas canvas(GuideArt::bubbleWidth, GuideArt::bubbleHeight);
    DrawBubbleShape(canvas);
    if (greeting) {
        // Three stacked blocks on the right: "your buildings are here".
        const Color colours[] = {Color(0.93f, 0.12f, 0.14f, 1), Color(0.2f, 0.6f, 0.95f, 1),
                                 Color(1.0f, 0.8f, 0.15f, 1)};
        // The upper block is centred over the lower pair: they span x 182 to 236, middle 209, and
        // it spans 196 to 222, also middle 209.
        const Rect blocks[] = {Rect(182, 40, 26, 26), Rect(210, 40, 26, 26), Rect(196, 68, 26, 26)};
        for (int i = 0; i < 3; ++i) {
            // Each rim reaches 2 pixels past its block, which fills the 2 pixel gaps between
            // neighbours.
            Rect rim(blocks[i].x - 2, blocks[i].y - 2, blocks[i].width + 4, blocks[i].height + 4);
            canvas.FillRoundedRect(rim, 6, kBubbleRim);
            canvas.FillRoundedRect(blocks[i], 5, colours[i]);
        }
    }
    const char* name = greeting ? "GuideGreetingBubble" : "GuideBubble";
    Ref<Sprite> sprite = Sprite::Create(canvas.ToTexture(name),
                                        Rect(0, 0, GuideArt::bubbleWidth, GuideArt::bubbleHeight),
                                        Vector2(0.5f, 0.5f));
    sprite->name = name;
    return sprite;
}

// A sprite already found under the path wins over the drawn one, and `greeting` matters only when
// nothing is found. Registering the new sprite lets later calls, and GuideCharacter::Say, load it
// by path instead of drawing it again.
Ref<Sprite> LoadOrMake(const char* path, bool greeting) {
    if (auto sprite = Resources::Load<Sprite>(path)) {
        return sprite;
    }
    Ref<Sprite> sprite = MakeBubble(greeting);
    Resources::Register(path, sprite);
    return sprite;
}

// ---- controllers -------------------------------------------------------------------

using Key = std::pair<GuideArt::Arms, GuideArt::Face>;

// A looping clip of the guide's sprite: each key holds `step` seconds.
Ref<AnimationClip> SpriteLoop(const std::string& name, const std::vector<Key>& keys, float step) {
    // `keys` must not be empty, because the closing keyframe reads its front element.
    auto clip = New<AnimationClip>(name);
    clip->wrapMode = WrapMode::Loop;
    std::vector<SpriteKeyframe> frames;
    float time = 0.0f;
    // Four keys with a step of 0.18 start at 0, 0.18, 0.36 and 0.54, which leaves `time` at 0.72
    // for the closing keyframe and so for the loop's length.
    for (const Key& key : keys) {
        frames.push_back(SpriteKeyframe{time, GuideArt::Frame(key.first, key.second)});
        time += step;
    }
    // The first frame again at the end, so the last one holds its full step.
    frames.push_back(
        SpriteKeyframe{time, GuideArt::Frame(keys.front().first, keys.front().second)});
    clip->SetSpriteCurve("", std::move(frames));
    return clip;
}

std::vector<Key> TalkKeys(GuideArt::Style style) {
    using A = GuideArt::Arms;
    using F = GuideArt::Face;
    switch (style) {
        case GuideArt::Style::Wave:
            // The mouth runs out of step with the arm: it is open on the first upstroke and the
            // second downstroke, so speech and wave don't look locked together.
            return {{A::WaveUp, F::Talk},
                    {A::WaveDown, F::Smile},
                    {A::WaveUp, F::Smile},
                    {A::WaveDown, F::Talk}};
        case GuideArt::Style::Cheer:
            // Cheer frames are drawn 6 pixels higher than Rest frames, so alternating the two
            // makes the guide hop.
            return {
                {A::Cheer, F::Talk}, {A::Rest, F::Smile}, {A::Cheer, F::Smile}, {A::Rest, F::Talk}};
        case GuideArt::Style::Think:
            // The pose stays the same and only the face changes, ending on a blink.
            return {{A::Think, F::Smile},
                    {A::Think, F::Talk},
                    {A::Think, F::Smile},
                    {A::Think, F::Blink}};
        case GuideArt::Style::Talk:
        default:
            return {{A::Rest, F::Talk}, {A::Rest, F::Smile}};
    }
}

// These names label the controller and, with "Talk" added, its talk clip. Choosing a controller by
// name happens in GuideCharacter::ControllerNamed, against the MakerNames constants.
const char* StyleName(GuideArt::Style style) {
    switch (style) {
        case GuideArt::Style::Wave:
            return "GuideWave";
        case GuideArt::Style::Cheer:
            return "GuideCheer";
        case GuideArt::Style::Think:
            return "GuideThink";
        case GuideArt::Style::Talk:
        default:
            return "GuideTalk";
    }
}

// ---- the assembled guide ---------------------------------------------------------------

Ref<GameObject> UiChild(const std::string& name, const Ref<Transform>& parent, Vector2 position,
                        Vector2 size) {
    Ref<GameObject> object = GameObject::Create(name);
    object->transform()->SetParent(parent, false);
    Ref<RectTransform> rect = RectTransform::Ensure(*object);
    rect->SetSizeDelta(size);
    // Anchors are left alone here; a caller that changes them sets the position again afterwards.
    rect->SetAnchoredPosition(position);
    return object;
}

}  // namespace

// Looking up a new key inserts an empty entry, and the reference lets the drawn sprite be stored
// straight into it. The map keeps its sprites for the program's life, and all controllers and
// guides share them.
Ref<Sprite> GuideArt::Frame(Arms arms, Face face) {
    static std::map<Key, Ref<Sprite>> frames;
    Ref<Sprite>& frame = frames[Key(arms, face)];
    if (!frame) {
        frame = DrawFrame(arms, face);
    }
    return frame;
}

Ref<Sprite> GuideArt::Bubble() {
    return LoadOrMake(MakerNames::bubblePath, false);
}

Ref<Sprite> GuideArt::GreetingBubble() {
    return LoadOrMake(MakerNames::greetingBubblePath, true);
}

// The returned sprites are dropped; the calls matter for registering the bubbles under their
// paths.
void GuideArt::RegisterResources() {
    Bubble();
    GreetingBubble();
}

Ref<AnimatorController> GuideArt::Controller(Style style) {
    // Each call builds a new controller and new clips over the shared frames. The idle loop has 8
    // keys of 0.3 seconds: 2.4 seconds in all, with the eyes shut for the last 0.3.
    auto controller = New<AnimatorController>(StyleName(style));
    // Idle: a slow blink.
    controller->AddState(MakerNames::guideIdleState, SpriteLoop("GuideIdle",
                                                                {{Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Smile},
                                                                 {Arms::Rest, Face::Blink}},
                                                                0.3f));
    // The talk state is the only one that depends on the style; idle and point are the same in all
    // four controllers.
    controller->AddState(
        MakerNames::guideTalkState,
        SpriteLoop(std::string(StyleName(style)) + "Talk", TalkKeys(style), 0.18f));
    controller->AddState(MakerNames::guideBrowserState, SpriteLoop("GuidePoint",
                                                                   {{Arms::Point, Face::Talk},
                                                                    {Arms::Point, Face::Smile},
                                                                    {Arms::Point, Face::Talk},
                                                                    {Arms::Point, Face::Blink}},
                                                                   0.2f));
    return controller;
}

Ref<GuideCharacter> GuideArt::CreateGuide(const Ref<Transform>& canvas, Vector2 homePosition) {
    // Done before any guide exists, because Say fetches the greeting bubble by path and shows an
    // empty bubble if nothing is registered there.
    RegisterResources();
    Ref<GameObject> guideObject = GameObject::Create("Guide");
    // Inactive until every field is set: the guide takes its first controller on waking.
    guideObject->SetActive(false);
    guideObject->transform()->SetParent(canvas, false);
    // Stretched over the canvas, so its children are placed in canvas pixels.
    Ref<RectTransform> guideRect = RectTransform::Ensure(*guideObject);
    guideRect->SetAnchorMin(Vector2(0, 0));
    guideRect->SetAnchorMax(Vector2(1, 1));
    guideRect->SetOffsetMin(Vector2(0, 0));
    guideRect->SetOffsetMax(Vector2(0, 0));

    // An empty marker for the end of the flight in. It is a sibling of the root, not a child,
    // because the root moves and scales during the flight and would carry the target along.
    Ref<GameObject> home =
        UiChild("GuideHome", guideObject->transform(), homePosition, Vector2(frameSize, frameSize));
    Ref<RectTransform> homeRect = home->GetComponent<RectTransform>();
    homeRect->SetAnchorMin(Vector2(0, 0));
    homeRect->SetAnchorMax(Vector2(0, 0));
    // The position counts from the anchors, so it is set again now that they are at the
    // bottom-left corner.
    homeRect->SetAnchoredPosition(homePosition);

    // Figure and bubble both hang under this root, so one scale, move or activation applies to the
    // two together.
    Ref<GameObject> root =
        UiChild("GuideRoot", guideObject->transform(), homePosition, Vector2(frameSize, frameSize));
    Ref<RectTransform> rootRect = root->GetComponent<RectTransform>();
    rootRect->SetAnchorMin(Vector2(0, 0));
    rootRect->SetAnchorMax(Vector2(0, 0));
    rootRect->SetAnchoredPosition(homePosition);
    Ref<GameObject> figure =
        UiChild("GuideFigure", root->transform(), Vector2(0, 0), Vector2(frameSize, frameSize));
    // This image is what the player sees. GuideCharacter::Update copies the animated sprite into
    // it; the resting smile fills it until then.
    Ref<Image> mirror = figure->AddComponent<Image>();
    mirror->sprite = Frame(Arms::Rest, Face::Smile);
    // Lets taps on the figure pass through to whatever lies behind it.
    mirror->raycastTarget = false;

    // Placed up and to the right of the figure, so the tail at the bubble's lower left points back
    // at the guide.
    Ref<GameObject> bubbleObject = UiChild("GuideBubble", root->transform(), Vector2(150, 110),
                                           Vector2(bubbleWidth, bubbleHeight));
    Ref<Image> bubble = bubbleObject->AddComponent<Image>();
    bubble->sprite = Bubble();
    // The label is raised by 14 because the tail takes up the bottom of the sprite: the bubble's
    // body is centred at y 76, 12 above the sprite's middle at 64. Its 208 by 76 size keeps the
    // text off the rim.
    Ref<GameObject> labelObject =
        UiChild("GuideBubbleText", bubbleObject->transform(), Vector2(0, 14),
                Vector2(bubbleWidth - 48, bubbleHeight - 52));
    Ref<Text> label = labelObject->AddComponent<Text>();
    label->fontSize = 18;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = Color(0.2f, 0.24f, 0.36f, 1.0f);
    // The label covers much of the bubble, so it must not catch the taps meant for the button
    // beneath it.
    label->raycastTarget = false;
    Ref<Button> bubbleButton = bubbleObject->AddComponent<Button>();
    // Bubble and root are switched off separately: Say turns on both, while ShowIdle turns on the
    // root and keeps the bubble hidden.
    bubbleObject->SetActive(false);
    root->SetActive(false);

    Ref<GuideCharacter> guide = guideObject->AddComponent<GuideCharacter>();
    // Talk has to be the second controller, since ControllerNamed falls back to that one for names
    // it doesn't know.
    guide->firstController = Controller(Style::Wave);
    guide->secondController = Controller(Style::Talk);
    guide->thirdController = Controller(Style::Cheer);
    guide->fourthController = Controller(Style::Think);
    guide->mirrorImage = mirror;
    guide->guideRoot = root;
    guide->bubble = bubble;
    guide->bubbleLabel = label;
    guide->homePoint = home->transform();
    // The listener keeps its own reference and checks it at tap time, when the guide may be gone.
    bubbleButton->onClick.AddListener([guide] {
        if (guide) {
            guide->BubbleTapped();
        }
    });
    // Waking comes last: Awake reads firstController, so activating any earlier would start the
    // animator without one.
    guideObject->SetActive(true);
    return guide;
}

}  // namespace blockbox
