// The guided round's hand. Sections: start-up and the route; the glide and the step
// table; pressing type buttons and touching pieces; the finish and the reset.
#include "game/board/TutorialHand.h"

#include <stdexcept>

#include "engine/core/NullReferenceException.h"
#include "engine/core/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/PieceTypeButton.h"
#include "game/board/TypeButtonGroup.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/PanelManager.h"
#include "game/foundation/RoundController.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/WidgetNames.h"

namespace blockbox {

using N = BoardObjectNames;
using engine::GameObject;
using engine::Rect;
using engine::Ref;
using engine::Vector3;

namespace {

// Where the round leaves the paint: palette colour 0 and its texel.
constexpr engine::Color kResetColour{0.929f, 0.118f, 0.141f, 1.0f};
constexpr engine::Vector2 kResetTexel{0.1f, 0.8f};

Ref<GameObject> Require(const Ref<GameObject>& object, const std::string& what) {
    if (!object) {
        throw engine::NullReferenceException("TutorialHand: no " + what);
    }
    return object;
}

}  // namespace

// ---- start-up and the route ----

std::string TutorialHand::TypeButtonTag(int type) {
    // Numbers are tried in ascending order and the first match wins, so a type chosen by two
    // buttons gets the lower one's tag.
    for (int number = 1; number <= 34; ++number) {
        if (number != PieceTypeButton::freePieceButton &&
            PieceTypeButton::TypeOfButton(number) == type) {
            return N::typeButtonTagPrefix + std::to_string(number);
        }
    }
    return "";
}

// The order of points is a contract with NextStep, which acts on fixed indices. Points 0 to 2
// belong to the demo button, 3 to 5 to button A, 6 to 17 to four dips, 18 to 20 to button B, 21 to
// 23 to a dip, 24 to 26 to button C, 27 to 29 to the last dip, and 30 is the closing hover. Adding
// or removing a point shifts the later ones away from their case numbers.
std::vector<Vector3> TutorialHand::BuildWaypoints(
    const Rect& demo, const std::array<Rect, 3>& typeButtons, float screenHeight,
    const std::function<Vector3(float, float)>& toWorld, const Vector3& piece) {
    // The hover offset scales with the screen: 60 pixels at a height of 800.
    const float lift = 0.075f * screenHeight;
    std::vector<Vector3> points;
    points.reserve(waypointCount);
    const Vector3 demoHover =
        toWorld(demo.x + 0.6f * demo.width, demo.y + 0.75f * demo.height + lift);
    points.push_back(demoHover);
    points.push_back(toWorld(demo.x + 0.6f * demo.width, demo.y + 0.75f * demo.height));
    points.push_back(demoHover);
    auto button = [&](const Rect& r) {
        const Vector3 hover = toWorld(r.x + 0.5f * r.width, r.y + 0.5f * r.height + lift);
        points.push_back(hover);
        points.push_back(toWorld(r.x + 0.5f * r.width, r.y + 0.5f * r.height));
        points.push_back(hover);
    };
    // A dip is hover, touch, hover, with the hover 3 units above the touch. The touch is therefore
    // the middle index of its three, such as 7 in 6 to 8.
    auto dip = [&](const Vector3& offset) {
        points.push_back(piece + offset + Vector3(0, 3, 0));
        points.push_back(piece + offset);
        points.push_back(piece + offset + Vector3(0, 3, 0));
    };
    button(typeButtons[0]);
    dip({-0.5f, 0, 0});
    dip({-1.5f, 0, 0});
    dip({1, 0, -1.5f});
    dip({0, 0, -0.5f});
    button(typeButtons[1]);
    dip({-2, 0, 0});
    button(typeButtons[2]);
    dip({1, 0, -2});
    points.push_back(piece + Vector3(1, 3, -2));
    return points;
}

// Also leaves the rectangle in screenRect, so after Start that field holds button C's.
Rect TutorialHand::ButtonRect(const Ref<GameObject>& button) {
    auto texture = Require(button, "type button")->GetComponent<engine::GUITexture>();
    if (!texture) {
        throw engine::NullReferenceException("TutorialHand: " + button->name + " has no texture");
    }
    screenRect = texture->GetScreenRect(tutorialCamera);
    return screenRect;
}

void TutorialHand::Start() {
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    panelManager = ComponentOfNamed<PanelManager>(N::managerObjectName);
    tutorialCamera = ComponentOfTagged<engine::Camera>(secondCameraTag);
    demoButton = GameObject::Find(demoButtonName);
    typeButtonA = GameObject::FindWithTag(TypeButtonTag(demoTypes[0]));
    typeButtonB = GameObject::FindWithTag(TypeButtonTag(demoTypes[1]));
    typeButtonC = GameObject::FindWithTag(TypeButtonTag(demoTypes[2]));
    typeButtonContainer = GameObject::FindWithTag(N::typeButtonsTag);
    // Checked ahead of the measurements, since ButtonRect and the mapping below both use the
    // camera. The editor state and panel manager may be missing; their uses are guarded instead.
    if (!tutorialCamera) {
        throw engine::NullReferenceException(std::string("TutorialHand: no camera tagged ") +
                                             secondCameraTag);
    }
    const auto tagged = GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    if (tagged.size() < 3) {
        throw std::runtime_error("TutorialHand: the tutorial level needs three pieces, it has " +
                                 std::to_string(tagged.size()));
    }
    // A missing demo button is tolerated: its three points still fill indices 0 to 2, which the
    // route skips by beginning at firstStep.
    const Rect demo = demoButton ? ButtonRect(demoButton) : Rect();
    const std::array<Rect, 3> buttons = {ButtonRect(typeButtonA), ButtonRect(typeButtonB),
                                         ButtonRect(typeButtonC)};
    engine::Camera& camera = *tutorialCamera;
    // The points are computed once here, so a button, camera or third piece that moves later
    // doesn't shift the route.
    waypoints = BuildWaypoints(
        demo, buttons, static_cast<float>(engine::Screen::height()),
        [&camera](float x, float y) {
            return camera.ScreenToWorldPoint({x, y, 10.0f});
        },
        tagged[2]->transformPtr()->position());
    // The third piece starts out selected; the touch at step 7 clears pieceSelected again.
    if (editorState) {
        editorState->selectedPiece = tagged[2];
        editorState->selectedBuildPiece = tagged[2]->GetComponent<BuildPiece>();
        editorState->pieceSelected = true;
    }
}

void TutorialHand::StartRound() {
    StartCoroutine(MainRoutine(), mainRoutineName);
}

engine::Coroutine TutorialHand::MainRoutine() {
    co_yield engine::WaitForSeconds(startWait);
    // Gathered after the wait, so pieces that exist by then get the component switched off; those
    // attached later in the round aren't visited.
    pieces = GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    for (const auto& piece : pieces) {
        if (auto touch = piece->GetComponent(WidgetNames::roundPausedComponentType)) {
            touch->SetEnabled(false);
        }
    }
    step = firstStep;
    StartMove();
}

// ---- the glide and the step table ----

void TutorialHand::StartMove() {
    StartCoroutine(MoveTo(waypoints.at(static_cast<std::size_t>(step))), moveRoutineName);
}

// Takes the target by value, so the coroutine frame keeps its own copy across the yields. At 60
// frames a second and speed 3.5 the hand covers about 0.058 units a frame.
engine::Coroutine TutorialHand::MoveTo(Vector3 target) {
    engine::Transform& hand = *gameObjectPtr()->transformPtr();
    while (Vector3::Distance(hand.position(), target) > arriveDistance) {
        hand.SetPosition(
            Vector3::MoveTowards(hand.position(), target, speed * engine::Time::deltaTime()));
        co_yield nullptr;
    }
    // Closes the last 0.2 units or less, so the next glide starts exactly on a waypoint.
    hand.SetPosition(target);
    NextStep();
}

engine::Coroutine TutorialHand::AdvanceAfterWait() {
    // The length is picked while step still names the point just reached: 4 seconds at 29,
    // otherwise 1.2. The highlight from a button press stays up through this pause.
    co_yield engine::WaitForSeconds(step == longPauseStep ? longPauseSeconds : pauseSeconds);
    step += 1;
    if (panelManager) {
        panelManager->SetHighlightActive(false);
    }
    StartMove();
}

void TutorialHand::Advance() {
    step += 1;
    // Arriving at point 30 raises step to 31, which ends the round instead of starting another
    // glide.
    if (step > lastStep) {
        Finish();
        return;
    }
    StartMove();
}

// Here step is the index of the point just reached. Contacts with a button or piece act and move
// on without a pause, and the hover after each contact waits. The hovers before a piece (6, 9, 12,
// 15, 21, 27) and point 30 fall to the default.
void TutorialHand::NextStep() {
    auto wait = [this] { StartCoroutine(AdvanceAfterWait(), waitRoutineName); };
    switch (step) {
        case 3:
        case 18:
        case 24:
            // Speeds up the two glides to the button and back: 3.5 * 2.8 = 9.8, until the matching
            // division at 5, 20 or 26. The two must stay paired, or the speed would change from
            // one press to the next.
            speed *= buttonSpeedFactor;
            Advance();
            return;
        case 4:
            PressTypeButton(0);
            Advance();
            return;
        case 19:
            PressTypeButton(1);
            Advance();
            return;
        case 25:
            PressTypeButton(2);
            Advance();
            return;
        case 5:
        case 20:
        case 26:
            speed /= buttonSpeedFactor;
            wait();
            return;
        case 7:
            TouchPiece(2, 2, true);
            Advance();
            return;
        case 10:
            TouchPiece(-1, 2, false);
            Advance();
            return;
        case 13:
            TouchPiece(4, 3, false);
            Advance();
            return;
        case 16:
            TouchPiece(2, 3, false);
            Advance();
            return;
        case 22:
            TouchPiece(7, 0, false);
            Advance();
            return;
        case 28:
            TouchPiece(8, 0, false);
            Advance();
            return;
        case 8:
        case 11:
        case 14:
        case 17:
        case 23:
        case 29:
            wait();
            return;
        default:
            Advance();
            return;
    }
}

// ---- pressing type buttons and touching pieces ----

bool TutorialHand::SkinnedGroup() const {
    return typeButtonContainer && typeButtonContainer->GetComponent<TypeButtonGroup>();
}

// The highlight child is switched in both kinds of group, the skin only in a skinned one. A button
// lacking either part keeps working with the other.
void TutorialHand::ShowButton(GameObject& button, bool pressed, bool skinned) {
    if (skinned) {
        if (auto skin = button.GetComponent<SkinnedButton>()) {
            pressed ? skin->ShowPressed() : skin->ShowNormal();
        }
    }
    if (auto highlight = button.transformPtr()->Find(N::typeHighlightName)) {
        highlight->gameObjectPtr()->SetActive(pressed);
    }
}

void TutorialHand::PressTypeButton(int which) {
    const int type = demoTypes.at(static_cast<std::size_t>(which));
    const std::string tag = TypeButtonTag(type);
    GameObject& container = *Require(typeButtonContainer, "type button container");
    const bool skinned = SkinnedGroup();
    engine::Transform& children = *container.transformPtr();
    // Each button is first shown normal and the matching one then pressed, so an earlier choice is
    // cleared in the same pass.
    for (buttonIndex = 0; buttonIndex < children.childCount(); ++buttonIndex) {
        GameObject& button = *children.GetChild(buttonIndex)->gameObjectPtr();
        ShowButton(button, false, skinned);
        if (button.tag == tag) {
            ShowButton(button, true, skinned);
            if (panelManager) {
                const Vector3 at = button.transformPtr()->position();
                panelManager->MoveHighlight(at.x, at.y, 10.0f);
                panelManager->SetHighlightActive(true);
            }
        }
    }
    const auto& select = BoardLinks::Get().selectType;
    if (!select) {
        throw std::runtime_error("no type selection is linked to the board");
    }
    select(type);
}

void TutorialHand::TouchPiece(int index, int touchType, bool clearSelection) {
    if (editorState) {
        editorState->inputLocked = true;
        if (clearSelection) {
            editorState->pieceSelected = false;
        }
    }
    // Fetched again for each touch, because indices such as 7 and 8 count pieces attached since
    // the start.
    const auto tagged = GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    // A negative index means the last entry. On an empty list size() - 1 wraps to a huge value,
    // and the check below throws before it is used.
    const std::size_t at = index < 0 ? tagged.size() - 1 : static_cast<std::size_t>(index);
    if (tagged.empty() || at >= tagged.size()) {
        throw std::out_of_range("TutorialHand: step " + std::to_string(step) + " needs piece " +
                                std::to_string(index) + " of " + std::to_string(tagged.size()));
    }
    auto piece = tagged[at]->GetComponent<BuildPiece>();
    if (!piece) {
        throw engine::NullReferenceException("TutorialHand: " + tagged[at]->name +
                                             " is no building piece");
    }
    piece->TouchFace(touchType);
}

// ---- the finish and the reset ----

void TutorialHand::Finish() {
    for (const auto& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        engine::Destroy(piece);
    }
    if (typeButtonContainer) {
        const bool skinned = SkinnedGroup();
        engine::Transform& children = *typeButtonContainer->transformPtr();
        for (int i = 0; i < children.childCount(); ++i) {
            GameObject& button = *children.GetChild(i)->gameObjectPtr();
            ShowButton(button, button.tag == N::defaultTypeButtonTag, skinned);
        }
    }
    BoardLinks& links = BoardLinks::Get();
    if (links.selectType) {
        links.selectType(0);
    }
    if (links.choosePaint) {
        links.choosePaint(kResetColour, kResetTexel);
    }
    // Ending the round comes last, so the buttons, type and paint have been reset when the
    // controller takes over.
    auto round = ComponentOfNamed<RoundController>(N::managerObjectName);
    if (!round) {
        throw engine::NullReferenceException("TutorialHand: no round controller");
    }
    round->EndRound();
}

void TutorialHand::ResetTutorial() {
    // Whichever routine is pending must stop before Finish, or it would go on to move the hand or
    // touch pieces after the board was cleared.
    for (const char* name : {mainRoutineName, moveRoutineName, waitRoutineName}) {
        StopCoroutine(name);
    }
    Finish();
}

}  // namespace blockbox
