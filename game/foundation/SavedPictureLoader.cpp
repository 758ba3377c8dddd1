/*
 * Builds a file path from the saved-model counter and the persistent data folder, turns that image
 * file into a sprite and puts it into the UI. Show loads the file anew at each call, so a picture
 * saved in between appears. Confirm is independent of that and forwards a method call by name.
 */
#include "game/foundation/SavedPictureLoader.h"

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/ImageUtil.h"

using namespace engine;

namespace blockbox {

Ref<Sprite> SavedPictureLoader::LoadLatestPicture() {
    // A counter of 7 picks picture 7; with no counter stored, picture 0 is tried.
    const int latest = PlayerPrefs::GetInt(FoundationMediaNames::savedModelCountKey, 0);
    const std::string path = Application::persistentDataPath() +
                             FoundationMediaNames::modelPictureFolder + std::to_string(latest) +
                             FoundationMediaNames::modelPictureExtension;
    std::error_code error;
    // The error_code overload answers false for a path it can't examine instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) {
        return nullptr;
    }
    auto texture = New<Texture2D>(1, 1);
    if (!texture->LoadImage(ImageUtil::ReadBytes(path))) {
        return nullptr;
    }
    return ImageUtil::TextureToSprite(texture);
}

void SavedPictureLoader::Show() {
    if (shadeObject) {
        shadeObject->SetActive(true);
    }
    if (!pictureImage) {
        Debug::LogWarning("SavedPictureLoader on " + gameObjectPtr()->name +
                          ": no picture image to show");
        return;
    }
    pictureImage->gameObject()->SetActive(true);
    // Assigned even when null, so an earlier picture does not stay when the latest one can't be
    // loaded.
    pictureImage->sprite = LoadLatestPicture();
    pictureImage->type = Image::Type::Simple;
    pictureImage->color = Color::white();
    if (frameObject) {
        frameObject->SetActive(true);
    }
}

void SavedPictureLoader::Confirm() {
    if (!linkedComponent ||
        !linkedComponent->CallMethod(FoundationMediaNames::pictureConfirmMethod)) {
        Debug::LogWarning("SavedPictureLoader on " + gameObjectPtr()->name +
                          ": no linked behaviour takes the confirmation");
    }
}

}  // namespace blockbox
