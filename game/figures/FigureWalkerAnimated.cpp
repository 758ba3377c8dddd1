#include "game/figures/FigureWalkerAnimated.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/figures/FigureSteps.h"
#include "game/foundation/AnimatorDriver.h"

using namespace engine;

namespace blockbox {

void FigureWalkerAnimated::Start() {
    FigureWalker::Start();
    pieceTally = FigureSteps::FindPieceTally();
    stepCount = 0;
    stepStartLocal = currentLocal = BodyTransform().localPosition();
}

bool FigureWalkerAnimated::MayWalk() const {
    return !editorState || editorState->figuresMayWalk();
}

void FigureWalkerAnimated::Update() {
    currentLocal = BodyTransform().localPosition();
    if (settlePending) {
        StartCoroutine(SettleRoutine());
    }
    if (auto driver = GetComponent<AnimatorDriver>()) {
        const bool standing = std::abs(stepStartLocal.x - currentLocal.x) < 0.001f &&
                              std::abs(stepStartLocal.z - currentLocal.z) < 0.001f;
        driver->SetState(standing ? 2 : 0);
    }
    if (!MayWalk()) {
        return;
    }
    if (!stepBusy) {
        stepBusy = true;
        ChooseStep();
    }
    if (supportWatch) {
        supportWatch = false;
        CheckSupport();
    }
}

void FigureWalkerAnimated::ChooseStep() {
    stepCount += 1;
    stepStartLocal = BodyTransform().localPosition();
    FigureWalker::ChooseStep();
}

bool FigureWalkerAnimated::ProbeStep() {
    footY_ = transform()->position().y - footLevel * Scale();
    if (!FigureWalker::ProbeStep()) {
        return false;
    }
    if (FigureSteps::IsAnyKind(nextPiece, {20, 22, 19})) {
        stepState = 0;
        stepBusy = false;
        return false;
    }
    return true;
}

bool FigureWalkerAnimated::Walkable(const Ref<GameObject>& piece) const {
    return FigureSteps::IsAnyKind(piece, {1, 0, 26});
}

void FigureWalkerAnimated::Refuse() {
    supports[1] = supports[0];
    FigureWalker::Refuse();
}

bool FigureWalkerAnimated::MayHopTo(const Vector3& target) {
    const float s = Scale();
    const Vector3 up = Vector3::Scale(Vector3::up(), BoardTransform().localScale());
    if (Physics::Raycast(target - Vector3(0, 0.02f * s, 0), up, 0.335f * s)) {
        return false;
    }
    return std::abs(footY_ - target.y) < levelTolerance;
}

void FigureWalkerAnimated::Vanish() {
    VanishCommon(true);
}

Coroutine FigureWalkerAnimated::HopRoutine(Vector3 target) {
    Vector3 localTarget =
        BoardTransform().InverseTransformPoint(target) + Vector3(0, standHeight, 0);
    float travelled = 0.0f;
    Vector3 localStart = BoardTransform().InverseTransformPoint(BodyTransform().position());
    while (travelled < (localStart - localTarget).magnitude() && nextPiece) {
        if (!MayWalk()) {
            co_yield nullptr;
            continue;
        }
        Transform& boardSpace = BoardTransform();
        if (stepCount >= 2 && editorState) {
            const Vector3 shift = editorState->boardShift();
            localStart =
                boardSpace.InverseTransformPoint(boardSpace.TransformPoint(localStart) - shift);
            localTarget =
                boardSpace.InverseTransformPoint(boardSpace.TransformPoint(localTarget) - shift);
        }
        if (editorState) {
            editorState->boardShift() = Vector3::zero();
        }
        travelled += FigureSteps::TallyOf(pieceTally, 15) != 0 ? fastHopStep : hopStep;
        const Vector3 dir = (localTarget - localStart).normalized();
        BodyTransform().SetLocalPosition(localStart + dir * travelled);
        const Vector3 flat(dir.x, 0.0f, dir.z);
        if (flat != Vector3::zero()) {
            transform()->SetForward(boardSpace.TransformDirection(flat.normalized()));
        }
        co_yield nullptr;
    }
    if (!nextPiece) {
        Vanish();
        stepBusy = false;
        stepState = 0;
        co_return;
    }
    const Vector3 pivot = nextPiece->transformPtr()->position();
    BodyTransform().SetPosition({pivot.x, BodyTransform().position().y, pivot.z});
    stepBusy = false;
    stepState = 0;
}

}  // namespace blockbox
