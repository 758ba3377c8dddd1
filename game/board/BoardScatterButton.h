#pragma once
// The template panel's button that clears the board with a scatter: every placed piece
// flies away from the middle of the building and leaves the view, while the HUD stays
// locked for 1.25 s. Its clear routine destroys every piece at once (the autosave runs it
// when the editor is left during a scatter).
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class EditorState;

class BoardScatterButton : public engine::Behaviour {
public:
    // The arguments of the HUD cue at the end of a scatter and of a clear.
    static constexpr int scatterCue = 1;
    static constexpr int clearCue = 2;
    static constexpr float startWait = 0.25f;
    static constexpr float flightWait = 1.0f;
    static constexpr float clearWait = 0.1f;

    // ---- virtual operations, in slot order ----
    void Start() override;
    virtual engine::Coroutine ClearRoutine();
    virtual engine::Coroutine ScatterRoutine();
    void Update() override;

    // The directions the pieces at these positions fly along: away from the middle of the
    // box around them and the origin; pieces on the middle itself go up, each further
    // below it than the last.
    static std::vector<engine::Vector3> ScatterDirections(
        const std::vector<engine::Vector3>& positions, const engine::Vector3& centre);

    // ---- fields ----
    engine::Ref<engine::GameObject> templatePanel;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::GameObject> hudObject;
};

}  // namespace blockbox
