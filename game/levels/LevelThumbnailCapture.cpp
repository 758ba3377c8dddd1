/*
 * Takes a screenshot for a chosen slot and stores it as that slot's thumbnail. Select finds the
 * slot's button and arms a coroutine, which reads the screen at the end of a later frame and hands
 * the texture to Store. The button reloads its picture only after the store succeeds.
 */
#include "game/levels/LevelThumbnailCapture.h"

#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/math/Rect.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelSlotButton.h"
#include "game/levels/LevelThumbnails.h"

namespace blockbox {

void LevelThumbnailCapture::Start() {
    // The scene may hand the container over: it is hidden (and so not found) until shown.
    if (!buttonContainer) {
        buttonContainer = engine::GameObject::FindWithTag(LevelNames::slotButtonContainerTag);
    }
}

void LevelThumbnailCapture::Select(int chosen) {
    slot = chosen;
    const std::string name = SettingsKeys::SlotKey(chosen, LevelNames::buttonNameSuffix);
    auto button = buttonContainer ? buttonContainer->transformPtr()->Find(name) : nullptr;
    if (!button) {
        engine::Debug::LogWarning("LevelThumbnailCapture: slot " + std::to_string(chosen) +
                                  " has no slot button; nothing is captured");
        // Also cancels a capture still waiting from an earlier Select.
        armed = false;
        return;
    }
    targetButton = engine::Ref<engine::GameObject>(button->gameObjectPtr());
    armed = true;
    StartCoroutine(CaptureIfArmed());
}

engine::Coroutine LevelThumbnailCapture::CaptureIfArmed() {
    co_yield nullptr;
    // ReadPixels copies what has been drawn, so the frame must be finished first.
    co_yield engine::WaitForEndOfFrame();
    if (!armed) {
        co_return;
    }
    // One arming gives one picture: after two quick Selects, the first coroutine captures for the
    // newer slot and the second stops at the test above.
    armed = false;
    const LevelThumbnails::CaptureRect r =
        LevelThumbnails::CaptureRectFor(engine::Screen::width(), engine::Screen::height());
    auto texture = engine::New<engine::Texture2D>(std::max(1, r.width), std::max(1, r.height),
                                                  engine::TextureFormat::RGB24, true);
    texture->ReadPixels(engine::Rect(static_cast<float>(r.x), static_cast<float>(r.y),
                                     static_cast<float>(r.width), static_cast<float>(r.height)),
                        0, 0);
    texture->Apply();
    lastTexture = texture;
    Store(texture);
}

void LevelThumbnailCapture::Store(const engine::Ref<engine::Texture2D>& texture) {
    if (!texture || !LevelThumbnails::Store(slot, *texture)) {
        return;
    }
    if (auto button = targetButton ? targetButton->GetComponent<LevelSlotButton>() : nullptr) {
        button->LoadThumbnail();
    }
}

}  // namespace blockbox
