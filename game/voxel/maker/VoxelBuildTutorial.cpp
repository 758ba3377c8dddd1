/*
 * Plays a one-time drawing lesson in which a tweened hand and simulated input move in step. Start
 * checks the stored flag and launches the start routine, which waits for the overlay, has
 * BuildSequence lay out the whole timeline and then plays it. The timeline mixes hand tweens with
 * numbered callbacks into Step, which flip the pointer flags of the build controller and the orbit
 * camera. Hand targets are read while the timeline is built, so the points must stand in their
 * final places before that. Skip cuts the lesson short and takes the simulated pointer away from
 * both.
 */
#include "game/voxel/maker/VoxelBuildTutorial.h"

#include <cmath>

#include "engine/core/NullReferenceException.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "game/foundation/PrefsStore.h"
#include "game/voxel/maker/MakerNames.h"

using namespace engine;

namespace blockbox {

void VoxelBuildTutorial::Start() {
    if (PrefsStore::GetBool(MakerNames::tutorialDoneKey)) {
        gameObjectPtr()->SetActive(false);
    } else {
        if (!orbitCamera) {
            throw NullReferenceException("VoxelBuildTutorial: no orbit camera");
        }
        orbitCamera->usePointerObjects = true;
        StartCoroutine(StartRoutine());
        // Set now, so a lesson that is left half way never comes back.
        PrefsStore::SetBool(MakerNames::tutorialDoneKey, true);
    }
    // Shifts the orbit end point along x by the difference between the real distance and
    // orbitDragLength. With rest at (800, 300) and end at (300, 300) the distance is 500, so end.x
    // becomes 338, which is 462 away. The start routine yields before it builds anything, so
    // BuildSequence reads the shifted point.
    if (restPoint && orbitEndPoint) {
        const Vector3 rest = restPoint->position(), end = orbitEndPoint->position();
        const float distance = Vector2::Distance(Vector2(rest.x, rest.y), Vector2(end.x, end.y));
        if (distance != orbitDragLength) {
            orbitEndPoint->SetPosition(Vector3(end.x + (distance - orbitDragLength), end.y, 0));
        }
    }
}

void VoxelBuildTutorial::Skip() {
    if (sequence.IsPlaying()) {
        sequence.Kill();
    }
    // The flags are cleared by hand because the callbacks that would have switched them off die
    // with the sequence.
    if (buildController) {
        buildController->usePointerObject = false;
    }
    if (orbitCamera) {
        orbitCamera->usePointerObjects = false;
        orbitCamera->pointerRotate = false;
    }
    gameObjectPtr()->SetActive(false);
}

void VoxelBuildTutorial::HideHints() {
    for (const Ref<GameObject>& object : {hand, hintA, hintB}) {
        if (object) {
            object->SetActive(false);
        }
    }
}

// Finds where viewArea shows a world point: camera pixels are divided by the texture size,
// multiplied by the area's scaled size, then offset by the area's position and rect corner. With a
// texture 512 wide, a rect of width 400 and x -200, scale 2 and position 960, a p.x of 256 gives
// 400 + 960 - 400 = 960, the middle of the area.
Vector3 VoxelBuildTutorial::ModelPointToScreen(const Vector3& world) const {
    const Vector3 p = viewCamera->WorldToScreenPoint(world);
    const Rect r = viewArea->rect();
    const float s = canvas ? canvas->scaleFactor() : 1.0f;
    Ref<RawImage> image = viewArea->GetComponent<RawImage>();
    if (!image || !image->texture) {
        throw NullReferenceException("VoxelBuildTutorial: the view area shows no texture");
    }
    const Vector3 at = viewArea->gameObjectPtr()->transformPtr()->position();
    const float w = static_cast<float>(image->texture->width());
    const float h = static_cast<float>(image->texture->height());
    return Vector3(p.x * r.width * s / w + at.x + r.x * s, p.y * r.height * s / h + at.y + r.y * s,
                   0.0f);
}

Coroutine VoxelBuildTutorial::StartRoutine() {
    co_yield WaitForFixedUpdate();
    // An overlay that is not set, or whose Ref turns empty during the wait, ends the loop instead
    // of blocking the lesson.
    while (transitionOverlay && transitionOverlay->localScale().x < 1.0f) {
        co_yield nullptr;
    }
    co_yield SequenceBuilder();
    co_yield WaitForSeconds(0.2f);
    HideHints();
    sequence.Play();
}

Coroutine VoxelBuildTutorial::SequenceBuilder() {
    co_yield nullptr;
    BuildSequence();
}

void VoxelBuildTutorial::Step(int number) {
    // Both references are taken before the switch, so the controller and the camera must be set
    // even for steps that just show the hand.
    VoxelBuildController& c = *buildController;
    ModelOrbitCamera& o = *orbitCamera;
    switch (number) {
        case 1:
            c.usePointerObject = true;
            break;
        case 2:
        case 5:
        case 10:
        case 12:
        case 17:
        case 20:
        case 23:
        case 28:
        case 31:
        case 34:
            hand->SetActive(true);
            break;
        case 3:
        case 18:
        case 29:
            o.pointerRotate = true;
            break;
        case 4:
        case 19:
        case 30:
            o.pointerRotate = false;
            break;
        case 6:
        case 8:
        case 15:
        case 21:
        case 26:
        case 32:
            c.pointerObjectPressed = true;
            break;
        case 7:
        case 9:
        case 14:
        case 16:
        case 22:
        case 25:
        case 27:
        case 33:
            c.pointerObjectPressed = false;
            break;
        case 11:
            toolToggle->SetIsOn(true);
            break;
        case 13:
        case 24:
            c.usePointerObject = true;
            c.pointerObjectPressed = true;
            break;
        case 35:
            if (gallery->saveButton) {
                gallery->saveButton->interactable = false;
            }
            if (CreationsGallery::SecondCategory()) {
                StartCoroutine(gallery->SecondCategorySave());
            } else {
                PrefsStore::SetBool(MakerNames::tutorialSavedKey, true);
                StartCoroutine(gallery->FirstCategorySave());
            }
            break;
        default:
            break;
    }
}

void VoxelBuildTutorial::BuildSequence() {
    if (!hand) {
        throw NullReferenceException("VoxelBuildTutorial: no hand");
    }
    const Ref<Transform> h = hand->transform();
    Sequence s = Sequence::Create();
    s.Pause();
    // The callbacks run after this method has returned, so they hold the number by value and a Ref
    // that is tested first. The helper itself holds s by reference and is good only while
    // building.
    auto step = [this, &s](int number) {
        Ref<VoxelBuildTutorial> self(this);
        s.AppendCallback([self, number] {
            if (self) {
                self->Step(number);
            }
        });
    };
    auto moveTo = [&](const Vector3& to, float seconds) { s.Append(Tweens::Move(h, to, seconds)); };
    auto rest = [&](float seconds) { moveTo(restPoint->position(), seconds); };
    auto orbitEnd = [&](float seconds) { moveTo(orbitEndPoint->position(), seconds); };
    auto button = [&](int index, float seconds) {
        moveTo(buttonPoints[index]->position(), seconds);
    };
    // Numbers count from 1, so model(16) reads modelPoints[15], the last one. The projection is
    // made during building, so a camera turn in the lesson does not move targets already appended.
    auto model = [&](int number, float seconds) {
        moveTo(ModelPointToScreen(modelPoints[number - 1]->position()), seconds);
    };
    auto press = [&] { s.Append(Tweens::Scale(h, Vector3(0.75f, 0.75f, 0.75f), 0.1f)); };
    auto pressFlat = [&] { s.Append(Tweens::Scale(h, Vector3(0.75f, 0.75f, 0.0f), 0.1f)); };
    auto release = [&] { s.Append(Tweens::Scale(h, Vector3(1, 1, 1), 0.1f)); };
    auto tap = [&] { s.Append(Tweens::PunchScale(h, Vector3(-0.25f, -0.25f, 0), 0.2f, 0, 0.0f)); };
    auto wait = [&](float seconds) { s.AppendInterval(seconds); };
    enum { A = 0, B = 1, C = 2, D = 3, E = 4 };

    // 1: turn the model.
    step(1);
    rest(0.5f);
    step(2);
    wait(0.5f);
    press();
    // The orbit follows the hand from second 1.1, when the press tween has ended, to second 4.7,
    // after the release. Here the hand drags back to rest before letting go; parts 4 and 7 let go
    // at the end point.
    step(3);
    orbitEnd(1.5f);
    wait(0.5f);
    rest(1.5f);
    release();
    step(4);
    wait(1.0f);
    // 2: pick a colour, draw.
    step(5);
    button(C, 0.5f);
    tap();
    // Steps 6 and 7 make a click of 0.1 seconds on the button. Steps 8 and 9 hold the pointer down
    // from model point 1 to 2, which makes that move a stroke.
    step(6);
    wait(0.1f);
    step(7);
    model(1, 1.5f);
    pressFlat();
    step(8);
    model(2, 1.5f);
    release();
    step(9);
    wait(0.5f);
    rest(0.5f);
    // 3: the brush, another colour, paint.
    step(10);
    button(A, 0.5f);
    tap();
    step(11);
    wait(0.5f);
    step(12);
    button(D, 0.5f);
    tap();
    step(13);
    wait(0.1f);
    step(14);
    wait(0.5f);
    model(3, 0.5f);
    pressFlat();
    step(15);
    wait(0.5f);
    model(4, 1.5f);
    model(5, 0.5f);
    model(6, 1.5f);
    release();
    step(16);
    wait(0.5f);
    rest(0.5f);
    // 4: turn again.
    step(17);
    wait(0.5f);
    press();
    step(18);
    orbitEnd(1.5f);
    wait(0.5f);
    release();
    step(19);
    wait(1.0f);
    // 5: paint the other side.
    step(20);
    model(7, 0.5f);
    pressFlat();
    step(21);
    wait(0.5f);
    model(8, 1.5f);
    model(9, 0.5f);
    model(10, 1.5f);
    release();
    step(22);
    wait(0.5f);
    rest(0.5f);
    // 6: a third colour.
    step(23);
    button(E, 0.5f);
    tap();
    step(24);
    wait(0.1f);
    step(25);
    wait(0.5f);
    model(11, 0.5f);
    pressFlat();
    step(26);
    model(12, 1.5f);
    model(13, 0.5f);
    model(14, 1.5f);
    release();
    step(27);
    wait(0.5f);
    rest(0.5f);
    // 7: turn once more.
    step(28);
    wait(0.5f);
    press();
    step(29);
    orbitEnd(1.5f);
    wait(0.5f);
    release();
    step(30);
    wait(1.0f);
    // 8: a last line.
    step(31);
    model(15, 0.5f);
    pressFlat();
    step(32);
    model(16, 1.5f);
    release();
    step(33);
    wait(0.5f);
    rest(0.5f);
    // 9: save.
    step(34);
    button(B, 1.0f);
    tap();
    step(35);
    s.SetTarget(gameObject());
    // Stored last, so a missing reference that throws above leaves the member as it was.
    sequence = s;
}

}  // namespace blockbox
