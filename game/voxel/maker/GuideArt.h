#pragma once
// The guide character's look, drawn and built in code: its sprite frames (a round, warm
// orange buddy with big eyes, in several arm poses and faces), its speech bubbles, its
// four animator controllers, and a complete guide on a UI canvas.
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "game/voxel/maker/GuideCharacter.h"

namespace blockbox {

class GuideArt {
public:
    GuideArt() = delete;

    enum class Arms { Rest, WaveUp, WaveDown, Cheer, Think, Point };
    enum class Face { Smile, Talk, Blink };
    // The four controllers: the first, second (the plain talker, for other names),
    // third and fourth of GuideCharacter.
    enum class Style { Wave, Talk, Cheer, Think };

    static constexpr int frameSize = 128;
    static constexpr int bubbleWidth = 256;
    static constexpr int bubbleHeight = 128;

    // A frame of the guide (made once per pose and face).
    static engine::Ref<engine::Sprite> Frame(Arms arms, Face face);
    // The plain speech bubble (MakerNames::bubblePath) and the level browser's greeting
    // bubble with its little picture of stacked blocks (MakerNames::greetingBubblePath).
    static engine::Ref<engine::Sprite> Bubble();
    static engine::Ref<engine::Sprite> GreetingBubble();
    // Registers both bubbles as resources (idempotent).
    static void RegisterResources();

    // A controller with the states every guide plays (idle, talk and point; idle first),
    // animating the sprite of the SpriteRenderer on the guide's own object.
    static engine::Ref<engine::AnimatorController> Controller(Style style);

    // A complete guide under an overlay canvas's transform: the guide object with its
    // controllers, a root (hidden until the guide is shown) holding the figure image and
    // the bubble with its label, and the home spot at `homePosition` (canvas pixels from
    // the bottom-left). A tap on the bubble calls BubbleTapped.
    static engine::Ref<GuideCharacter> CreateGuide(const engine::Ref<engine::Transform>& canvas,
                                                   engine::Vector2 homePosition);
};

}  // namespace blockbox
