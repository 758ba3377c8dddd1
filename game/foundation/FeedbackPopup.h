#pragma once
// Animates a small on-screen object (a thumbnail, a preview picture) with short tween
// sequences: grows it in at a point, flies it to a target, shrinks it away, and in one
// variant loads a scene when the flight ends. It also carries two values that screens
// hand to each other across a scene load, so its object is kept across loads
// (CreatePersistentObjects makes it).
//
// Every routine waits 0.1 s, then builds one sequence on popupObject's transform. The
// routines read popupObject and their target when they build, and the callbacks read
// popupObject when they run, so a second call in the meantime redirects a first one.
// Nothing cancels a running sequence.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace blockbox {

class FeedbackPopup : public engine::Behaviour {
public:
    // The first live pop-up; later ones leave it and stay alive.
    static inline engine::Ref<FeedbackPopup> instance;

    static constexpr engine::Vector3 startScale{0.01f, 0.01f, 0.0f};
    static constexpr float grownScale = 1.0f;
    static constexpr float shrunkScale = 0.01f;
    static constexpr float flightSeconds = 0.5f;
    static constexpr float delaySeconds = 0.1f;

    void Awake() override;

    // Puts `obj` at `start`, tiny and hidden; then shows it growing on its way to
    // `target`. In the capture scene its arrival asks for the screenshot manager's third
    // shot.
    void PopIn(const engine::Ref<engine::GameObject>& obj, const engine::Vector3& start,
               const engine::Vector3& target);
    // Grows `obj` on its way to the editor's pop-up target (editorTarget when there is no
    // editor), with the pop-up sound and `companion` shown; on arrival hides `hidden`,
    // then `companion`.
    void ShowAt(const engine::Ref<engine::GameObject>& obj,
                const engine::Ref<engine::GameObject>& companion,
                const engine::Ref<engine::GameObject>& hidden);
    // Shrinks `obj` away on its way to `target`, then hides it.
    void PopOut(const engine::Ref<engine::GameObject>& obj, const engine::Vector3& target);
    // As PopOut with the pop-up sound, then loads `sceneName`.
    void StartEffect(const engine::Ref<engine::GameObject>& obj, const std::string& sceneName,
                     const engine::Vector3& target);

    // ---- fields ----
    // World position of the button or list entry that opened the current level.
    engine::Vector3 returnPoint;
    engine::Ref<engine::GameObject> hiddenObject;
    engine::Ref<engine::GameObject> companionObject;
    // The level list's content x, kept while another scene is open.
    float listScrollX = 0.0f;
    engine::Ref<engine::GameObject> popupObject;
    engine::Vector3 flightTarget;
    engine::Vector3 editorTarget;

private:
    engine::Coroutine PopInRoutine();
    engine::Coroutine ShowAtRoutine();
    engine::Coroutine PopOutRoutine();
    engine::Coroutine EffectRoutine(std::string sceneName);
    void PlayPopupSound();
};

}  // namespace blockbox
