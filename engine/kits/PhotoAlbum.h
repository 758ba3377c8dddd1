#pragma once
// Saves pictures into the user's pictures folder, in a folder named after the app
// ("~/Pictures/<product name>"). Success is reported only once the copy is complete on
// disk.
#include <functional>
#include <string>

namespace engine {

class PhotoAlbum {
public:
    using Callback = std::function<void(bool success)>;

    // Copies the image file at `path`; the callback runs on the main thread. The reason
    // for a failure is logged as a warning.
    static void SaveImage(const std::string& path, Callback callback);

    // The album folder: the PICTURES_DIR environment setting (tests) or the desktop's
    // pictures folder, then the product's name. May start xdg-user-dir.
    static std::string ResolveAlbumFolder();
    // Path of the last picture saved, for the game to show or share.
    static std::string lastSavedPath();
};

}  // namespace engine
