#pragma once
// The editor scene's keeper of levels, on the manager object next to EditorState. So far
// it holds what the board calls of it: the height marker's save for the current slot, and
// the links that let the board reach the persistent controller and this store.
#include "engine/core/Behaviour.h"

namespace blockbox {

class LevelStore : public engine::Behaviour {
public:
    // The world y at which a level opens its height marker.
    static constexpr float markerRestHeight = 25.0f;

    // Links the board to the level screens (idempotent).
    void Awake() override;

    virtual int GetCurrentSlot() const { return currentSlot; }
    // The current slot's marker height = the world y of the object tagged heightMarkerTag.
    virtual void SaveMarkerHeight();
    // Puts the height marker at world y 25, x and z unchanged.
    virtual void ResetMarkerHeight();

    // Fills BoardLinks: the selected type, the current texel and the piece prefabs and
    // meshes from PersistentController::instance; the marker save from the level store on
    // the editor's manager object.
    static void LinkBoard();

    // ---- fields ----
    // The slot being edited.
    int currentSlot = 0;
};

}  // namespace blockbox
