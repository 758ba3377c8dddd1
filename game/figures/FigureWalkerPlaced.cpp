// Sections: messages; the record and the settle; the support watch; the step; the ramp and
// top searches; the hop legs; the vanish.
#include "game/figures/FigureWalkerPlaced.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/YieldInstructions.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/board/BoardNames.h"
#include "game/figures/FigureNames.h"
#include "game/figures/FigureSteps.h"
#include "game/foundation/AnimatorDriver.h"

using namespace engine;

namespace blockbox {
namespace {

Ref<GameObject> HitObject(const RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject() : Ref<GameObject>();
}

bool Near(float value, float target, float tolerance) {
    return std::abs(value - target) < tolerance;
}

}  // namespace

// ---- messages ----

void FigureWalkerPlaced::Start() {
    usageStats = FigureSteps::FindUsageStats();
    board = FigureSteps::FindBoard();
    stepCount = 0;
    editorState = FigureSteps::FindEditorState();
    pieceTally = FigureSteps::FindPieceTally();
    supports = {};
    effectHolder = GameObject::FindWithTag(FigureNames::effectHolderTag);
    StartFlags();
    onRamp = false;
    directions = FigureSteps::Directions();
    probeLengths = FigureSteps::ProbeLengths(Constants().diagonalProbe, Constants().axisProbe);
}

void FigureWalkerPlaced::StartFlags() {
    stepState = 0;
    stepBusy = true;
    settlePending = true;
    supportWatch = false;
    firstProbe = true;
}

void FigureWalkerPlaced::Update() {
    currentLocal = BodyTransform().localPosition();
    if (MayWalk()) {
        WalkFrame();
    }
    if (auto driver = GetComponent<AnimatorDriver>()) {
        const bool lively = FigureSteps::TallyOf(pieceTally, 15) >= 1 ||
                            (FigureSteps::TallyOf(pieceTally, 33) >= 1 &&
                             gameObjectPtr()->name == BoardNames::placedFigureChildName);
        driver->SetState(lively ? 1 : 0);
    }
    if (settlePending) {
        StartCoroutine(SettleRoutine());
    }
    if (!MayWalk()) {
        return;
    }
    if (!stepBusy) {
        stepBusy = true;
        StartCoroutine(StepRoutine());
    }
    if (supportWatch) {
        supportWatch = false;
        CheckSupport();
    }
}

GameObject* FigureWalkerPlaced::Body() const {
    Transform* parent = transform()->parentPtr();
    return parent ? parent->gameObjectPtr() : gameObjectPtr();
}

Transform& FigureWalkerPlaced::BodyTransform() const {
    return *Body()->transformPtr();
}

Transform& FigureWalkerPlaced::BoardTransform() const {
    if (board) {
        return *board->transformPtr();
    }
    Transform* above = BodyTransform().parentPtr();
    return above ? *above : BodyTransform();
}

float FigureWalkerPlaced::Scale() const {
    return FigureSteps::BoardScale(board);
}

bool FigureWalkerPlaced::MayWalk() const {
    return !editorState || editorState->figuresMayWalk();
}

Vector3 FigureWalkerPlaced::BoardLocal(const Vector3& world) const {
    return BoardTransform().InverseTransformPoint(world);
}

// ---- the record and the settle ----

void FigureWalkerPlaced::Setup(bool flag, const Vector3& top, const Vector3& bottom) {
    FigurePlacement::Setup(flag, top, bottom);
}

Coroutine FigureWalkerPlaced::SettleRoutine() {
    settlePending = false;
    co_yield WaitForSeconds(Constants().settleSeconds);
    boardLocalPosition = BoardLocal(BodyTransform().position());
    supportWatch = true;
}

void FigureWalkerPlaced::PlaceOnBoard() {
    BodyTransform().SetPosition(BoardTransform().TransformPoint(boardLocalPosition));
    StartFlags();
    placed = true;
}

// ---- the support watch ----

Ref<GameObject> FigureWalkerPlaced::NearestRampHolding(const Vector3& point) const {
    Ref<GameObject> best;
    float bestDistance = 1000000.0f;
    for (const Ref<GameObject>& piece : GameObject::FindGameObjectsWithTag(BoardNames::pieceTag)) {
        if (!FigureSteps::IsKind(piece, 13)) {
            continue;
        }
        Ref<Collider> collider = piece->GetComponent<Collider>();
        if (!collider || !collider->bounds().Contains(point)) {
            continue;
        }
        const float distance = Vector3::Distance(piece->transformPtr()->position(), point);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = piece;
        }
    }
    return best;
}

