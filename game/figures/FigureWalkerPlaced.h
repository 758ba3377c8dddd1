#pragma once
// The walking figure on the figure child of kinds 20, 31, 32 and 34, saved with the level
// by its placement record. It hops between tops at its own level like the second walking
// variant, walks up and down ramps (kind 13) between the ramp's two ends, and keeps the
// ends it walks between so that a figure saved on a ramp resumes that walk after a
// rebuild. When nothing is under it at its first probe and a ramp walk is pending, it
// looks for the nearest ramp whose bounds hold the point just below its feet.
//
// Sections of the .cpp: messages; the record and the settle; the support watch; the step;
// the ramp and top searches; the hop legs; the vanish.
#include <vector>

#include "engine/coroutine/Coroutine.h"
#include "engine/render/Camera.h"
#include "game/board/KindCounts.h"
#include "game/figures/FigurePlacement.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/UsageStats.h"

namespace blockbox {

// The distances (world units below the figure, or scaled by the board where marked) that
// set where a variant's feet and rays are.
struct PlacedWalkConstants {
    float diagonalProbe;
    float axisProbe;
    float downProbe;
    float boundsDrop;
    float stepDrop;  // times s
    float rampEndDrop;
    float footLevel;  // times s
    float rampEntryOffset;
    float rampEntryTolerance;
    float topOffset;
    float topTolerance;
    float settleSeconds;
};

class FigureWalkerPlaced : public FigurePlacement {
public:
    static constexpr PlacedWalkConstants constants{0.9998f, 0.71f, 0.36f, 0.35f, 0.45f, 0.355f,
                                                   0.35f,   0.35f, 0.1f,  0.35f, 0.21f, 0.5f};
    static constexpr float hopStep = 0.02f;
    static constexpr float fastHopStep = 0.04f;
    static constexpr float standHeight = 0.5f;
    static constexpr float rampProbe = 0.51f;

    void Start() override;
    void Update() override;

    void Setup(bool flag, const engine::Vector3& rampTop,
               const engine::Vector3& rampBottom) override;
    virtual engine::Coroutine SettleRoutine();
    virtual void PlaceOnBoard();
    virtual void CheckSupport();
    virtual engine::Coroutine StepRoutine();
    // Called every frame while the figures may walk; nothing to do here.
    virtual void WalkFrame() {}
    // Mode 0: one hop to `first` (board-local top); mode 1: a ramp walk to `first`, then
    // to `second`.
    virtual engine::Coroutine HopRoutine(int mode, engine::Vector3 first, engine::Vector3 second);

    // ---- fields (beside the placement record) ----
    std::vector<engine::Vector3> directions;
    std::vector<float> probeLengths;
    int stepState = 0;
    bool stepBusy = false;
    bool settlePending = false;
    bool supportWatch = false;
    bool firstProbe = false;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> nextPiece;
    engine::Ref<engine::GameObject> effectHolder;
    std::array<engine::Ref<engine::GameObject>, 2> supports;
    engine::Vector3 rampDirection;
    engine::Ref<EditorState> editorState;
    engine::Ref<PieceTally> pieceTally;
    engine::Vector3 stepStartLocal;
    engine::Vector3 currentLocal;
    int stepCount = 0;
    engine::Ref<UsageStats> usageStats;
    bool placed = false;
    bool counted = false;
    engine::Ref<engine::Camera> viewCamera;

protected:
    virtual const PlacedWalkConstants& Constants() const { return constants; }
    virtual float LevelTolerance() const { return 0.03f; }
    // The kinds the step ray passes over (figure-carrying pieces).
    virtual bool StepRayRefuses(const engine::Ref<engine::GameObject>& hit) const;
    // Whether a head-room hit blocks the hop.
    virtual bool HeadRoomBlocks(const engine::Vector3& from, float length) const;
    virtual void Vanish();
    virtual void RefuseStep();
    // One hop frame: the step and what the variant does after moving.
    virtual float HopAdvance(int mode);
    virtual void AfterHopMove() {}
    virtual void OnHopStarted() {}
    virtual void OnFirstSupport(const engine::Ref<engine::GameObject>&) {}

    void StartFlags();
    void RunStep();
    // Step parts, each false when the step ends there.
    void ProbeWhereStanding();
    bool AimStep(engine::Vector3& direction, float& length, int& index);
    bool CastStep(const engine::Vector3& direction, float length);
    bool KindCheck();
    bool SearchTop();
    void HopFromSearch();
    void WalkRampAgain();
    // The nearest kind-13 piece whose collider bounds hold `point`.
    engine::Ref<engine::GameObject> NearestRampHolding(const engine::Vector3& point) const;
    engine::Ref<engine::GameObject> FirstRampHit(const engine::Vector3& origin,
                                                 const engine::Vector3& direction) const;

    engine::GameObject* Body() const;
    engine::Transform& BodyTransform() const;
    engine::Transform& BoardTransform() const;
    float Scale() const;
    bool MayWalk() const;
    engine::Vector3 BoardLocal(const engine::Vector3& world) const;
    bool VanishCommon(bool logMessage);

    // Working storage of one step.
    int stepIndex_ = -1;
    engine::Vector3 faceCentre_;
    engine::Vector3 entryEnd_;
    engine::Vector3 otherEnd_;
    engine::Vector3 rampMid_;
    engine::Ref<AnimatorDriver> driver_;
};

}  // namespace blockbox
