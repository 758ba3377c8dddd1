/*
 * Keeps model parts as JSON records in PlayerPrefs and builds the paths of thumbnail files, both
 * addressed by slot number. A first-category save takes its slot from NextSlot, writes its parts
 * with WriteRecord under PartKey, and ends with CommitSlot, which makes the slot count.
 * LoadRecordInto reads a part back and turns damaged records into a result value rather than an
 * exception.
 */
#include "game/voxel/maker/ModelSaves.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/voxel/engine/VoxelFrame.h"
#include "game/voxel/engine/VoxelFrameBytes.h"
#include "game/voxel/maker/MakerNames.h"
#include "game/voxel/maker/ModelSaveData.h"

using namespace engine;

namespace blockbox {

// Slot 3 and part Head give VoxelModel3Head. Nothing separates slot and name, so part names should
// not start with a digit.
std::string ModelSaves::PartKey(int slot, const std::string& partName) {
    return MakerNames::partKeyPrefix + std::to_string(slot) + partName;
}

std::string ModelSaves::SecondCategoryKey(int slot, const std::string& partName) {
    return MakerNames::secondCategoryPrefix + std::to_string(slot) + partName;
}

int ModelSaves::SavedModelCount() {
    return PlayerPrefs::GetInt(MakerNames::savedModelCountKey, 0);
}

// Slots count from 1, which leaves 0 free to mean full; a negative stored count also gives slot 1.
int ModelSaves::NextSlot() {
    const int count = SavedModelCount();
    return count >= MakerNames::maxSavedModels ? 0 : std::max(count, 0) + 1;
}

// If the run ends between the flushes, the old count stands and NextSlot offers the same slot
// again. The slot is stored unchecked, so passing on NextSlot's 0 would reset the count.
void ModelSaves::CommitSlot(int slot) {
    PlayerPrefs::Save();
    PlayerPrefs::SetInt(MakerNames::savedModelCountKey, slot);
    PlayerPrefs::Save();
}

void ModelSaves::WriteRecord(const std::string& key, const std::vector<std::uint8_t>& bytes) {
    ModelSaveData record;
    record.data = bytes;
    PlayerPrefs::SetString(key, record.ToJson());
}

ModelSaves::PartLoad ModelSaves::LoadRecordInto(const std::string& key, VoxelFrame& frame,
                                                std::vector<std::uint8_t>& bytes) {
    if (!PlayerPrefs::HasKey(key)) {
        return PartLoad::Missing;
    }
    try {
        ModelSaveData record = ModelSaveData::FromJson(PlayerPrefs::GetString(key));
        // Copied before the frame takes the data, so bytes the frame rejects still reach the
        // caller along with Corrupt. An empty array counts as Loaded and leaves the frame alone.
        bytes = record.data;
        if (!record.data.empty()) {
            frame.Deserialise(record.data);
        }
        return PartLoad::Loaded;
    } catch (const ModelRecordError& error) {
        Debug::LogWarning("ModelSaves: " + key + " is skipped: " + error.what());
    } catch (const VoxelFrameBytesError& error) {
        Debug::LogWarning("ModelSaves: " + key + " is skipped: " + error.what());
    }
    return PartLoad::Corrupt;
}

std::string ModelSaves::ThumbnailPath(bool secondCategory, int slot) {
    return Application::persistentDataPath() +
           (secondCategory ? MakerNames::thumbnailFolderB : MakerNames::thumbnailFolderA) +
           std::to_string(slot) + MakerNames::thumbnailExtension;
}

bool ModelSaves::WriteFileAtomically(const std::string& path,
                                     const std::vector<std::uint8_t>& bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    // A failure here shows up below, when the file cannot be opened and the stream check logs it.
    fs::create_directories(fs::path(path).parent_path(), error);
    const std::string temporary = path + ".part";
    {
        // The enclosing block closes the file before the rename, which some platforms refuse for
        // an open file.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Pushes buffered bytes out first, so that the check also sees errors from the write
        // itself.
        out.flush();
        if (!out) {
            Debug::LogError("ModelSaves: cannot write " + temporary);
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        Debug::LogError("ModelSaves: cannot move " + temporary + " to " + path + ": " +
                        error.message());
        return false;
    }
    return true;
}

}  // namespace blockbox
