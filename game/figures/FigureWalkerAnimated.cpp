/*
 * Drives a walking figure one hop at a time: while walking is allowed, Update starts a step if
 * none is running, and stepBusy holds off the next one until a rejected probe or the end of the
 * hop clears it. ProbeStep stores the foot height in footY_, which MayHopTo compares with the
 * target's height, so the probe has to come first. HopRoutine then moves the body in board space
 * and releases the step.
 */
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
    if (AnimatorDriver* driver = FigureSteps::DriverOf(*this, driver_)) {
        // Only x and z are compared with the start of the step, so a change of height alone still
        // counts as standing.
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
    // A piece rejected here ends the step with both the state and the busy flag cleared, so a
    // later Update can choose afresh.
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
    // With unit scales the ray runs from 0.02 below the target to 0.315 above it, and any hit
    // there bars the hop.
    if (Physics::Raycast(target - Vector3(0, 0.02f * s, 0), up, 0.335f * s)) {
        return false;
    }
    return std::abs(footY_ - target.y) < levelTolerance;
}

void FigureWalkerAnimated::Vanish() {
    VanishCommon(true);
}

Coroutine FigureWalkerAnimated::HopRoutine(Vector3 target) {
    HopLeg leg;
    leg.target = BoardTransform().InverseTransformPoint(target) + Vector3(0, standHeight, 0);
    leg.start = BoardTransform().InverseTransformPoint(BodyTransform().position());
    while (leg.Going() && nextPiece) {
        if (!MayWalk()) {
            co_yield nullptr;
            continue;
        }
        // Read anew for each move, so a hop under way changes speed as soon as the tally does.
        const float step = FigureSteps::TallyOf(pieceTally, 15) != 0 ? fastHopStep : hopStep;
        FigureSteps::AdvanceHop(leg, step, stepCount >= 2, editorState.get(), BoardTransform(),
                                BodyTransform(), *transform());
        co_yield nullptr;
    }
    if (!nextPiece) {
        Vanish();
        stepBusy = false;
        stepState = 0;
        co_return;
    }
    FigureSteps::LandOnPivot(BodyTransform(), *nextPiece);
    stepBusy = false;
    stepState = 0;
}

}  // namespace blockbox
