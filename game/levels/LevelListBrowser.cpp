/*
 * Fills a scrolling list by copying entry templates into its content object. Start first restores
 * the scroll place left by an entry's click and sets the thumbnail path prefix, because Populate,
 * which it calls last, builds the saved entries from that prefix. Populate clears the earlier
 * copies before adding new ones and may start the delayed hint, while the scroll listener lives
 * only between OnEnable and OnDisable.
 */
#include "game/levels/LevelListBrowser.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/foundation/FeedbackPopup.h"
#include "game/foundation/ImageUtil.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/PredefinedLevelEntry.h"
#include "game/levels/SavedLevelEntry.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using K = SettingsKeys;

void LevelListBrowser::Awake() {
    if (!instance) {
        instance = Ref<LevelListBrowser>(this);
    }
}

void LevelListBrowser::Start() {
    if (SettingsKeys::previewReturned) {
        // Cleared at once, so a return is used up by one list even when there is no content or
        // popup to restore from.
        SettingsKeys::previewReturned = false;
        if (content && FeedbackPopup::instance) {
            // Only x is restored, from the value that LevelListEntry::RememberScroll stored; y and
            // z go to 0.
            content->SetLocalPosition(Vector3(FeedbackPopup::instance->listScrollX, 0, 0));
        }
    }
    thumbnailPathPrefix = engine::Application::persistentDataPath() + LevelNames::creationsFolder +
                          BrowserNames::thumbnailFileSeparator;
    Populate();
}

void LevelListBrowser::OnEnable() {
    if (scrollView) {
        listener_ =
            scrollView->onValueChanged.AddListener([this](engine::Vector2) { HideGuide(); });
    }
}

void LevelListBrowser::OnDisable() {
    if (scrollView) {
        scrollView->onValueChanged.RemoveListener(listener_);
    }
}

void LevelListBrowser::HideGuide() {
    MakerBridge::GuideHide();
}

template <class Entry>
Ref<Entry> LevelListBrowser::AddEntry(const Ref<Entry>& entryTemplate) {
    Ref<GameObject> copy = engine::Instantiate(entryTemplate->gameObject());
    Ref<Entry> entry = copy->GetComponent<Entry>();
    // The copy's own button and picture, not the template's.
    entry->button = copy->GetComponent<engine::Button>();
    entry->picture = copy->GetComponentInChildren<engine::Image>(true);
    copy->transformPtr()->SetParent(content, true);
    // Activated only after its own button is set, since LevelListEntry::OnEnable attaches the
    // click to whichever button the entry holds at that moment.
    copy->SetActive(true);
    Vector3 own = gameObjectPtr()->transformPtr()->localScale();
    copy->transformPtr()->SetLocalScale(Vector3(own.x, own.x, own.z));
    return entry;
}

void LevelListBrowser::Populate() {
    if (!content) {
        return;
    }
    // Child 0 and inactive children stay. Going from the end keeps the indexes still to be visited
    // valid if a removal shortens the list.
    for (int i = content->childCount() - 1; i >= 1; --i) {
        Ref<GameObject> child = content->GetChild(i)->gameObject();
        if (child->activeInHierarchy()) {
            engine::Destroy(child);
        }
    }
    int last = engine::PlayerPrefs::GetInt(K::lastSlotKey);
    if (savedEntryTemplate) {
        // With last slot 4 this adds 4, 3 and 2; a last slot below 2 adds nothing.
        for (int s = last; s >= 2; --s) {
            lastSavedEntry = AddEntry(savedEntryTemplate);
            lastSavedEntry->Setup(
                s, ImageUtil::LoadThumbnailSprite(thumbnailPathPrefix + std::to_string(s)));
        }
    }
    if (predefinedEntryTemplate) {
        for (const std::string& name : predefinedNames) {
            lastPredefinedEntry = AddEntry(predefinedEntryTemplate);
            lastPredefinedEntry->Setup(
                name, engine::Resources::Load<engine::Sprite>(previewFolder + name));
        }
    }
    int hints = engine::PlayerPrefs::GetInt(K::browserHintCountKey);
    if (hints < SettingsKeys::maxBrowserHints) {
        // Counted before the delay, so a list closed before the hint appears has still used up one
        // showing.
        engine::PlayerPrefs::SetInt(K::browserHintCountKey, hints + 1);
        StartCoroutine(ShowHint());
    }
}

engine::Coroutine LevelListBrowser::ShowHint() {
    co_yield engine::WaitForSeconds(hintDelay);
    // Read after the wait, so the guide points at where the target is by then.
    Vector3 at = hintTarget ? hintTarget->position() : Vector3();
    MakerBridge::GuideSay(hintMessage, hintAnimation, at.x, at.y, at.z);
}

}  // namespace blockbox
