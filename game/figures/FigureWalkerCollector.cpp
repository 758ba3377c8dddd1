/*
 * Walks a figure over the board and turns its steps towards a piece it hunts. Update runs one step
 * at a time; ChooseStep calls FindTarget and, with no target in hand, falls back on the inherited
 * random step. With a target, SteerOffRamp or SteerOnRamp picks the reachable piece nearest to it,
 * RunHunt puts that piece through the inherited checks and starts the hop, and AfterHopMove takes
 * the target once it is close. These stages hand over through nextPiece, stepState and supports,
 * and a step is steered only from stepState 0.
 */
#include "game/figures/FigureWalkerCollector.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SceneQueries.h"
#include "engine/text/NumberText.h"
#include "engine/time/Time.h"
#include "game/figures/FigureNames.h"
#include "game/figures/FigureSteps.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/SoundManager.h"

using namespace engine;

namespace blockbox {
void FigureWalkerCollector::Start() {
    huntLastReset = Time::time();
    FigureWalkerPlaced::Start();
}

void FigureWalkerCollector::Update() {
    currentLocal = BodyTransform().localPosition();
    // The timer runs from its own last reset, not from the moment a target was found: a target
    // found 4 seconds after a reset is dropped about 1 second later, and the next step may scan
    // again.
    if (Time::time() > huntLastReset + idleSeconds) {
        huntLastReset = Time::time();
        if (hasTarget) {
            hasTarget = false;
            target = {};
        }
    }
    if (settlePending) {
        StartCoroutine(SettleRoutine());
    }
    if (AnimatorDriver* driver = FigureSteps::DriverOf(*this, driver_)) {
        driver->SetState(0);
    }
    if (!MayWalk()) {
        return;
    }
    // The flag goes up before the call because ChooseStep may clear it again when no step comes of
    // it; setting it afterwards would block the figure.
    if (!stepBusy) {
        stepBusy = true;
        ChooseStep();
    }
    if (supportWatch) {
        supportWatch = false;
        CheckSupport();
    }
}

void FigureWalkerCollector::PlaceOnBoard() {
    FigureWalkerPlaced::PlaceOnBoard();
    hasTarget = false;
    target = {};
    lastDirection = -1;
}

void FigureWalkerCollector::OnFirstSupport(const Ref<GameObject>& support) {
    Debug::Log(FigureNames::supportFoundMessage + support->name);
}

// ---- the hunt ----

bool FigureWalkerCollector::IsTargetAt(const Ref<GameObject>& object, float footY, float s) const {
    if (!object) {
        return false;
    }
    // The foot level is compared at half a scaled unit below the pivot: with s = 1, a pivot at
    // height 1.5 matches a foot at 1.0, give or take 0.001.
    const float pointY = object->transformPtr()->position().y - 0.5f * s;
    return (onRamp || std::abs(pointY - footY) < 0.001f * s) && IsCandidate(object);
}

bool FigureWalkerCollector::AnyTargetWithin(const Vector3& origin, float reach, float footY,
                                            float s) const {
    // Every hit of the scan lies within `reach` of its origin, so its collider's broadphase
    // box meets this one.
    const Vector3 box(std::abs(reach), std::abs(reach), std::abs(reach));
    // This is a cheap test before the 60 casts. A true answer does not promise a hit, since the
    // corners of the box lie further out than the rays reach and a piece can stand between two
    // rays.
    for (Collider* collider : queries::BoxCandidates(origin - box, origin + box)) {
        if (IsTargetAt(Ref<GameObject>(collider->gameObjectPtr()), footY, s)) {
            return true;
        }
    }
    return false;
}

bool FigureWalkerCollector::IsCandidate(const Ref<GameObject>& object) const {
    if (collectMode) {
        return FigureSteps::IsKind(object, 32);
    }
    return FigureSteps::IsAnyKind(object, {19, 20, 32, 31, 30, 33, 34});
}

void FigureWalkerCollector::FindTarget() {
    if (hasTarget) {
        // The reference can go empty while the flag is still up. This call then only lowers the
        // flag, and the scan waits for the next call.
        if (!target) {
            hasTarget = false;
        }
        return;
    }
    const float s = Scale();
    Transform& boardSpace = BoardTransform();
    const Vector3 forward =
        boardSpace.InverseTransformDirection(transform()->forward()).normalized();
    const Vector3 figure = transform()->position();
    const Vector3 origin = figure - Vector3(0, 0.1f * s, 0);
    const float footY = figure.y - Constants().footLevel * s;
    const Vector3 foot(figure.x, footY, figure.z);
    if (!AnyTargetWithin(origin, scanLength * s, footY, s)) {
        return;  // no ray of the scan could find one
    }
    float best = 1000000.0f;
    for (int i = 0; i < scanRays; ++i) {
        // Steps of 6 degrees over 60 rays make the full circle: i = 0 looks forward, i = 15 is a
        // quarter turn and i = 59 stops at 354 degrees.
        const Vector3 turned = Quaternion::AngleAxis(i * 6.0f, Vector3::up()) * forward;
        const Vector3 direction = Vector3::Scale(turned, boardSpace.localScale());
        // Every hit along the ray is examined, so a piece of another kind in front does not hide a
        // target behind it.
        for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, scanLength * s)) {
            Ref<GameObject> object = FigureSteps::HitObject(hit);
            if (!IsTargetAt(object, footY, s)) {
                continue;
            }
            const Vector3 point = object->transformPtr()->position() - Vector3(0, 0.5f * s, 0);
            const float distance = Vector3::Distance(point, foot);
            if (distance < best) {
                best = distance;
                target = object;
                hasTarget = true;
                if (collectMode && huntClip) {
                    if (auto source = GetComponent<AudioSource>()) {
                        source->PlayOneShot(huntClip);
                    }
                }
            }
        }
    }
}

