/*
 * Polls the back key each frame and turns a press into either a quit or a coroutine that saves and
 * then changes scene. Separately it keeps two lists indexed by level, one of textures and one of
 * texts, which grow on demand when an entry is written. `loadedThumbnails` records which textures
 * hold a real picture, and that decides whether a later load fills the existing texture or
 * replaces it.
 */
#include "game/foundation/BackKeyController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NullReferenceException.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/foundation/FoundationNames.h"

namespace blockbox {

using engine::Ref;
using engine::Texture2D;

void BackKeyController::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(Ref<BackKeyController>(this));
        return;
    }
    instance = Ref<BackKeyController>(this);
    engine::DontDestroyOnLoad(gameObject());
}

void BackKeyController::Update() {
    const bool held = engine::Input::GetKey(engine::KeyCode::Escape);
    if (!held) {
        // Cleared ahead of the guards below, so letting go counts even while a load, save or leave
        // blocks the key.
        keyConsumed_ = false;
    }
    // A press blocked here is not marked consumed: if it is still held when `loading` or `saving`
    // clears, it acts then.
    if (loading || saving || !held || keyConsumed_ || leaving_) {
        return;
    }
    keyConsumed_ = true;
    if (engine::SceneManager::GetActiveScene().name == FoundationNames::editorSceneName) {
        StartCoroutine(LeaveRoutine());
    } else {
        engine::Application::Quit();
    }
}

engine::Coroutine BackKeyController::LeaveRoutine() {
    leaving_ = true;
    // The destructor resets the flag however the routine ends, including by the exceptions below;
    // otherwise one failed leave would block the back key for good.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{leaving_};
    Ref<engine::GameObject> manager = engine::GameObject::Find(FoundationNames::managerObjectName);
    if (!manager) {
        throw engine::NullReferenceException("BackKeyController: no editor manager object '" +
                                             std::string(FoundationNames::managerObjectName) + "'");
    }
    if (!autosave) {
        throw engine::NullReferenceException("BackKeyController: no level store autosave");
    }
    // The menu is requested only after this yield resumes, because the save works on the manager
    // object of the editor scene.
    co_yield autosave(*manager);
    engine::SceneManager::LoadScene(FoundationNames::menuSceneName);
}

Ref<Texture2D> BackKeyController::FreshThumbnail() {
    // Integer division: a 1920 x 1080 screen gives 640 x 360. The lower bound of 1 avoids a
    // zero-sized texture.
    const int width = std::max(1, engine::Screen::width() / 3);
    const int height = std::max(1, engine::Screen::height() / 3);
    return engine::New<Texture2D>(width, height, engine::TextureFormat::RGB24, false);
}

void BackKeyController::GrowTo(int index) {
    // With two entries and index 4, three placeholders are added, for 2, 3 and 4. The list never
    // shrinks here.
    while (static_cast<int>(thumbnails.size()) < index + 1) {
        thumbnails.push_back(FreshThumbnail());
    }
}

void BackKeyController::SetThumbnail(const Ref<Texture2D>& texture, int index) {
    GrowTo(index);
    thumbnails.at(static_cast<std::size_t>(index)) = texture;
    // Marking the entry loaded means a later `LoadThumbnail` for this index destroys the texture
    // passed in here, so callers must not rely on keeping it.
    loadedThumbnails.push_back(index);
}

bool BackKeyController::IsThumbnailLoaded(int index) const {
    return std::find(loadedThumbnails.begin(), loadedThumbnails.end(), index) !=
           loadedThumbnails.end();
}

void BackKeyController::LoadThumbnail(const std::vector<std::uint8_t>& image, int index) {
    if (!IsThumbnailLoaded(index)) {
        GrowTo(index);
        thumbnails.at(static_cast<std::size_t>(index))->LoadImage(image);
        loadedThumbnails.push_back(index);
        return;
    }
    auto at = thumbnails.begin() + index;
    // A loaded entry gets a new texture in the same position, so references to the old one taken
    // through `GetThumbnail` go dead.
    engine::Destroy(*at);
    at = thumbnails.erase(at);
    Ref<Texture2D> fresh = FreshThumbnail();
    fresh->LoadImage(image);
    thumbnails.insert(at, fresh);
}

void BackKeyController::LoadThumbnailIntoLast(const std::vector<std::uint8_t>& image, int index) {
    // The entry of `index`, not the list's last one: a longer cache would put the picture
    // under another level.
    GrowTo(index);
    thumbnails.at(static_cast<std::size_t>(index))->LoadImage(image);
    loadedThumbnails.push_back(index);
}

void BackKeyController::SetLevelText(const std::string& text, int index) {
    if (index < static_cast<int>(levelTexts.size())) {
        levelTexts.at(static_cast<std::size_t>(index)) = text;
        return;
    }
    // Skipped entries become empty strings: with one text stored and index 3, the list is padded
    // to three and the new text lands at 3.
    levelTexts.resize(static_cast<std::size_t>(index));
    levelTexts.push_back(text);
}

void BackKeyController::ClearLevelTexts() {
    levelTexts.clear();
}

Ref<Texture2D> BackKeyController::GetThumbnail(int index) const {
    if (index < 0 || index >= ThumbnailCount()) {
        throw std::out_of_range("BackKeyController: no thumbnail " + std::to_string(index));
    }
    return thumbnails[static_cast<std::size_t>(index)];
}

std::string BackKeyController::GetLevelText(int index) const {
    if (index < 0 || index >= LevelTextCount()) {
        throw std::out_of_range("BackKeyController: no level text " + std::to_string(index));
    }
    return levelTexts[static_cast<std::size_t>(index)];
}

}  // namespace blockbox
