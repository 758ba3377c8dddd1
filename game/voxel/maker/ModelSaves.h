#pragma once
// Where voxel models are kept: the settings keys of their part records, the saved-model
// counter, the thumbnail files, and the checked reading of a part into a frame.
//
// A first-category save writes every part of the new slot and flushes the settings before
// the counter grows, so a save cut short leaves the counter on the last whole model.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace blockbox {

class VoxelFrame;

class ModelSaves {
public:
    ModelSaves() = delete;

    enum class PartLoad { Missing, Loaded, Corrupt };

    static std::string PartKey(int slot, const std::string& partName);
    static std::string SecondCategoryKey(int slot, const std::string& partName);

    // The saved-model count (0 when missing).
    static int SavedModelCount();
    // The slot the next first-category save takes, or 0 when the store is full.
    static int NextSlot();
    // Flushes the parts written so far, then makes `slot` the count and flushes again.
    static void CommitSlot(int slot);

    static void WriteRecord(const std::string& key, const std::vector<std::uint8_t>& bytes);
    // Reads the record under `key` into `frame` (and the record's bytes into `bytes`). A
    // record that is no record, no GZip stream or of the wrong length is logged and leaves
    // the frame as it was.
    static PartLoad LoadRecordInto(const std::string& key, VoxelFrame& frame,
                                   std::vector<std::uint8_t>& bytes);

    // Persistent data folder + folder text + slot + extension.
    static std::string ThumbnailPath(bool secondCategory, int slot);
    // Writes to a temporary file beside `path`, then renames it over `path`; false (with a
    // log line) when the folder or file cannot be written.
    static bool WriteFileAtomically(const std::string& path,
                                    const std::vector<std::uint8_t>& bytes);
};

}  // namespace blockbox
