/*
 * Parses a level text, checks the resulting record and stores it as the gallery level. Import
 * calls Problem between reading and writing, so a rejected text returns before the first settings
 * call. The reason Problem gives is only logged there; callers of Import see just true or false.
 */
#include "game/levels/GalleryLevelImport.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/board/PieceKinds.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelJson.h"
#include "game/levels/PieceRecord.h"

namespace blockbox {

using engine::Vector3;
using K = SettingsKeys;

namespace {

// The limit itself passes on either side of zero: -100000 is accepted, while NaN and the
// infinities fail.
bool Sane(float value) {
    return std::isfinite(value) && std::fabs(value) <= GalleryLevelImport::maxMagnitude;
}

bool Sane(const Vector3& v) {
    return Sane(v.x) && Sane(v.y) && Sane(v.z);
}

}  // namespace

std::optional<std::string> GalleryLevelImport::Problem(const LevelRecord& record) {
    if (record.count < 0 || record.count > maxPieces) {
        return "it holds " + std::to_string(record.count) + " pieces";
    }
    // Must come before the loop, which indexes the columns up to count without a bounds check of
    // its own.
    if (!record.Complete()) {
        return "its columns are shorter than its count";
    }
    if (!Sane(record.cameraSize) || !Sane(record.controllerValue) || !Sane(record.markerHeight)) {
        return "its camera or marker numbers are not usable";
    }
    for (int i = 0; i < record.count; ++i) {
        const auto row = static_cast<std::size_t>(i);
        int kind = record.kinds[row];
        // The free piece kind is accepted without a lookup; other kinds must be found in
        // PieceKinds. Messages count from one, so row 0 is reported as piece 1.
        if (kind != PieceKinds::kFreePieceKind && !PieceKinds::Find(kind)) {
            return "piece " + std::to_string(i + 1) + " has the unknown kind " +
                   std::to_string(kind);
        }
        // Palette texels need only be finite; the magnitude limit covers the positions, rotations
        // and part vectors.
        if (!Sane(record.positions[row]) || !Sane(record.rotations[row]) ||
            !Sane(record.partVectorsA[row]) || !Sane(record.partVectorsB[row]) ||
            !std::isfinite(record.paletteTexels[row].x) ||
            !std::isfinite(record.paletteTexels[row].y)) {
            return "piece " + std::to_string(i + 1) + " has a number out of range";
        }
        if (record.partValues[row] != 0 && record.partValues[row] != 1) {
            return "piece " + std::to_string(i + 1) + " has the figure flag " +
                   std::to_string(record.partValues[row]);
        }
    }
    return std::nullopt;
}

bool GalleryLevelImport::Import(std::string_view text) {
    LevelRecord record;
    // Only LevelDataError becomes a logged false result; another exception type would pass through
    // to the caller.
    try {
        record = LevelJson::Read(text);
    } catch (const LevelDataError& error) {
        engine::Debug::LogError(std::string("GalleryLevelImport: not a level: ") + error.what());
        return false;
    }
    if (std::optional<std::string> problem = Problem(record)) {
        engine::Debug::LogError("GalleryLevelImport: the level is not imported: " + *problem);
        return false;
    }
    const int slot = LevelRecord::GallerySlot;
    engine::PlayerPrefs::SetInt(K::currentSlotKey, slot);
    PrefsStore::SetBool(K::SlotKey(slot, K::slotDoneKey), true);
    // Every column, even empty ones, so no pieces of an earlier gallery level remain.
    bool written =
        PrefsStore::SetVector3Array(K::SlotKey(slot, K::slotVector3AKey), record.partVectorsA) &&
        PrefsStore::SetVector3Array(K::SlotKey(slot, K::slotVector3BKey), record.partVectorsB) &&
        PrefsStore::SetIntArray(K::SlotKey(slot, K::slotIntBKey), record.partValues) &&
        PrefsStore::SetVector3Array(K::SlotKey(slot, K::slotPositionsKey), record.positions) &&
        PrefsStore::SetVector3Array(K::SlotKey(slot, K::slotRotationsKey), record.rotations) &&
        PrefsStore::SetVector2Array(K::SlotKey(slot, K::slotVector2Key), record.paletteTexels) &&
        PrefsStore::SetIntArray(K::SlotKey(slot, K::slotKindsKey), record.kinds) &&
        PrefsStore::SetIntArray(K::SlotKey(slot, K::slotIntAKey), record.faceCells);
    // The chain above stops at the first column that fails, and WriteLevel runs only when all
    // eight columns were stored.
    if (!written || !record.WriteLevel(slot)) {
        engine::Debug::LogError("GalleryLevelImport: the gallery slot could not be written");
        return false;
    }
    return true;
}

}  // namespace blockbox
