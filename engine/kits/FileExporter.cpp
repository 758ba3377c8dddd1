/*
 * Copies a file to the export folder on the kits' worker thread and reports the outcome on the
 * main thread. The folder is taken from the EXPORT_DIR setting, then the folder set by the
 * program, then the user's videos folder. The folder setting is shared between threads, so its
 * reads and writes hold settingMutex.
 */
#include "engine/kits/FileExporter.h"

#include <cstdlib>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/kits/KitsSystem.h"
#include "engine/kits/SafeFileCopy.h"
#include "engine/kits/UserFolders.h"

namespace engine {
namespace {

std::mutex settingMutex;
std::string folderSetting;

// The folder the user or the tests chose, or empty for the desktop's videos folder.
std::string ChosenFolder() {
    if (std::string forced = Application::EnvironmentSetting("EXPORT_DIR"); !forced.empty()) {
        return forced;
    }
    std::lock_guard lock(settingMutex);
    return folderSetting;
}

}  // namespace

ExportPermission FileExporter::RequestPermission() {
    return ExportPermission::Granted;
}

ExportPermission FileExporter::permission() {
    return ExportPermission::Granted;
}

void FileExporter::SetExportFolder(const std::string& folder) {
    std::lock_guard lock(settingMutex);
    folderSetting = folder;
}

std::string FileExporter::exportFolderSetting() {
    std::lock_guard lock(settingMutex);
    return folderSetting;
}

std::string FileExporter::ResolveExportFolder() {
    std::string chosen = ChosenFolder();
    return chosen.empty() ? UserFolders::Videos() : chosen;
}

void FileExporter::Export(const std::string& path, Callback callback) {
    std::string chosen = ChosenFolder();  // read now: the setting may change meanwhile
    // Path, folder and callback are captured by value, since the job may run after Export has
    // returned and its arguments are gone.
    KitsSystem::RunInBackground([path, chosen, callback = std::move(callback)] {
        // The default folder is looked up inside the job because that may start a program, which
        // would hold up the caller's frame.
        std::string folder = chosen.empty() ? UserFolders::Videos() : chosen;
        CopyOutcome outcome = SafeFileCopy::CopyInto(path, folder);
        if (!outcome.succeeded) {
            Debug::LogWarning("Export failed: " + outcome.error);
        }
        // An empty callback is allowed; the result is then only visible in the log, and only if
        // the copy failed.
        KitsSystem::PostToMainThread([outcome, callback] {
            if (callback) {
                callback(outcome.succeeded, outcome.succeeded ? outcome.path : outcome.error);
            }
        });
    });
}

}  // namespace engine
