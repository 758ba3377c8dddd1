#pragma once
// Starts the local save of the creation: a save sound, the pressed look and the whole lock
// set (both until the saver's chain ends) and the saver's run. It does nothing within half a
// second of a piece touch, while a lock or the guided round holds, or before the level is
// ready. StorePage keeps the browser page that shows the last save.
#include "engine/core/Behaviour.h"

namespace blockbox {

class EditorState;

class SaveShareButton : public engine::Behaviour {
public:
    // Slots on one browser page.
    static constexpr int slotsPerPage = 6;

    void Start() override;
    void Update() override;
    // What an accepted tap does.
    void StartSave();
    // Stores the 1-based browser page of the last save in the browser-page key.
    void StorePage();
    // The page of the last saved slot (0: none) with the current slot as it stands.
    static int PageOf(int lastSavedSlot, int currentSlot);

    engine::Ref<EditorState> editorState;

private:
    bool showsPressed_ = false;
};

}  // namespace blockbox
