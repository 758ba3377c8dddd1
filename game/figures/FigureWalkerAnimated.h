#pragma once
// The second walking figure: it walks onto kinds 1, 0 and 26, only between tops at its
// own height, never onto figure-carrying pieces, steps and watches only while the editor
// lets figures walk, pauses a hop while it does not, follows the board's recorded shift,
// hops faster while plates are on the board, and tells its animator whether it stands.
#include "game/board/KindCounts.h"
#include "game/figures/FigureWalker.h"
#include "game/foundation/AnimatorDriver.h"

namespace blockbox {

class FigureWalkerAnimated : public FigureWalker {
public:
    // Foot level below the figure, and how close a top must lie to it (world units).
    static constexpr float footLevel = 0.165f;
    static constexpr float levelTolerance = 0.001f;
    static constexpr float fastHopStep = 0.04f;

    void Start() override;
    void Update() override;
    void ChooseStep() override;
    engine::Coroutine HopRoutine(engine::Vector3 target) override;

    // ---- fields beside the first variant's ----
    engine::Ref<PieceTally> pieceTally;
    int stepCount = 0;
    engine::Vector3 stepStartLocal;
    engine::Vector3 currentLocal;

protected:
    float DownProbe() const override { return 0.175f; }
    float StepDrop() const override { return 0.265f; }
    int CounterKind() const override { return 19; }
    bool ProbeStep() override;
    bool Walkable(const engine::Ref<engine::GameObject>& piece) const override;
    void Refuse() override;
    bool MayHopTo(const engine::Vector3& target) override;
    void Vanish() override;

private:
    bool MayWalk() const;
    float footY_ = 0.0f;
    engine::Ref<AnimatorDriver> driver_;
};

}  // namespace blockbox
