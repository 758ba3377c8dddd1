/*
 * Drops a free piece on a horizontal plane where the player releases the pointer. Update starts a
 * DropRoutine each frame; it leaves at once unless free placement is selected and the release lies
 * in the drop area. Otherwise it shows the cursor briefly, casts a camera ray, lets DropPoint meet
 * it with the plane and hands the point to Drop. Drop builds the piece, fits its meshes and
 * animator, and only then raises the counters. The selection itself comes from EditorState, where
 * PieceTypeButton sets it.
 */
#include "game/board/PlaneDropper.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/NullReferenceException.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceKinds.h"
#include "game/board/TemplateHolder.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;
using engine::Input;

// Checks the count before GetChild, so a prefab with too few children fails with a message naming
// the part.
engine::Transform& RequireChild(engine::Transform& parent, int index, const char* what) {
    if (parent.childCount() <= index) {
        throw engine::NullReferenceException(std::string("PlaneDropper: the free piece has no ") +
                                             what);
    }
    return *parent.GetChild(index);
}

}  // namespace

bool PlaneDropper::InDropArea(float x, float y, float w, float h) {
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes,
    // before the divisions.
    if (!(w > 0.0f) || !(h > 0.0f)) {
        return false;
    }
    const float fx = x / w;
    const float fy = y / h;
    if (fy < 0.19f || fx < 0.07f || fx > 0.92f) {
        return false;
    }
    // Cuts off the top corners. On a 1000 x 500 screen, (750, 450) gives fx 0.75 and fy 0.9 and is
    // refused, while (500, 450) passes.
    if (fy > 0.85f && (fx > 0.7f || fx < 0.074f)) {
        return false;
    }
    // Tighter than the first edge test: what passes in the end has x strictly between 0.1 and 0.9
    // of the width and y strictly between 0.2 and 1 of the height.
    return y > 0.2f * h && y < h && x > 0.1f * w && x < 0.9f * w;
}

bool PlaneDropper::DropPoint(const engine::Ray& ray, engine::Vector3& point) {
    const engine::Vector3 origin = ray.origin;
    const engine::Vector3 direction = ray.direction;
    // Parallel to the plane: there is no drop point.
    if (std::fabs(direction.y) < 1e-6f) {
        return false;
    }
    // The distance along the ray at which y reaches dropHeight. With an origin 10 above the plane
    // and direction.y = -0.5, d = -10 / -0.5 = 20.
    const float d = (dropHeight - origin.y) / direction.y;
    point = origin + direction * d;
    // Set outright, so rounding in the line above cannot leave pieces at slightly different
    // heights.
    point.y = dropHeight;
    return std::isfinite(point.x) && std::isfinite(point.z);
}

void PlaneDropper::Start() {
    editorState = ComponentOfNamed<EditorState>(N::managerObjectName);
    if (auto persistent = engine::GameObject::Find(N::persistentObjectName)) {
        templateHolder = persistent->GetComponent<TemplateHolder>();
    }
    freePieceContainer = engine::GameObject::FindWithTag(N::freePieceContainerTag);
    dropCursor = engine::GameObject::FindWithTag(N::dropCursorTag);
    kindCounts = ComponentOfNamed<KindCounts>(BoardNames::kindCountsObjectName);
    usageStats = ComponentOfTagged<UsageStats>(N::usageStatsTag);
    // The tagged object comes first and the shared instance is the fallback. Both may be missing;
    // Drop then skips the usage count.
    if (!usageStats) {
        usageStats = UsageStats::instance;
    }
}

void PlaneDropper::Update() {
    // A routine that passes the checks lives on through its wait, while later frames start their
    // own.
    StartCoroutine(DropRoutine());
}

void PlaneDropper::ShowCursor(bool shown) {
    if (!dropCursor) {
        throw engine::NullReferenceException("PlaneDropper: no drop cursor");
    }
    dropCursor->GetComponent<engine::GUITexture>()->SetEnabled(shown);
}

