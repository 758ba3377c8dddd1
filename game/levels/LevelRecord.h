#pragma once
// One level as the settings keep it: eight parallel columns (entry i of each describes
// piece i) plus the scalars and flags of its slot. Keys are the slot number in decimal
// followed by a SettingsKeys suffix. Columns are written only when the count is above 0,
// so a slot saved empty keeps its old columns and still reads as empty.
#include <string>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace blockbox {

struct LevelRecord {
    // Slots with a meaning of their own.
    static constexpr int SpareInstallSlot = -3;
    static constexpr int GallerySlot = -2;
    static constexpr int ScratchSlot = -1;
    static constexpr int TutorialSlot = 0;

    // ---- columns ----
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> rotations;
    std::vector<engine::Vector2> paletteTexels;
    std::vector<int> kinds;
    std::vector<int> faceCells;
    std::vector<engine::Vector3> partVectorsA;
    std::vector<engine::Vector3> partVectorsB;
    std::vector<int> partValues;
    // How many rows a rebuild reads.
    int count = 0;

    // ---- scalars ----
    int infoValue = 0;
    float cameraSize = 0.0f;
    float controllerValue = 0.0f;
    float markerHeight = 0.0f;

    void Clear();
    // Appends one row to every column.
    void Append(const engine::Vector3& position, const engine::Vector2& texel, int kind,
                int faceCell, const engine::Vector3& euler, const engine::Vector3& vectorA,
                const engine::Vector3& vectorB, int flag);
    // Rows held by every column (the shortest column's size).
    int Rows() const;
    // Every column holds at least `count` rows.
    bool Complete() const { return count >= 0 && Rows() >= count; }

    // Writes the eight columns (only when count > 0, in the saved order: vectors A, B,
    // flags, positions, rotations, texels, kinds, face cells), then the count. Returns false
    // when the settings could not take a write.
    bool WriteColumns(int slot) const;
    // WriteColumns, then the info value, camera size, controller value and marker height.
    bool WriteLevel(int slot) const;
    // The columns and scalars of a slot; missing keys read as their defaults.
    static LevelRecord Read(int slot);

    // The settings key of a slot's entry.
    static std::string Key(int slot, const char* suffix);

    bool operator==(const LevelRecord& other) const = default;
};

}  // namespace blockbox
