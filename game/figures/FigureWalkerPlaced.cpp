// Sections: messages; the record and the settle; the support watch; the step; the ramp and
// top searches; the hop legs; the vanish.
#include "game/figures/FigureWalkerPlaced.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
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

// The comparison is strict, so a difference equal to the tolerance already fails.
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
    // Both supports start empty and are filled by the first CheckSupport, which makes the figure
    // vanish if it finds nothing to put there.
    supports = {};
    effectHolder = GameObject::FindWithTag(FigureNames::effectHolderTag);
    StartFlags();
    onRamp = false;
    directions = FigureSteps::Directions();
    // Entry i of this table is the ray length for entry i of directions, so the two must keep the
    // same order. Constants() is virtual, which gives a derived figure its own lengths here.
    probeLengths = FigureSteps::ProbeLengths(Constants().diagonalProbe, Constants().axisProbe);
}

void FigureWalkerPlaced::StartFlags() {
    FigureSteps::ResetStepFlags(*this);
}

void FigureWalkerPlaced::Update() {
    currentLocal = BodyTransform().localPosition();
    // Walking permission is asked twice because the animator and the settle between the two tests
    // go on while walking is barred.
    if (MayWalk()) {
        WalkFrame();
    }
    if (AnimatorDriver* driver = FigureSteps::DriverOf(*this, driver_)) {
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
        // Set before RunStep, which clears it again when no step comes of it; a hop that does
        // start keeps it set until the routine ends.
        stepBusy = true;
        // The step routine ends within the frame it starts in: run it without a routine.
        RunStep();
    }
    if (supportWatch) {
        // CheckSupport raises the flag again as its last act, so once switched on the watch runs
        // in each Update that gets this far.
        supportWatch = false;
        CheckSupport();
    }
}

GameObject* FigureWalkerPlaced::Body() const {
    return FigureSteps::BodyOf(*this);
}

Transform& FigureWalkerPlaced::BodyTransform() const {
    return *Body()->transformPtr();
}

Transform& FigureWalkerPlaced::BoardTransform() const {
    return FigureSteps::WalkSpace(board, BodyTransform());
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
    return FigureSteps::Settle(*this, Constants().settleSeconds, BoardTransform(), BodyTransform());
}

