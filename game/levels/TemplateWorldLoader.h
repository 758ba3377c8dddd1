#pragma once
// Replaces the board's contents with a template world in the starter-level text layout: it
// clears the board, resets its pose and counters, and builds the start pieces (kind 0) and
// base pieces (kind 27) the text lists. It touches no slot record. A text that does not
// read leaves what was built, is logged, and still unlocks the editor.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace blockbox {

class EditorState;

class TemplateWorldLoader : public engine::Behaviour {
public:
    void Start() override;
    // Locks input and brings the template panel up (nothing while the replay is busy).
    virtual void Begin();
    virtual void LoadTemplate();
    // The tap on the own button.
    void Update() override;
    virtual void OnTemplateButton();

    // Builds the template text onto the board; returns false (logged) when the text did not
    // read to its end. Used by LoadTemplate.
    bool BuildTemplate(const std::string& text);

    // ---- fields ----
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> templatePanel;
    engine::Ref<engine::GameObject> floorMarker;
    engine::Ref<engine::Camera> boardCamera;
    engine::Vector3 cameraStartPosition;
    // The template text (set by the scene; else loaded from the resources).
    std::string templateText;

private:
    EditorState* State() const;
    bool Blocked() const;
};

}  // namespace blockbox