// Makes a greedy choice: of the pieces reached in the eight directions it keeps the one whose
// pivot lies nearest to the target, with no look further ahead. Ramps and level pieces compete for
// the same best distance. The winner is left in nextPiece, with stepState 2 for a ramp and 1 for a
// piece that KindCheck still has to pass.
bool FigureWalkerCollector::SteerOffRamp() {
    const float s = Scale();
    const Vector3 figure = transform()->position();
    const Vector3 lowered = figure - Vector3(0, Constants().stepDrop * s, 0);
    const Vector3 goal = target->transformPtr()->position();
    float best = 100000.0f;
    bool found = false;
    // The distance is written even when the answer is false; best is captured by reference, so
    // each call compares with the latest winner.
    auto nearer = [&](const Ref<GameObject>& object, float& distance) {
        distance = Vector3::Distance(object->transformPtr()->position(), goal);
        return distance < best;
    };
    for (int i = 0; i < 8; ++i) {
        // The direction refused last is left out, otherwise the same nearest piece would be chosen
        // and refused again on each try.
        if (i == lastDirection) {
            continue;
        }
        const Vector3 direction = directions[static_cast<std::size_t>(i)];
        const float length = probeLengths[static_cast<std::size_t>(i)];
        RaycastHit hit;
        bool castLowered = true;
        if (Physics::Raycast(figure, direction, hit, length)) {
            Ref<GameObject> object = FigureSteps::HitObject(hit);
            float distance = 0.0f;
            // Something at body height closes this direction for the lowered ray, unless it is a
            // kind 20 or 19 piece that lies nearer to the target than the best so far.
            castLowered = false;
            if (object && nearer(object, distance)) {
                if (FigureSteps::IsKind(object, 13)) {
                    best = distance;
                    nextPiece = object;
                    stepState = 2;
                    stepIndex_ = i;
                    found = true;
                } else if (FigureSteps::IsAnyKind(object, {20, 19})) {
                    castLowered = true;
                }
            }
        }
        if (!castLowered) {
            continue;
        }
        const Vector3 scaled = Vector3::Scale(direction, BoardTransform().localScale());
        if (Physics::Raycast(lowered, scaled, hit, length * s)) {
            Ref<GameObject> object = FigureSteps::HitObject(hit);
            float distance = 0.0f;
            if (object && nearer(object, distance) && !StepRayRefuses(object)) {
                best = distance;
                nextPiece = object;
                stepState = 1;
                stepIndex_ = i;
                found = true;
            }
        }
    }
    // The front support is set only after all directions are compared, so it names the final
    // winner and not a candidate that was later beaten.
    if (found) {
        supports[1] = nextPiece;
    }
    return found;
}

