#pragma once
// Exports one file (a replay video, a level) to the user's export folder: the XDG videos
// folder unless a folder was set. The copy keeps the file's name (" (2)" when taken),
// is complete or absent, and its result comes back on the main thread.
#include <functional>
#include <string>

namespace engine {

enum class ExportPermission { NotDetermined, Denied, Granted };

class FileExporter {
public:
    // `message` is the exported file's path on success, else what went wrong.
    using Callback = std::function<void(bool success, const std::string& message)>;

    // The desktop needs no permission to write the user's folders.
    static ExportPermission RequestPermission();
    static ExportPermission permission();

    static void Export(const std::string& path, Callback callback);

    // Where exports go; empty restores the default. The EXPORT_DIR environment setting wins
    // over both (tests).
    static void SetExportFolder(const std::string& folder);
    static std::string exportFolderSetting();
    // The folder an export would use now (may start xdg-user-dir).
    static std::string ResolveExportFolder();
};

}  // namespace engine