engine::Coroutine PlaneDropper::DropRoutine() {
    // These tests come first, so a frame in which nothing can be dropped ends before any input or
    // screen size is read.
    if (!editorState || editorState->inputLocked || editorState->roundPlaying ||
        !editorState->type20Selected) {
        co_return;
    }
    const engine::Vector3 mouse = Input::mousePosition();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    if (!Input::GetMouseButtonUp(0) || !InDropArea(mouse.x, mouse.y, w, h)) {
        co_return;
    }
    if (!dropCursor) {
        throw engine::NullReferenceException("PlaneDropper: no drop cursor");
    }
    engine::Transform& cursor = *dropCursor->transformPtr();
    // The cursor is placed in fractions of the screen, not pixels: x = 320 on a width of 1280
    // becomes 0.25. Its z is kept as it was.
    cursor.SetPosition({mouse.x / w, mouse.y / h, cursor.position().z});
    ShowCursor(true);
    // The routine pauses here and the cursor stays visible for a tenth of a second; the code below
    // runs in a later frame.
    co_yield engine::WaitForSeconds(0.1f);

    ShowCursor(false);
    // Chosen after the wait, so a camera switch made meanwhile counts. The editor state is tested
    // again for the same reason: it was last checked before the pause.
    rayCamera =
        editorState && editorState->useAltCamera ? editorState->altCamera : engine::Camera::main();
    if (!rayCamera) {
        throw engine::NullReferenceException("PlaneDropper: no camera");
    }
    engine::Vector3 point;
    if (!DropPoint(rayCamera->ScreenPointToRay(Input::mousePosition()), point)) {
        co_return;
    }
    Drop(point);
}

void PlaneDropper::Drop(const engine::Vector3& at) {
    // Checked before Instantiate, so a missing prefab or container leaves nothing behind.
    if (!templateHolder || !templateHolder->freePiecePrefab || !freePieceContainer) {
        throw engine::NullReferenceException("PlaneDropper: no free-piece prefab or container");
    }
    const engine::Ref<engine::Prefab>& prefab = templateHolder->freePiecePrefab;
    engine::Ref<engine::GameObject> piece =
        engine::Instantiate(prefab, at, engine::Quaternion::identity());
    // Read before SetParent, which may change the local scale, and put back at the end so that the
    // piece has the prefab's local scale under its container.
    const engine::Vector3 prefabScale = piece->transformPtr()->localScale();
    piece->transformPtr()->SetParent(freePieceContainer->transform(), true);
    piece->SetActive(true);
    piece->name = BoardNames::freePieceName;
    // Any exception while the parts are fitted lands in the handler below, which removes the piece
    // and passes the exception on.
    try {
        auto parts = piece->transformPtr()->Find(N::freePieceContainerTag);
        if (!parts) {
            throw engine::NullReferenceException("PlaneDropper: the free piece has no parts");
        }
        // The order of the children matters: child 0 holds the two mesh parts, which are found by
        // name, and child 1 carries the animator driver, which is found by position alone.
        engine::Transform& holder = RequireChild(*parts, 0, "part holder");
        for (const auto& [name, mesh] : {std::pair{N::freePartNameA, templateHolder->partMeshA},
                                         std::pair{N::freePartNameB, templateHolder->partMeshB}}) {
            auto part = holder.Find(name);
            auto filter = part ? part->GetComponent<engine::MeshFilter>() : nullptr;
            if (!filter) {
                throw engine::NullReferenceException(std::string("PlaneDropper: no part ") + name);
            }
            filter->SetSharedMesh(mesh);
        }
        auto driver = RequireChild(*parts, 1, "animated part").GetComponent<AnimatorDriver>();
        if (!driver) {
            throw engine::NullReferenceException("PlaneDropper: no animator driver");
        }
        driver->ResetState();
    } catch (...) {
        // A half-made piece would stay on the board forever.
        engine::DestroyImmediate(piece);
        // Rethrown so that the caller still learns of the failure; the scale and the counters
        // below are not reached.
        throw;
    }
    piece->transformPtr()->SetLocalScale(prefabScale);
    // Counted only once the piece is complete. Both counters are optional, and a piece is dropped
    // even when neither is there.
    if (kindCounts) {
        ++kindCounts->kind100;
    }
    const int counter = UsageStats::PieceCounterOfKind(PieceKinds::kFreePieceKind);
    // A negative counter means that the kind is not counted, so it must not reach the cast to an
    // index.
    if (usageStats && counter >= 0) {
        ++usageStats->pieceCounts[static_cast<std::size_t>(counter)];
    }
}

}  // namespace blockbox
