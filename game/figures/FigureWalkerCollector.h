#pragma once
// The collecting figure on the figure child of kinds 22 and 33, saved with the level by its
// placement record. It walks as the placed figure does, with its own distances, and hunts:
// every step it scans 60 directions around itself for the nearest figure-carrying piece at
// its own level, steers its steps towards it and takes it when it comes within one board
// unit during a hop. An idle timer drops the target every 5 seconds.
#include "engine/audio/AudioClip.h"
#include "game/figures/FigureWalkerPlaced.h"

namespace blockbox {

class FigureWalkerCollector : public FigureWalkerPlaced {
public:
    static constexpr PlacedWalkConstants collectorConstants{
        0.9998f, 0.71f, 0.29f, 0.28f, 0.38f, 0.285f, 0.28f, 0.28f, 0.21f, 0.35f, 0.21f, 0.5f};
    static constexpr int scanRays = 60;
    static constexpr float scanLength = 5.0f;
    static constexpr float idleSeconds = 5.0f;

    void Start() override;
    void Update() override;
    void PlaceOnBoard() override;
    virtual void FindTarget();
    virtual void ChooseStep();

    // ---- fields beside the placed figure's ----
    bool hasTarget = false;
    engine::Ref<engine::GameObject> target;
    int lastDirection = -1;
    float huntLastReset = 0.0f;
    // Hunts only kind-32 pieces and keeps the board's counts instead of the usage counter.
    bool collectMode = false;
    engine::Ref<engine::AudioClip> huntClip;

protected:
    const PlacedWalkConstants& Constants() const override { return collectorConstants; }
    float LevelTolerance() const override { return onRamp ? 0.08f : 0.01f; }
    bool StepRayRefuses(const engine::Ref<engine::GameObject>& hit) const override;
    bool HeadRoomBlocks(const engine::Vector3& from, float length) const override;
    void Vanish() override;
    void RefuseStep() override;
    float HopAdvance(int mode) override;
    void AfterHopMove() override;
    void OnHopStarted() override { lastDirection = -1; }
    void OnFirstSupport(const engine::Ref<engine::GameObject>& support) override;

private:
    bool IsCandidate(const engine::Ref<engine::GameObject>& object) const;
    // A piece the scan takes: a hunted kind whose point (half a unit under its pivot) lies
    // at the foot level (any level while on a ramp).
    bool IsTargetAt(const engine::Ref<engine::GameObject>& object, float footY, float s) const;
    bool AnyTargetWithin(const engine::Vector3& origin, float reach, float footY, float s) const;
    // Target-steered steps; false when none was found.
    bool SteerOffRamp();
    bool SteerOnRamp();
    void Take();
    void RunHunt();
};

}  // namespace blockbox
