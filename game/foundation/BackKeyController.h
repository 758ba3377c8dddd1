#pragma once
// The back key and the caches that outlive every scene. In the editor the back key leaves
// through the level store's autosave and loads the menu scene; in any other scene it quits.
// It waits while an opener is loading the editor (`loading`) or a local save runs
// (`saving`). It also keeps the level browser's thumbnail textures and the online
// gallery's level texts across scene loads.
//
// A key held down acts once: the next action needs the key to have been let go first, so
// holding it neither starts a second leave nor quits from the menu the leave opened.
//
// The first controller to wake becomes `instance` and is kept across scene loads; a later
// copy removes only its own component.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/render/Texture2D.h"

namespace blockbox {

class BackKeyController : public engine::Behaviour {
public:
    static inline engine::Ref<BackKeyController> instance;

    // The editor's autosave as the leave runs it: given the editor's manager object, the
    // routine that saves into the scratch slot. The level screens set it (they build on
    // this library); without it a leave logs an error and stays in the editor.
    using AutosaveStarter = std::function<engine::Coroutine(engine::GameObject& manager)>;
    static inline AutosaveStarter autosave;

    // ---- virtual operations, in slot order ----
    void Awake() override;
    void Start() override {}
    void Update() override;
    virtual engine::Coroutine LeaveRoutine();
    virtual void SetThumbnail(const engine::Ref<engine::Texture2D>& texture, int index);
    virtual bool IsThumbnailLoaded(int index) const;
    // Loads into the entry of `index` (growing the list to it), like a first LoadThumbnail.
    virtual void LoadThumbnailIntoLast(const std::vector<std::uint8_t>& image, int index);
    virtual void SetLevelText(const std::string& text, int index);
    virtual void ClearLevelTexts();
    virtual void LoadThumbnail(const std::vector<std::uint8_t>& image, int index);
    virtual void Unused() {}
    // Throw std::out_of_range outside the list.
    virtual engine::Ref<engine::Texture2D> GetThumbnail(int index) const;
    virtual std::string GetLevelText(int index) const;
    virtual int ThumbnailCount() const { return static_cast<int>(thumbnails.size()); }
    virtual int LevelTextCount() const { return static_cast<int>(levelTexts.size()); }

    // A placeholder thumbnail: a third of the screen each way, RGB, no mipmaps.
    static engine::Ref<engine::Texture2D> FreshThumbnail();
    // Whether a leave is under way (from the key until the menu scene is asked for).
    bool leaving() const { return leaving_; }

    // ---- fields ----
    std::vector<engine::Ref<engine::Texture2D>> thumbnails;
    std::vector<int> loadedThumbnails;
    bool loading = true;
    bool saving = false;
    std::vector<std::string> levelTexts;

private:
    void GrowTo(int index);
    bool leaving_ = false;
    // The key went down for an action and has not been let go since.
    bool keyConsumed_ = false;
};

}  // namespace blockbox
