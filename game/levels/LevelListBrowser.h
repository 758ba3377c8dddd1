#pragma once
// The scrolling list of levels on a menu screen: after the scene's fixed entries, one entry
// per saved slot from the last slot down to 2 with its thumbnail file, then one per
// predefined level named by the scene with its preview picture. The guide points at the
// list the first two times it is shown; scrolling sends the guide away.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"

namespace blockbox {

class SavedLevelEntry;
class PredefinedLevelEntry;

class LevelListBrowser : public engine::Behaviour {
public:
    static constexpr const char* previewFolder = "Levels/Previews/";
    static constexpr const char* hintMessage = "Pick one to play with!";
    static constexpr const char* hintAnimation = "Point";
    static constexpr float hintDelay = 1.0f;

    // The first list that woke; later ones leave it.
    static inline engine::Ref<LevelListBrowser> instance;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void HideGuide();
    void Populate();
    engine::Coroutine ShowHint();

    engine::Ref<engine::Transform> content;
    engine::Ref<engine::ScrollRect> scrollView;
    std::vector<std::string> predefinedNames;
    engine::Ref<PredefinedLevelEntry> predefinedEntryTemplate;
    engine::Ref<PredefinedLevelEntry> lastPredefinedEntry;
    engine::Ref<SavedLevelEntry> savedEntryTemplate;
    engine::Ref<SavedLevelEntry> lastSavedEntry;
    std::string thumbnailPathPrefix;
    engine::Ref<engine::Transform> hintTarget;

private:
    template <class Entry>
    engine::Ref<Entry> AddEntry(const engine::Ref<Entry>& entryTemplate);
    std::uint64_t listener_ = 0;
};

}  // namespace blockbox
