/*
 * Deletes a free piece when its tap target is tapped, either at once while type 20 is selected or
 * after a quick pair of taps. OnMouseDown feeds HandleTap, which filters by editor state and
 * screen area, then pairs the taps by time. Both ways lower the tallies and destroy the parent
 * object, since this component sits on a child.
 */
#include "game/board/PieceDoubleTapDelete.h"

#include <cmath>

#include "engine/core/NullReferenceException.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {

using N = BoardObjectNames;
using engine::Vector3;

void PieceDoubleTapDelete::Start() {
    usageStats = ComponentOfTagged<UsageStats>(N::usageStatsTag);
    if (!usageStats) {
        usageStats = UsageStats::instance;
    }
    dropEffect = engine::GameObject::FindWithTag(N::dropEffectTag);
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    kindCounts = ComponentOfNamed<KindCounts>(BoardNames::kindCountsObjectName);
    deleteArmed = false;
}

void PieceDoubleTapDelete::OnMouseDown() {
    HandleTap(engine::Input::mousePosition(), engine::Time::time());
}

bool PieceDoubleTapDelete::InTapArea(float x, float y, float width, float height) {
    const float u = x / width;
    const float v = y / height;
    if (v < 0.19f || u < 0.09f || u > 0.92f) {
        return false;
    }
    // Cuts out a rounded corner around (1, 1), measured in screen fractions: (0.9, 0.9) is 0.14
    // away and refused, (0.85, 0.85) is 0.21 away and accepted.
    return std::hypot(u - 1.0f, v - 1.0f) >= 0.19f;
}

void PieceDoubleTapDelete::HandleTap(const Vector3& screenPoint, float time) {
    if (!editorState) {
        throw engine::NullReferenceException("PieceDoubleTapDelete: no editor state");
    }
    // Refused taps return before the pairing below, so they neither start nor finish a pair.
    if (editorState->inputLocked || editorState->roundPlaying) {
        return;
    }
    if (!InTapArea(screenPoint.x, screenPoint.y, static_cast<float>(engine::Screen::width()),
                   static_cast<float>(engine::Screen::height()))) {
        return;
    }
    if (editorState->type20Selected) {
        LowerCounts();
        DestroyPiece();
        return;
    }
    if (!deleteArmed) {
        if (!firstTapSeen) {
            firstTapTime = time;
            firstTapSeen = true;
            return;
        }
        firstTapSeen = false;
        // Taps at 1.0 s and 1.15 s make a pair. A second tap at 1.3 s is too late and is used up:
        // the tap after it starts a new pair.
        if (time - firstTapTime >= pairSeconds) {
            return;
        }
        deleteArmed = true;
    }
    viewCamera = editorState->useAltCamera ? editorState->altCamera : engine::Camera::main();
    const Vector3 position = gameObjectPtr()->transformPtr()->position();
    if (viewCamera && dropEffect) {
        const Vector3 viewport = viewCamera->WorldToViewportPoint(position);
        // The effect is moved and played only if the piece's centre lies within the view, 0 to 1
        // both ways; the deletion goes ahead regardless.
        if (viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) {
            dropEffect->transformPtr()->SetPosition(position);
            if (auto particles = dropEffect->GetComponent<engine::ParticleSystem>()) {
                particles->Play();
            }
        }
    }
    LowerCounts();
    if (SoundManager::instance) {
        SoundManager::instance->PlayPieceSound();
    }
    DestroyPiece();
}

void PieceDoubleTapDelete::LowerCounts() {
    if (kindCounts) {
        kindCounts->kind100 -= 1;
    }
    if (usageStats) {
        const int counter = UsageStats::PieceCounterOfKind(PieceKinds::kFreePieceKind);
        // The checked at() throws if the kind has no counter, as a negative index turns into a
        // huge one.
        usageStats->pieceCounts.at(static_cast<std::size_t>(counter)) -= 1;
    }
}

void PieceDoubleTapDelete::DestroyPiece() {
    auto parent = gameObjectPtr()->transformPtr()->parent();
    if (!parent) {
        throw engine::NullReferenceException("PieceDoubleTapDelete on '" + gameObjectPtr()->name +
                                             "': no free piece above it");
    }
    engine::Destroy(parent->gameObject());
}

}  // namespace blockbox
