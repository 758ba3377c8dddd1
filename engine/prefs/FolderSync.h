#pragma once
#include <filesystem>

namespace engine {

// Makes the folder entries of `file` (a rename, a new file) durable: fsync of the folder
// that holds it. Best effort; some file systems cannot sync a folder.
void SyncFolderOf(const std::filesystem::path& file);

}  // namespace engine
