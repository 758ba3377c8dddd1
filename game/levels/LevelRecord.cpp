/*
 * Holds one level in memory and moves it to and from the settings of a numbered slot. Rows are
 * added with Append, the caller sets count, and WriteColumns or WriteLevel stores the result; Read
 * takes the same keys back into a fresh record. The count decides whether the columns are touched
 * in either direction, so it must be right before a write. Neither writer calls PlayerPrefs::Save,
 * which is left to the caller.
 */
#include "game/levels/LevelRecord.h"

#include <algorithm>

#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"

namespace blockbox {

using K = SettingsKeys;

// Empties the rows but keeps the scalars, so a reused record carries its old camera size and other
// header values until they are assigned.
void LevelRecord::Clear() {
    positions.clear();
    rotations.clear();
    paletteTexels.clear();
    kinds.clear();
    faceCells.clear();
    partVectorsA.clear();
    partVectorsB.clear();
    partValues.clear();
    count = 0;
}

// Leaves count alone, so the caller has to set it. The eight pushes must stay together, because a
// row is matched across the columns by index alone.
void LevelRecord::Append(const engine::Vector3& position, const engine::Vector2& texel, int kind,
                         int faceCell, const engine::Vector3& euler, const engine::Vector3& vectorA,
                         const engine::Vector3& vectorB, int flag) {
    positions.push_back(position);
    paletteTexels.push_back(texel);
    kinds.push_back(kind);
    faceCells.push_back(faceCell);
    rotations.push_back(euler);
    partVectorsA.push_back(vectorA);
    partVectorsB.push_back(vectorB);
    partValues.push_back(flag);
}

int LevelRecord::Rows() const {
    // An index below the minimum is valid in all eight columns: seven columns of 5 rows and one of
    // 4 give 4.
    const std::size_t rows =
        std::min({positions.size(), rotations.size(), paletteTexels.size(), kinds.size(),
                  faceCells.size(), partVectorsA.size(), partVectorsB.size(), partValues.size()});
    return static_cast<int>(rows);
}

std::string LevelRecord::Key(int slot, const char* suffix) {
    return K::SlotKey(slot, suffix);
}

bool LevelRecord::WriteColumns(int slot) const {
    bool written = true;
    if (count > 0) {
        // The &= has no short circuit, so a failed column does not keep the later ones from being
        // written.
        written &= PrefsStore::SetVector3Array(Key(slot, K::slotVector3AKey), partVectorsA);
        written &= PrefsStore::SetVector3Array(Key(slot, K::slotVector3BKey), partVectorsB);
        written &= PrefsStore::SetIntArray(Key(slot, K::slotIntBKey), partValues);
        written &= PrefsStore::SetVector3Array(Key(slot, K::slotPositionsKey), positions);
        written &= PrefsStore::SetVector3Array(Key(slot, K::slotRotationsKey), rotations);
        written &= PrefsStore::SetVector2Array(Key(slot, K::slotVector2Key), paletteTexels);
        written &= PrefsStore::SetIntArray(Key(slot, K::slotKindsKey), kinds);
        written &= PrefsStore::SetIntArray(Key(slot, K::slotIntAKey), faceCells);
    }
    // Kept outside the test so that a count of 0 replaces the slot's earlier count.
    engine::PlayerPrefs::SetInt(Key(slot, K::slotCountKey), count);
    return written && engine::PlayerPrefs::fileWritable();
}

bool LevelRecord::WriteLevel(int slot) const {
    const bool written = WriteColumns(slot);
    engine::PlayerPrefs::SetInt(Key(slot, K::slotInfoKey), infoValue);
    engine::PlayerPrefs::SetFloat(Key(slot, K::slotCameraSizeKey), cameraSize);
    engine::PlayerPrefs::SetFloat(Key(slot, K::slotControllerValueKey), controllerValue);
    engine::PlayerPrefs::SetFloat(Key(slot, K::slotMarkerHeightKey), markerHeight);
    // The scalar setters above report nothing here, so the file state is asked for again after
    // them.
    return written && engine::PlayerPrefs::fileWritable();
}

LevelRecord LevelRecord::Read(int slot) {
    LevelRecord r;
    r.count = engine::PlayerPrefs::GetInt(Key(slot, K::slotCountKey), 0);
    if (r.count > 0) {
        r.faceCells = PrefsStore::GetIntArray(Key(slot, K::slotIntAKey));
        r.partVectorsA = PrefsStore::GetVector3Array(Key(slot, K::slotVector3AKey));
        r.partVectorsB = PrefsStore::GetVector3Array(Key(slot, K::slotVector3BKey));
        r.partValues = PrefsStore::GetIntArray(Key(slot, K::slotIntBKey));
        r.positions = PrefsStore::GetVector3Array(Key(slot, K::slotPositionsKey));
        r.rotations = PrefsStore::GetVector3Array(Key(slot, K::slotRotationsKey));
        r.paletteTexels = PrefsStore::GetVector2Array(Key(slot, K::slotVector2Key));
        r.kinds = PrefsStore::GetIntArray(Key(slot, K::slotKindsKey));
    }
    r.infoValue = engine::PlayerPrefs::GetInt(Key(slot, K::slotInfoKey), 0);
    r.cameraSize = engine::PlayerPrefs::GetFloat(Key(slot, K::slotCameraSizeKey), 0.0f);
    r.controllerValue = engine::PlayerPrefs::GetFloat(Key(slot, K::slotControllerValueKey), 0.0f);
    r.markerHeight = engine::PlayerPrefs::GetFloat(Key(slot, K::slotMarkerHeightKey), 0.0f);
    // Column lengths have not been compared with count at this point; Complete() answers that for
    // the returned record.
    return r;
}

}  // namespace blockbox