void FigureWalkerPlaced::PlaceOnBoard() {
    // The stored position is relative to the board, so it still fits after the board has been
    // moved, turned or scaled.
    BodyTransform().SetPosition(BoardTransform().TransformPoint(boardLocalPosition));
    StartFlags();
    // Tells the next CheckSupport to free the step flag once the supports have been looked at.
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
        // A bounding box takes in more than the slope itself, so the boxes of neighbouring ramps
        // can both hold the point; the nearest pivot then decides. The result is empty when no box
        // holds it.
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

// The first call finds what the figure stands on, in this order: a piece below, the board itself,
// and, for a placement still pending, a ramp whose bounds hold the feet. Every call then requires
// both supports to be there, and the figure vanishes if either is gone. Standing still, both name
// the same piece; during a step the second names the piece ahead.
void FigureWalkerPlaced::CheckSupport() {
    const PlacedWalkConstants& k = Constants();
    if (firstProbe) {
        firstProbe = false;
        const Vector3 feet = transform()->position();
        bool looked = false;
        if (Ref<GameObject> below = FigureSteps::PieceBelow(feet, k.downProbe)) {
            supports = {below, below};
            looked = true;
        } else if (FigureSteps::OnBoardGround(board, feet - Vector3(0, k.footLevel * Scale(), 0))) {
            supports = {board, board};
            looked = true;
        } else if (placementPending) {
            if (Ref<GameObject> ramp = NearestRampHolding(feet - Vector3(0, k.boundsDrop, 0))) {
                supports = {ramp, ramp};
                OnFirstSupport(ramp);
            }
            // A pending placement frees the step even without a ramp, but the supports then stay
            // as they were and the test below decides.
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

// Sends the figure to the nearer ramp end and then on to the other: 0.2 from the top and 1.2 from
// the bottom gives top first, bottom second. An equal distance goes to the top first. All three
// points are in board space, so the board's scale does not distort the comparison.
void FigureWalkerPlaced::WalkRampAgain() {
    const Vector3 here = BoardLocal(transform()->position());
    const bool topFirst = Vector3::Distance(here, rampTop) <= Vector3::Distance(here, rampBottom);
    OnHopStarted();
    StartCoroutine(HopRoutine(1, topFirst ? rampTop : rampBottom, topFirst ? rampBottom : rampTop));
}

void FigureWalkerPlaced::RefuseStep() {
    // On a ramp a refused step becomes another walk along it, and the hop routine resets the step
    // flags when it ends.
    if (onRamp) {
        WalkRampAgain();
        return;
    }
    // The second support lets go of the refused piece; otherwise CheckSupport would make the
    // figure vanish when that piece is removed.
    supports[1] = supports[0];
    stepState = 0;
    stepBusy = false;
}

Ref<GameObject> FigureWalkerPlaced::FirstRampHit(const Vector3& origin,
                                                 const Vector3& direction) const {
    // Pieces of other kinds on the ray are passed over, so they cannot hide the ramp.
    for (const RaycastHit& hit : Physics::RaycastAll(origin, direction, 0.6f)) {
        Ref<GameObject> object = FigureSteps::HitObject(hit);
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
        if (Ref<GameObject> below = FigureSteps::PieceBelow(feet, k.downProbe)) {
            supports[0] = below;
        }
        return;
    }
    // The height picks the way to look for the ramp. With the bottom at 0 and the top at 1, a
    // height of 0.3 casts up from beneath the feet, 0.7 casts down, and 0.5 lies in neither band
    // and falls back on the bounds. If nothing is found, supports[0] keeps the piece it had.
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
        // On a ramp the figure goes on the way it last travelled. That direction is stored in
        // board space and has to be turned into world space for the cast.
        direction = BoardTransform().TransformDirection(rampDirection);
        length = rampProbe;
        // -1 marks that no entry of directions was used; it must not be taken as an index.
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
    // A ramp is looked for first, at the height of the figure. Its kind is known from this test,
    // so the step goes straight to state 2 and skips KindCheck.
    if (Physics::Raycast(feet, direction, hit, length) &&
        FigureSteps::IsKind(FigureSteps::HitObject(hit), 13)) {
        nextPiece = FigureSteps::HitObject(hit);
        supports[1] = nextPiece;
        stepState = 2;
        return true;
    }
    const Vector3 origin = feet - Vector3(0, Constants().stepDrop * s, 0);
    const Vector3 scaled = Vector3::Scale(direction, BoardTransform().localScale());
    if (Physics::Raycast(origin, scaled, hit, length * s)) {
        // A refused kind ends the search at once; the extra ray for ramps below is not tried.
        if (StepRayRefuses(FigureSteps::HitObject(hit))) {
            return false;
        }
        nextPiece = FigureSteps::HitObject(hit);
        supports[1] = nextPiece;
        stepState = 1;
        return true;
    }
    // From a ramp a second, slightly lower ray gets a chance when the first hits nothing. It takes
    // whatever it hits, since KindCheck sorts out the kinds afterwards.
    if (onRamp && Physics::Raycast(origin - Vector3(0, 0.02f, 0), direction, hit, length)) {
        nextPiece = FigureSteps::HitObject(hit);
        supports[1] = nextPiece;
        stepState = 1;
        return true;
    }
    return false;
}

bool FigureWalkerPlaced::KindCheck() {
    // This list is the final word on where a step may lead; the ray tests before it only sort out
    // some kinds early.
    if (FigureSteps::IsAnyKind(nextPiece, {1, 0, 13, 26, 27})) {
        stepState = 2;
        return true;
    }
    RefuseStep();
    return false;
}

// Runs the step as a chain in a single call: state 0 casts for a piece, 1 checks its kind, 2 finds
// its top or ramp ends, and 3 starts the hop. Each stage raises stepState for the next test, so
// the tests must stay in this order. A stage that fails has already freed the step or started a
// ramp walk before it returns.
void FigureWalkerPlaced::RunStep() {
    stepCount += 1;
    stepStartLocal = BodyTransform().localPosition();
    if (placementPending) {
        onRamp = true;
        // The hop routine makes the figure vanish when nextPiece is empty, so the ramp the figure
        // was placed on stands in as the piece ahead.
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
        // The face centre must lie topOffset below the figure in board space, within topTolerance;
        // a higher or lower top is refused.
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
            // Corners are kept in board space, so highest and lowest are measured against the
            // board and not the world.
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
            // A quarter of each corner gives the middle of an edge only if exactly four vertices
            // share that height: x values 0, 0, 1 and 1 add up to 0.5. A ramp mesh with another
            // number there would shift the end point.
            top += c * 0.25f;
        }
        if (std::abs(c.y - lowest) < 0.0001f) {
            bottom += c * 0.25f;
        }
    }
    // Lowered before the ends are assigned, so the entry height check, the hop target and the
    // ramp's midpoint all use the lowered point.
    bottom.y -= 1.0f / 6.0f;
    // The axis with the larger horizontal run is the one the ramp climbs along.
    const bool alongX = std::abs(top.x - bottom.x) > std::abs(top.z - bottom.z);
    const Vector3 facing =
        boardSpace.InverseTransformDirection(transform()->forward()).normalized();
    const float along = alongX ? facing.x : facing.z;
    const float acrossA = alongX ? facing.y : facing.x;
    const float acrossB = alongX ? facing.z : facing.y;
    // The figure must face along that axis, either way. The tolerance of 0.04 bounds the sideways
    // part: a turn of 2 degrees gives about 0.035 and passes, 3 degrees gives about 0.052 and is
    // refused.
    const bool onAxis = (Near(along, 1.0f, 0.04f) || Near(along, -1.0f, 0.04f)) &&
                        Near(acrossA, 0.0f, 0.04f) && Near(acrossB, 0.0f, 0.04f);
    if (!onAxis) {
        RefuseStep();
        return false;
    }
    const float rise = alongX ? top.x - bottom.x : top.z - bottom.z;
    // Equal signs mean the figure faces the climb. With the top at x = 1 and the bottom at x = 0,
    // facing +x enters at the bottom, and facing -x enters at the top.
    const bool uphill = (along > 0.0f) == (rise > 0.0f);
    entryEnd_ = uphill ? bottom : top;
    otherEnd_ = uphill ? top : bottom;
    // The entry end must match the figure's own height, so a ramp whose near end lies on another
    // level is refused.
    if (!Near(entryEnd_.y - figureHeight + k.rampEntryOffset, 0.0f, k.rampEntryTolerance)) {
        RefuseStep();
        return false;
    }
    // This point is in world space for the head room ray, while entryEnd_ and otherEnd_ stay in
    // board space for the hop.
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
        // The end is brought into world space because foot is a world height.
        const float entryHeight = BoardTransform().TransformPoint(entryEnd_).y;
        if (HeadRoomBlocks(rampMid_, 0.6f) || !Near(foot, entryHeight, LevelTolerance())) {
            RefuseStep();
            return;
        }
        // Raised only after the checks have passed, because RefuseStep reads it to choose between
        // giving up and walking the ramp again.
        onRamp = true;
        OnHopStarted();
        StartCoroutine(HopRoutine(1, entryEnd_, otherEnd_));
        return;
    }
    const Vector3 target = nextPiece->transformPtr()->TransformPoint(faceCentre_);
    // The ray starts just under the top: with s = 1 it covers 0.05 below the face to 0.35 above
    // it.
    if (HeadRoomBlocks(target - Vector3(0, 0.05f * s, 0), 0.4f) ||
        !Near(foot, target.y, LevelTolerance())) {
        RefuseStep();
        return;
    }
    onRamp = false;
    OnHopStarted();
    // Mode 0 has a single leg, so the second point is not used.
    StartCoroutine(HopRoutine(0, BoardLocal(target), Vector3::zero()));
}

// ---- the hop legs ----

float FigureWalkerPlaced::HopAdvance(int) {
    return FigureSteps::TallyOf(pieceTally, 15) != 0 ? fastHopStep : hopStep;
}

// Moves the body along one leg (mode 0) or two legs (mode 1), with the end points given in board
// space. stepBusy and stepState are cleared only when the routine ends, so no other step begins
// during a hop. A figure that may not walk waits in the loop without losing its progress.
Coroutine FigureWalkerPlaced::HopRoutine(int mode, Vector3 first, Vector3 second) {
    auto orderEnds = [this](const Vector3& a, const Vector3& b) {
        // Callers may pass the ends in either order; the higher one becomes rampTop, and at equal
        // heights the second does.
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
        HopLeg hop;
        hop.target = (leg == 0 ? first : second) + Vector3(0, standHeight, 0);
        hop.start = BoardLocal(BodyTransform().position());
        if (leg == 1) {
            const Vector3 flat = hop.target - hop.start;
            // Only the second leg runs from one ramp end to the other, so the direction is taken
            // there. Height is dropped: a leg from (0, 0, 0) to (1, 1, 0) gives (1, 0, 0), and the
            // next ramp step looks on beyond the end just reached.
            rampDirection = Vector3(flat.x, 0, flat.z).normalized();
        }
        while (hop.Going() && nextPiece) {
            if (!MayWalk()) {
                co_yield nullptr;
                continue;
            }
            // Asked before each move, so a derived figure or a changed tally can alter the speed
            // during a hop.
            const float step = HopAdvance(mode);
            FigureSteps::AdvanceHop(hop, step, stepCount >= 2, editorState.get(), BoardTransform(),
                                    BodyTransform(), *transform());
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
        legTarget = hop.target;
    }
    if (mode == 1) {
        orderEnds(rampTop, rampBottom);
        // From here RunStep looks for new pieces instead of sending the figure along its first
        // ramp.
        placementPending = false;
    }
    // Stored only after a complete hop, standHeight included; PlaceOnBoard puts the body back at
    // this point.
    boardLocalPosition = legTarget;
    stepState = 0;
    stepBusy = false;
}

// ---- the vanish ----

bool FigureWalkerPlaced::VanishCommon(bool logMessage) {
    // The burst needs the figure's position, so it comes before the body is destroyed.
    const bool onScreen = FigureSteps::VanishBurst(editorState, effectHolder, viewCamera,
                                                   transform()->position(), logMessage);
    Destroy(Ref<GameObject>(Body()));
    return onScreen;
}

void FigureWalkerPlaced::Vanish() {
    VanishCommon(true);
    // The usage count must drop once for each figure, however often Vanish is called.
    if (!counted) {
        counted = true;
        FigureSteps::CountDown(usageStats, 20);
    }
}

}  // namespace blockbox