// Looks both ways along the ramp in two passes that share one best distance. Once a further ramp
// is found, the lowered casts are skipped for the rest of the search, so a level piece can no
// longer replace it.
bool FigureWalkerCollector::SteerOnRamp() {
    const float s = Scale();
    const Vector3 goal = target->transformPtr()->position();
    float best = 100000.0f;
    bool found = false;
    bool rampFound = false;
    Vector3 origin = transform()->position();
    Vector3 along = rampDirection;
    for (int pass = 0; pass < 2; ++pass) {
        const Vector3 direction = BoardTransform().TransformDirection(along);
        RaycastHit hit;
        if (Physics::Raycast(origin, direction, hit, rampProbe)) {
            Ref<GameObject> object = FigureSteps::HitObject(hit);
            // With no object the distance is set equal to best, so the strict comparison below
            // fails without a separate null test.
            const float distance =
                object ? Vector3::Distance(object->transformPtr()->position(), goal) : best;
            if (FigureSteps::IsKind(object, 13) && distance < best) {
                best = distance;
                nextPiece = object;
                stepState = 2;
                found = rampFound = true;
            }
        }
        const Vector3 lowered = origin - Vector3(0, Constants().stepDrop * s, 0);
        if (!rampFound) {
            const Vector3 scaled = Vector3::Scale(directions[static_cast<std::size_t>(pass)],
                                                  BoardTransform().localScale());
            if (Physics::Raycast(lowered, scaled, hit,
                                 probeLengths[static_cast<std::size_t>(pass)] * s)) {
                Ref<GameObject> object = FigureSteps::HitObject(hit);
                const float distance =
                    object ? Vector3::Distance(object->transformPtr()->position(), goal) : best;
                if (object && distance < best && !StepRayRefuses(object)) {
                    best = distance;
                    nextPiece = object;
                    stepState = 1;
                    found = true;
                }
            }
        }
        // The second pass looks the other way along the ramp.
        if (std::abs(std::abs(along.x) - 1.0f) < 0.001f) {
            // Only a component of size 1 is turned round: (1, 0, 0) becomes (-1, 0, 0), and the
            // zero components stay as they are.
            along.x = -along.x;
        }
        if (std::abs(std::abs(along.z) - 1.0f) < 0.001f) {
            along.z = -along.z;
        }
        origin = lowered + Vector3(0, 0.38f, 0);
    }
    if (found) {
        supports[1] = nextPiece;
    }
    return found;
}

void FigureWalkerCollector::ChooseStep() {
    FindTarget();
    // RunStep counts the step and records its start itself, so this branch has to leave before the
    // same work is done below.
    if (!hasTarget || placementPending || stepState != 0) {
        RunStep();
        return;
    }
    stepCount += 1;
    stepStartLocal = BodyTransform().localPosition();
    // Refreshes supports[0] before steering, because a refusal off the ramp falls back on it.
    ProbeWhereStanding();
    const bool found = onRamp ? SteerOnRamp() : SteerOffRamp();
    if (!found) {
        if (onRamp) {
            WalkRampAgain();
        } else {
            // Freeing the flag lets a later Update try again; on a ramp WalkRampAgain keeps it set
            // until its hop has ended.
            stepBusy = false;
        }
        return;
    }
    RunHunt();
}