void FigureWalkerPlaced::CheckSupport() {
    const PlacedWalkConstants& k = Constants();
    if (firstProbe) {
        firstProbe = false;
        const Vector3 feet = transform()->position();
        RaycastHit hit;
        bool looked = false;
        if (Physics::Raycast(feet, Vector3::down(), hit, k.downProbe)) {
            supports = {HitObject(hit), HitObject(hit)};
            looked = true;
        } else if (FigureSteps::OnBoardGround(board, feet - Vector3(0, k.footLevel * Scale(), 0))) {
            supports = {board, board};
            looked = true;
        } else if (placementPending) {
            if (Ref<GameObject> ramp = NearestRampHolding(feet - Vector3(0, k.boundsDrop, 0))) {
                supports = {ramp, ramp};
                OnFirstSupport(ramp);
            }
            looked = true;
        }
        if (looked) {
            stepBusy = false;
        }
    }
    if (!(supports[0] && supports[1])) {
        Vanish();
    }
    if (placed) {
        placed = false;
        stepBusy = false;
    }
    supportWatch = true;
}

// ---- the step ----

Coroutine FigureWalkerPlaced::StepRoutine() {
    RunStep();
    co_return;
}

void FigureWalkerPlaced::WalkRampAgain() {
    const Vector3 here = BoardLocal(transform()->position());
    const bool topFirst = Vector3::Distance(here, rampTop) <= Vector3::Distance(here, rampBottom);
    OnHopStarted();
    StartCoroutine(HopRoutine(1, topFirst ? rampTop : rampBottom, topFirst ? rampBottom : rampTop));
}

void FigureWalkerPlaced::RefuseStep() {
    if (onRamp) {
        WalkRampAgain();
        return;
    }
    supports[1] = supports[0];
    stepState = 0;
    stepBusy = false;
}

Ref<GameObject> FigureWalkerPlaced::FirstRampHit(const Vector3& origin,
                                                 const Vector3& direction) const {
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, 0.6f)) {
        Ref<GameObject> object = HitObject(hit);
        if (FigureSteps::IsKind(object, 13)) {
            return object;
        }
    }
    return {};
}

void FigureWalkerPlaced::ProbeWhereStanding() {
    const PlacedWalkConstants& k = Constants();
    const Vector3 feet = transform()->position();
    if (!onRamp) {
        RaycastHit hit;
        if (Physics::Raycast(feet, Vector3::down(), hit, k.downProbe)) {
            supports[0] = HitObject(hit);
        }
        return;
    }
    const float height = BoardLocal(feet).y;
    Ref<GameObject> ramp;
    if (std::abs(height - rampBottom.y) <= 0.4f) {
        ramp = FirstRampHit(feet - Vector3(0, k.rampEndDrop, 0), Vector3::up());
    } else if (std::abs(height - rampTop.y) <= 0.4f) {
        ramp = FirstRampHit(feet, Vector3::down());
    } else {
        ramp = NearestRampHolding(feet - Vector3(0, k.boundsDrop, 0));
    }
    if (ramp) {
        supports[0] = ramp;
    }
}

bool FigureWalkerPlaced::AimStep(Vector3& direction, float& length, int& index) {
    if (onRamp) {
        direction = BoardTransform().TransformDirection(rampDirection);
        length = rampProbe;
        index = -1;
        return true;
    }
    index = Random::Range(0, 8);
    direction = directions[static_cast<std::size_t>(index)];
    length = probeLengths[static_cast<std::size_t>(index)];
    return true;
}

bool FigureWalkerPlaced::StepRayRefuses(const Ref<GameObject>& hit) const {
    return FigureSteps::IsAnyKind(hit, {20, 22, 19, 31, 32, 33});
}

bool FigureWalkerPlaced::CastStep(const Vector3& direction, float length) {
    const float s = Scale();
    const Vector3 feet = transform()->position();
    RaycastHit hit;
    if (Physics::Raycast(feet, direction, hit, length) && FigureSteps::IsKind(HitObject(hit), 13)) {
        nextPiece = HitObject(hit);
        supports[1] = nextPiece;
        stepState = 2;
        return true;
    }
    const Vector3 origin = feet - Vector3(0, Constants().stepDrop * s, 0);
    const Vector3 scaled = Vector3::Scale(direction, BoardTransform().localScale());
    if (Physics::Raycast(origin, scaled, hit, length * s)) {
        if (StepRayRefuses(HitObject(hit))) {
            return false;
        }
        nextPiece = HitObject(hit);
        supports[1] = nextPiece;
        stepState = 1;
        return true;
    }
    if (onRamp && Physics::Raycast(origin - Vector3(0, 0.02f, 0), direction, hit, length)) {
        nextPiece = HitObject(hit);
        supports[1] = nextPiece;
        stepState = 1;
        return true;
    }
    return false;
}

