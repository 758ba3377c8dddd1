/*
 * Copies a picture into the album folder on a background thread, then returns to the main thread
 * to record the new path and report the result. The folder is worked out in the background too,
 * since asking the desktop for it may start a program.
 */
#include "engine/kits/PhotoAlbum.h"

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/kits/KitsSystem.h"
#include "engine/kits/SafeFileCopy.h"
#include "engine/kits/UserFolders.h"

namespace engine {
namespace {

std::string lastSaved;  // main thread only

std::string PicturesRoot() {
    if (std::string forced = Application::EnvironmentSetting("PICTURES_DIR"); !forced.empty()) {
        return forced;
    }
    return UserFolders::Pictures();
}

}  // namespace

std::string PhotoAlbum::ResolveAlbumFolder() {
    return PicturesRoot() + "/" + Application::productName();
}

std::string PhotoAlbum::lastSavedPath() {
    return lastSaved;
}

void PhotoAlbum::SaveImage(const std::string& path, Callback callback) {
    // The path and callback are captured by value because the work outlives this call.
    KitsSystem::RunInBackground([path, callback = std::move(callback)] {
        CopyOutcome outcome = SafeFileCopy::CopyInto(path, ResolveAlbumFolder());
        if (!outcome.succeeded) {
            Debug::LogWarning("Saving to the album failed: " + outcome.error);
        }
        KitsSystem::PostToMainThread([outcome, callback] {
            // A failed copy leaves the previous path in place.
            if (outcome.succeeded) {
                lastSaved = outcome.path;
            }
            if (callback) {
                callback(outcome.succeeded);
            }
        });
    });
}

}  // namespace engine