// Runs the same chain as the end of RunStep: KindCheck raises state 1 to 2, SearchTop raises 2 to
// 3, and a failure in either has already been dealt with by RefuseStep, so returning is enough.
void FigureWalkerCollector::RunHunt() {
    if (stepState == 1 && !KindCheck()) {
        return;
    }
    if (stepState == 2 && !SearchTop()) {
        return;
    }
    if (stepState == 3) {
        HopFromSearch();
    }
}

bool FigureWalkerCollector::StepRayRefuses(const Ref<GameObject>& hit) const {
    // Kinds 31, 32 and 33 pass this ray test, unlike in the placed figure, but KindCheck turns
    // them down later. Off a ramp that way round goes through RefuseStep, which remembers the
    // direction.
    return FigureSteps::IsAnyKind(hit, {20, 22, 19});
}

bool FigureWalkerCollector::HeadRoomBlocks(const Vector3& from, float length) const {
    for (const RaycastHit& hit : Physics::RaycastAll(from, Vector3::up(), length)) {
        // Pieces of kinds 20 and 19 do not count as a ceiling, so the figure can hop to a top on
        // which one of its targets stands.
        if (!FigureSteps::IsAnyKind(FigureSteps::HitObject(hit), {20, 19})) {
            return true;
        }
    }
    return false;
}

void FigureWalkerCollector::RefuseStep() {
    if (!onRamp) {
        // Only one direction is remembered: if 3 is refused and then 5, direction 3 is open again.
        // The start of a hop clears the memory. Steps on a ramp are not picked by this index, so
        // they leave it alone.
        lastDirection = stepIndex_;
    }
    FigureWalkerPlaced::RefuseStep();
}

float FigureWalkerCollector::HopAdvance(int mode) {
    if (AnimatorDriver* driver = FigureSteps::DriverOf(*this, driver_)) {
        // Mode 1 is the hop along a ramp: it moves by the fast step with the animator at double
        // speed, and a level hop sets the speed back to 1. The board's tally plays no part here.
        driver->SetAnimatorSpeed(mode == 1 ? 2.0f : 1.0f);
    }
    return mode == 1 ? fastHopStep : hopStep;
}

void FigureWalkerCollector::AfterHopMove() {
    if (target &&
        Vector3::Distance(target->transformPtr()->position(), transform()->position()) < Scale()) {
        Take();
    }
}

// Burst and counting read the target, so they come before Destroy. Afterwards target is empty but
// hasTarget stays up; unless the idle timer clears it first, the next FindTarget only lowers the
// flag, and that step is an ordinary random one.
void FigureWalkerCollector::Take() {
    viewCamera = FigureSteps::ViewCamera(editorState);
    FigureSteps::BurstIfOnScreen(effectHolder, viewCamera, target->transformPtr()->position());
    if (FigureSteps::IsKind(target, 19)) {
        FigureSteps::CountDown(usageStats, 19);
    } else if (FigureSteps::IsAnyKind(target, {20, 32})) {
        FigureSteps::CountDown(usageStats, 20);
    } else if (FigureSteps::IsKind(target, 33)) {
        FigureSteps::TallyDown(pieceTally, 33);
    }
    if (SoundManager::instance) {
        SoundManager::instance->PlayPieceSound();
    }
    Destroy(target);
    target = {};
    if (editorState) {
        editorState->pieceSelected = false;
        editorState->pieceInputLock() = false;
    }
}

void FigureWalkerCollector::Vanish() {
    VanishCommon(false);
    // Vanish can be called more than once, for instance by the support watch and by a hop; the
    // counts must drop only the first time.
    if (counted) {
        return;
    }
    counted = true;
    if (collectMode) {
        FigureSteps::TallyDown(pieceTally, 33);
        Debug::Log(FigureNames::collectVanishMessage);
    } else {
        FigureSteps::TallyDown(pieceTally, 15);
        FigureSteps::CountDown(usageStats, 22);
    }
}

}  // namespace blockbox
