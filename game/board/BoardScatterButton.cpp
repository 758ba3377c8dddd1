/*
 * Runs the scatter from the tap to the unlocking of the editor. Update sets the locks, closes the
 * panel and gives ScatterRoutine to the editor state, which Start must have found by then. The
 * routine measures the pieces, gets one direction for each from ScatterDirections and passes both
 * to the launch function linked in BoardLinks, then waits for the flight and undoes the locks.
 * ClearRoutine shares none of that path: it destroys the pieces in one go and sends its own HUD
 * cue.
 */
#include "game/board/BoardScatterButton.h"

#include <stdexcept>

#include "engine/core/NullReferenceException.h"
#include "engine/math/Bounds.h"
#include "engine/render/Renderer.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/HudCue.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/TemplatePanel.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

namespace {

void CueHud(const Ref<GameObject>& hud, int which) {
    if (!hud) {
        return;
    }
    if (HudCue* cue = FindOnObject<HudCue>(*hud)) {
        cue->Cue(which);
    }
}

}  // namespace

void BoardScatterButton::Start() {
    templatePanel = GameObject::FindWithTag(FoundationNames::templatePanelTag);
    editorState = ComponentOfNamed<EditorState>(FoundationNames::managerObjectName);
    hudObject = GameObject::FindWithTag(FoundationNames::firstHudTag);
}

void BoardScatterButton::Update() {
    if (!TappedOn(GetComponent<engine::GUITexture>().get())) {
        return;
    }
    if (!editorState) {
        throw engine::NullReferenceException("BoardScatterButton: no editor state");
    }
    // Both flags go up before the routine's first wait, so they already hold during the 0.25 s
    // before the launch; ScatterRoutine lowers them at its end.
    editorState->hudModeLocked = true;
    editorState->scatterRunning = true;
    if (templatePanel) {
        if (auto panel = templatePanel->GetComponent<TemplatePanel>()) {
            panel->Close();
        }
    }
    // Closing the panel hides this button with it, and a hidden object runs no routine:
    // the manager, there for the whole editor, carries the scatter to its unlocking end.
    editorState->StartCoroutine(ScatterRoutine());
}

std::vector<Vector3> BoardScatterButton::ScatterDirections(const std::vector<Vector3>& positions,
                                                           const Vector3& centre) {
    std::vector<Vector3> directions;
    directions.reserve(positions.size());
    float loweredY = centre.y;
    for (const Vector3& position : positions) {
        Vector3 d = position - centre;
        // A piece exactly on the centre has a zero offset and so no direction. Measuring from a
        // point 0.5 lower gives it one: with the centre at (0, 2, 0), the first such piece
        // measures from y = 1.5 and gets (0, 0.5, 0), the second from y = 1 and gets (0, 1, 0).
        // After normalising, both point along (0, 1, 0).
        if (d == Vector3::zero()) {
            loweredY -= 0.5f;
            d = position - Vector3(centre.x, loweredY, centre.z);
        }
        directions.push_back(d.normalized());
    }
    return directions;
}

engine::Coroutine BoardScatterButton::ScatterRoutine() {
    co_yield engine::WaitForSeconds(startWait);
    std::vector<Ref<GameObject>> pieces = GameObject::FindGameObjectsWithTag(BoardNames::pieceTag);
    // Both corners start at the origin, so the box reaches at least that far: pieces spanning x =
    // 2 to 4 give max 4 and min 0, hence a centre at x = 2, not 3. With no pieces the centre is
    // the origin.
    Vector3 max = Vector3::zero();
    Vector3 min = Vector3::zero();
    for (const auto& piece : pieces) {
        auto renderer = piece->GetComponent<engine::Renderer>();
        if (!renderer) {
            throw engine::NullReferenceException("BoardScatterButton: piece '" + piece->name +
                                                 "' has no renderer");
        }
        const engine::Bounds bounds = renderer->bounds();
        max = Vector3::Max(max, bounds.max());
        min = Vector3::Min(min, bounds.min());
    }
    const Vector3 centre = (max + min) / 2.0f;
    std::vector<Vector3> positions;
    for (const auto& piece : pieces) {
        positions.push_back(piece->transformPtr()->position());
    }
    // directions[i] belongs to pieces[i] because the positions were gathered in the order of
    // pieces; the launch loop relies on that pairing.
    const std::vector<Vector3> directions = ScatterDirections(positions, centre);
    const auto& launch = BoardLinks::Get().launchPiece;
    if (!launch) {
        throw std::runtime_error("no piece launch is linked to the board");
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        launch(*pieces[i], directions[i]);
    }
    co_yield engine::WaitForSeconds(flightWait);
    CueHud(hudObject, scatterCue);
    // The reference is tested again because two waits lie between the start of the routine and
    // this point.
    if (editorState) {
        EditorState& state = *editorState;
        state.boardSettled = true;
        state.hudModeLocked = false;
        state.panelButtonsLocked = false;
        state.numberedButtonsLocked = false;
        state.saveButtonLocked = false;
        // The scatter is the template panel's other way out: like its cancel, it lifts the
        // input lock and the board-touch block the panel's opening set, or the editor
        // would take no touch again.
        state.inputLocked = false;
        state.boardTouchEnabled = true;
        PrefsStore::SetBool(SettingsKeys::lockBlockKey, false);
        state.scatterRunning = false;
    }
    if (hudObject) {
        if (auto skin = hudObject->GetComponent<SkinnedButton>()) {
            skin->ShowNormal();
        }
    }
}

engine::Coroutine BoardScatterButton::ClearRoutine() {
    for (const char* tag : {BoardNames::pieceTag, BoardNames::freePieceTag}) {
        for (const auto& object : GameObject::FindGameObjectsWithTag(tag)) {
            engine::Destroy(object);
        }
    }
    co_yield engine::WaitForSeconds(clearWait);
    // The HUD object is looked up here instead of taken from hudObject, so this routine does not
    // depend on Start having run.
    CueHud(GameObject::FindWithTag(FoundationNames::firstHudTag), clearCue);
}

}  // namespace blockbox
