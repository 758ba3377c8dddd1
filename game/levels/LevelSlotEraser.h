#pragma once
// Deletes a saved level: its record, its thumbnail files and its cached picture go
// together. The record's keys and the cleared used flag are written in one settings
// transaction, so a crash leaves the slot either whole or gone; the files go after it,
// and a file left behind by a crash belongs to an unused slot, which nothing reads and the
// next save into that slot replaces.
namespace blockbox {

class LevelSlotEraser {
public:
    LevelSlotEraser() = delete;

    // False (logged) when the slot is not a user slot or the settings could not be written.
    static bool Erase(int slot);
};

}  // namespace blockbox
