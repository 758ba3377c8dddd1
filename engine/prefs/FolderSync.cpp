/*
 * Opens a file's folder read-only just long enough to fsync it; failures go unreported.
 */
#include "engine/prefs/FolderSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace engine {

void SyncFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare file name has an empty parent path, so the current directory is used.
    int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace engine
