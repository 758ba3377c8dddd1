/*
 * Switches one panel between the saved levels and the online gallery. ShowTab marks the chosen tab
 * in the animators, clears the view being left and asks the other to rebuild or reload. Whether a
 * tab is selected is read back from its animator; currentTab only tells Close which tab was shown
 * last. Both views are looked up on the tagged browser object at each switch, and a missing one is
 * skipped.
 */
#include "game/foundation/TabbedPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/foundation/BrowserTags.h"
#include "game/foundation/GalleryListing.h"
#include "game/foundation/SavedLevelsView.h"

namespace blockbox {

using engine::GameObject;
using engine::Ref;
using engine::Transform;

void TabbedPanel::Start() {
    ShowStoredUserId();
    currentTab = -1;
    // Both lookups come before ShowTab, which needs the blocker and, through Find, the browser.
    browser = GameObject::FindWithTag(BrowserTags::browserTag);
    blocker = GameObject::FindWithTag(BrowserTags::browserBlockerTag);
    ShowTab(0);
}

void TabbedPanel::ShowTab(int a) {
    Ref<GameObject> face = TabFace(a);
    if (!face) {
        return;
    }
    // Choosing the tab already marked selected does not reload its list.
    if (IsSelected(a)) {
        return;
    }
    SetBlocker(false);
    Transform* own = gameObjectPtr()->transformPtr();
    // Every tab is written, not just the chosen one, so the previous tab loses its mark in the
    // same pass.
    for (int i = 0; i < own->childCount(); ++i) {
        if (Ref<GameObject> tab = TabFace(i)) {
            if (auto animator = tab->GetComponent<engine::Animator>()) {
                animator->SetBool(selectedParameter, i == a);
            }
        }
    }
    currentTab = a;
    if (content) {
        content->SetActive(true);
    }
    auto* gallery = Find<GalleryListing>();
    if (a == 0) {
        ShowStoredUserId();
        if (gallery) {
            gallery->ClearGallery();
        }
        if (auto* saved = Find<SavedLevelsView>()) {
            saved->RequestRebuild();
        }
        return;
    }
    if (userIdLabel) {
        userIdLabel->text.clear();
    }
    if (auto* saved = Find<SavedLevelsView>()) {
        saved->Clear();
    }
    if (gallery) {
        gallery->ClearGallery();
        // The mode is set before the reload is requested: tab 1 passes true, tab 2 false.
        gallery->SetListingMode(a == 1);
        gallery->RequestReload();
    }
}

void TabbedPanel::SetTabSpriteA(int i) {
    SetTabSprite(i, spriteA);
}

void TabbedPanel::SetTabSpriteB(int i) {
    SetTabSprite(i, spriteB);
}

void TabbedPanel::Close() {
    if (content) {
        content->SetActive(false);
    }
    if (currentTab == 0) {
        SetBlocker(true);
    }
}

bool TabbedPanel::IsSelected(int a) const {
    Ref<GameObject> face = TabFace(a);
    if (!face) {
        return false;
    }
    auto animator = face->GetComponent<engine::Animator>();
    return animator && animator->GetBool(selectedParameter);
}

void TabbedPanel::ShowStoredUserId() {
    std::string id =
        engine::PlayerPrefs::GetString(BrowserTags::userIdKey, BrowserTags::defaultUserId);
    // The default id counts as no user, and the label then keeps the text it had.
    if (userIdLabel && id != BrowserTags::defaultUserId) {
        userIdLabel->text = id;
    }
}

void TabbedPanel::SetBlocker(bool enabled) {
    if (!blocker) {
        return;
    }
    if (auto box = blocker->GetComponent<engine::BoxCollider>()) {
        box->SetEnabled(enabled);
    }
}

void TabbedPanel::SetTabSprite(int i, const Ref<engine::Sprite>& sprite) {
    if (Ref<GameObject> face = TabFace(i)) {
        if (auto image = face->GetComponent<engine::Image>()) {
            image->sprite = sprite;
        }
    }
}

// The face is the first child of child i. An index out of range or a tab without children gives
// null, which callers take as nothing to do.
Ref<GameObject> TabbedPanel::TabFace(int i) const {
    Transform* own = gameObjectPtr()->transformPtr();
    if (i < 0 || i >= own->childCount()) {
        return nullptr;
    }
    Transform* tab = own->children()[static_cast<std::size_t>(i)];
    if (tab->childCount() == 0) {
        return nullptr;
    }
    return Ref<GameObject>(tab->children()[0]->gameObjectPtr());
}

// Returns the first browser component that casts to T, or null when there is none.
template <class T>
T* TabbedPanel::Find() const {
    if (!browser) {
        return nullptr;
    }
    for (const auto& component : browser->components()) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace blockbox