bool FigureWalkerPlaced::KindCheck() {
    if (FigureSteps::IsAnyKind(nextPiece, {1, 0, 13, 26, 27})) {
        stepState = 2;
        return true;
    }
    RefuseStep();
    return false;
}

void FigureWalkerPlaced::RunStep() {
    stepCount += 1;
    stepStartLocal = BodyTransform().localPosition();
    if (placementPending) {
        onRamp = true;
        nextPiece = supports[0];
        WalkRampAgain();
        return;
    }
    if (stepState == 0) {
        ProbeWhereStanding();
        Vector3 direction;
        float length = 0.0f;
        AimStep(direction, length, stepIndex_);
        if (!CastStep(direction, length)) {
            if (onRamp) {
                WalkRampAgain();
            } else {
                stepBusy = false;
            }
            return;
        }
    }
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

// ---- the ramp and top searches ----

bool FigureWalkerPlaced::SearchTop() {
    if (!nextPiece) {
        RefuseStep();
        return false;
    }
    const PlacedWalkConstants& k = Constants();
    Transform& boardSpace = BoardTransform();
    const float figureHeight = BoardLocal(transform()->position()).y;
    if (!FigureSteps::IsKind(nextPiece, 13)) {
        const TopFace face = FigureSteps::FindTopFace(*nextPiece, boardSpace);
        if (face.result != TopFace::Result::Found) {
            RefuseStep();
            return false;
        }
        faceCentre_ = face.centre;
        const float centreHeight =
            BoardLocal(nextPiece->transformPtr()->TransformPoint(face.centre)).y;
        if (!Near(centreHeight - figureHeight + k.topOffset, 0.0f, k.topTolerance)) {
            RefuseStep();
            return false;
        }
        stepState = 3;
        return true;
    }
    Ref<Transform> surface = nextPiece->transformPtr()->Find(BoardNames::colourChildName);
    std::vector<Vector3> corners;
    if (surface) {
        for (const Vector3& v :
             FigureSteps::UpFacingVertices(*surface->gameObjectPtr(), boardSpace, 0)) {
            corners.push_back(BoardLocal(surface->TransformPoint(v)));
        }
    }
    if (corners.empty()) {
        RefuseStep();
        return false;
    }
    float highest = corners[0].y, lowest = corners[0].y;
    for (const Vector3& c : corners) {
        highest = std::max(highest, c.y);
        lowest = std::min(lowest, c.y);
    }
    Vector3 top, bottom;
    for (const Vector3& c : corners) {
        if (std::abs(c.y - highest) < 0.0001f) {
            top += c * 0.25f;
        }
        if (std::abs(c.y - lowest) < 0.0001f) {
            bottom += c * 0.25f;
        }
    }
    bottom.y -= 1.0f / 6.0f;
    const bool alongX = std::abs(top.x - bottom.x) > std::abs(top.z - bottom.z);
    const Vector3 facing =
        boardSpace.InverseTransformDirection(transform()->forward()).normalized();
    const float along = alongX ? facing.x : facing.z;
    const float acrossA = alongX ? facing.y : facing.x;
    const float acrossB = alongX ? facing.z : facing.y;
    const bool onAxis = (Near(along, 1.0f, 0.04f) || Near(along, -1.0f, 0.04f)) &&
                        Near(acrossA, 0.0f, 0.04f) && Near(acrossB, 0.0f, 0.04f);
    if (!onAxis) {
        RefuseStep();
        return false;
    }
    const float rise = alongX ? top.x - bottom.x : top.z - bottom.z;
    const bool uphill = (along > 0.0f) == (rise > 0.0f);
    entryEnd_ = uphill ? bottom : top;
    otherEnd_ = uphill ? top : bottom;
    if (!Near(entryEnd_.y - figureHeight + k.rampEntryOffset, 0.0f, k.rampEntryTolerance)) {
        RefuseStep();
        return false;
    }
    rampMid_ = boardSpace.TransformPoint((top + bottom) * 0.5f);
    stepState = 3;
    return true;
}

bool FigureWalkerPlaced::HeadRoomBlocks(const Vector3& from, float length) const {
    return Physics::Raycast(from, Vector3::up(), length);
}

void FigureWalkerPlaced::HopFromSearch() {
    if (!nextPiece) {
        RefuseStep();
        return;
    }
    const float s = Scale();
    const float foot = transform()->position().y - Constants().footLevel * s;
    if (FigureSteps::IsKind(nextPiece, 13)) {
        const float entryHeight = BoardTransform().TransformPoint(entryEnd_).y;
        if (HeadRoomBlocks(rampMid_, 0.6f) || !Near(foot, entryHeight, LevelTolerance())) {
            RefuseStep();
            return;
        }
        onRamp = true;
        OnHopStarted();
        StartCoroutine(HopRoutine(1, entryEnd_, otherEnd_));
        return;
    }
    const Vector3 target = nextPiece->transformPtr()->TransformPoint(faceCentre_);
    if (HeadRoomBlocks(target - Vector3(0, 0.05f * s, 0), 0.4f) ||
        !Near(foot, target.y, LevelTolerance())) {
        RefuseStep();
        return;
    }
    onRamp = false;
    OnHopStarted();
    StartCoroutine(HopRoutine(0, BoardLocal(target), Vector3::zero()));
}

// ---- the hop legs ----

float FigureWalkerPlaced::HopAdvance(int) {
    return FigureSteps::TallyOf(pieceTally, 15) != 0 ? fastHopStep : hopStep;
}

Coroutine FigureWalkerPlaced::HopRoutine(int mode, Vector3 first, Vector3 second) {
    auto orderEnds = [this](const Vector3& a, const Vector3& b) {
        const bool secondHigher = b.y >= a.y;
        rampTop = secondHigher ? b : a;
        rampBottom = secondHigher ? a : b;
    };
    if (mode == 1) {
        orderEnds(first, second);
    }
    const int legs = mode == 1 ? 2 : 1;
    Vector3 legTarget;
    for (int leg = 0; leg < legs; ++leg) {
        Vector3 localTarget = (leg == 0 ? first : second) + Vector3(0, standHeight, 0);
        Vector3 localStart = BoardLocal(BodyTransform().position());
        float travelled = 0.0f;
        if (leg == 1) {
            const Vector3 flat = localTarget - localStart;
            rampDirection = Vector3(flat.x, 0, flat.z).normalized();
        }
        while (travelled < (localStart - localTarget).magnitude() && nextPiece) {
            if (!MayWalk()) {
                co_yield nullptr;
                continue;
            }
            Transform& boardSpace = BoardTransform();
            if (stepCount >= 2 && editorState) {
                const Vector3 shift = editorState->boardShift();
                localStart = BoardLocal(boardSpace.TransformPoint(localStart) - shift);
                localTarget = BoardLocal(boardSpace.TransformPoint(localTarget) - shift);
            }
            if (editorState) {
                editorState->boardShift() = Vector3::zero();
            }
            travelled += HopAdvance(mode);
            const Vector3 dir = (localTarget - localStart).normalized();
            BodyTransform().SetLocalPosition(localStart + dir * travelled);
            if (dir != Vector3::zero()) {
                const Vector3 flat(dir.x, 0.0f, dir.z);
                if (flat != Vector3::zero()) {
                    transform()->SetForward(boardSpace.TransformDirection(flat.normalized()));
                }
            }
            AfterHopMove();
            co_yield nullptr;
        }
        if (!nextPiece) {
            // The piece went during the hop: the figure ends where it is and goes too.
            Debug::Log(FigureNames::removedMessage);
            Vanish();
            stepBusy = false;
            stepState = 0;
            co_return;
        }
        legTarget = localTarget;
    }
    if (mode == 1) {
        orderEnds(rampTop, rampBottom);
        placementPending = false;
    }
    boardLocalPosition = legTarget;
    stepState = 0;
    stepBusy = false;
}

// ---- the vanish ----

bool FigureWalkerPlaced::VanishCommon(bool logMessage) {
    viewCamera = FigureSteps::ViewCamera(editorState);
    const bool onScreen =
        FigureSteps::BurstIfOnScreen(effectHolder, viewCamera, transform()->position());
    if (onScreen && logMessage) {
        Debug::Log(FigureNames::vanishMessage);
    }
    Destroy(Ref<GameObject>(Body()));
    return onScreen;
}

void FigureWalkerPlaced::Vanish() {
    VanishCommon(true);
    if (!counted) {
        counted = true;
        FigureSteps::CountDown(usageStats, 20);
    }
}

}  // namespace blockbox
