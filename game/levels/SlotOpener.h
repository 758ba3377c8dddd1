#pragma once
// Hands a slot to the editor: the slot goes into the current-slot setting, the editor scene
// loads, and the editor's level store opens that slot when it starts. Scenes never pass
// objects to each other.
namespace blockbox {

class SlotOpener {
public:
    SlotOpener() = delete;

    // Writes the slot and loads the editor; with `markLoading` the back key waits until the
    // editor has rebuilt the level.
    static void Open(int slot, bool markLoading);
    // Loads the editor without touching the current slot.
    static void LoadEditor(bool markLoading);
};

}  // namespace blockbox
