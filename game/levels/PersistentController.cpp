/*
 * Keeps one controller alive across scenes, with the editing defaults, the capture texture, the
 * piece lookups and the holders of stored models. Awake settles which instance lives, sets the
 * defaults and respawns the holders under the live one; the creatures in savedCreatures are
 * rebuilt in place. Two coroutines work later, on request: one fetches the remote configuration
 * and writes the server address to the preferences, the other replaces the capture texture. Both
 * keep the old value when they fail.
 */
#include "game/levels/PersistentController.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/net/WebRequest.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/ScreenCapture.h"
#include "engine/text/NumberText.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SettingsKeys.h"
#include "game/levels/LevelNames.h"
#include "game/levels/RemoteConfig.h"

using namespace engine;

namespace blockbox {

void PersistentController::Awake() {
    const bool copy = instance && instance.get() != this;
    if (copy) {
        // The component goes at the end of this frame, after the rest of Awake has run.
        Debug::Log("PersistentController: one already lives on " + instance->gameObjectPtr()->name +
                   "; the copy on " + gameObjectPtr()->name + " removes itself");
        Destroy(Ref<Object>(this));
    } else {
        instance = Ref<PersistentController>(this);
        DontDestroyOnLoad(gameObject());
    }

    Application::SetTargetFrameRate(targetFrameRate);
    // The defaults are set on the copy as well, since it exists until the end of the frame.
    selectedType = 0;
    defaultTexel = PrefsStore::GetBool(SettingsKeys::fullPaletteKey) ? fullPaletteDefaultTexel
                                                                     : smallPaletteDefaultTexel;
    currentColour = startColour;
    currentTexel = startTexel;
    // The lower bound of 1 keeps a zero screen size from asking for an empty texture. This one
    // serves until CaptureScreenRoutine replaces it.
    captureTexture = New<Texture2D>(std::max(1, Screen::width()), std::max(1, Screen::height()));
    captureTexture->name = "PersistentController.captureTexture";

    if (copy) {
        // One holder per saved model: the live controller replaces its own holders rather
        // than the copy adding a second set; the copy's scene creatures are its own.
        instance->RespawnHolders();
        RebuildSavedCreatures();
        return;
    }
    RespawnSavedEntries();
}

void PersistentController::RespawnSavedEntries() {
    RespawnHolders();
    RebuildSavedCreatures();
}

// Clears the old holders before making new ones, so calling it again does not double them. Slots
// count from 1; an unstored one is skipped, while a missing prefab or a failed activation ends the
// loop, as later slots would use the same prefab.
void PersistentController::RespawnHolders() {
    for (const Ref<GameObject>& entry : spawnedEntries) {
        if (entry) {
            Destroy(entry);
        }
    }
    spawnedEntries.clear();
    // Models of holders that are gone (an earlier respawn's) are no longer kept.
    std::erase_if(creatureParts, [](const Ref<GameObject>& part) { return !part; });

    const int count = StoredModelCount();
    int missing = 0;
    for (int slot = 1; slot <= count; ++slot) {
        Debug::Log(LevelNames::respawnMessage + std::to_string(slot));
        if (!entryPrefab) {
            Debug::LogError("PersistentController: no entry prefab is set; " +
                            std::to_string(count - slot + 1) + " saved models not respawned");
            break;
        }
        // Parented to the controller, so the holders outlast a scene change together with it.
        Ref<GameObject> entry = Instantiate(entryPrefab, transform());
        if (!MakerBridge::SavedModelStored(entry, slot)) {
            ++missing;
            // Removed at once rather than at the end of the frame, so the unused holder is not
            // left among the controller's children while the loop goes on.
            DestroyImmediate(entry);
            continue;
        }
        entry->name = LevelNames::savedModelCountKey + std::to_string(slot);
        // Listed before activation, so that a holder whose activation fails is still destroyed by
        // the next respawn.
        spawnedEntries.push_back(entry);
        if (!MakerBridge::ActivateCreature(entry, slot)) {
            Debug::LogError("PersistentController: the entry prefab " + entryPrefab->name +
                            " holds no animated creature; respawn stopped at model " +
                            std::to_string(slot));
            break;
        }
    }
    if (missing > 0) {
        Debug::LogWarning("PersistentController: the saved-model count names " +
                          std::to_string(count) + " models but " + std::to_string(missing) +
                          " of them are not stored; only the stored ones are respawned");
    }
}

int PersistentController::StoredModelCount() {
    const char* key = LevelNames::savedModelCountKey;
    if (!PlayerPrefs::HasKey(key)) {
        return 0;
    }
    // A key of another type reads as the default, whichever default is asked for.
    const int count = PlayerPrefs::GetInt(key, -1);
    // Two defaults tell an unreadable entry from a real -1: a text entry reads as -1 and then as
    // 0, while a stored -1 reads as -1 both times and goes on to the range check below.
    if (count == -1 && PlayerPrefs::GetInt(key, 0) == 0) {
        Debug::LogWarning(std::string("PersistentController: the setting ") + key +
                          " holds no whole number; no saved models are respawned");
        return 0;
    }
    if (count < 0 || count > LevelNames::maxSavedModels) {
        // A stored -3 becomes 0, and a count above the limit becomes the limit.
        const int kept = std::clamp(count, 0, LevelNames::maxSavedModels);
        Debug::LogWarning(std::string("PersistentController: the setting ") + key + " holds " +
                          std::to_string(count) + ", outside 0 to " +
                          std::to_string(LevelNames::maxSavedModels) + "; at most " +
                          std::to_string(kept) + " saved models are respawned");
        return kept;
    }
    return count;
}

void PersistentController::RebuildSavedCreatures() {
    for (const Ref<Component>& creature : savedCreatures) {
        if (!creature) {
            Debug::LogWarning(
                "PersistentController: a saved creature is missing; the rest "
                "are not rebuilt");
            break;
        }
        MakerBridge::BuildCreature(creature);
    }
}

Coroutine PersistentController::FetchRemoteSettings() {
    return FetchRemoteSettings(ConfigAddress());
}

bool PersistentController::HasConfiguredAddress() {
    return PlayerPrefs::HasKey(LevelNames::configAddressKey) &&
           RemoteConfig::IsWebAddress(PlayerPrefs::GetString(LevelNames::configAddressKey));
}

std::string PersistentController::ConfigAddress() {
    if (HasConfiguredAddress()) {
        return PlayerPrefs::GetString(LevelNames::configAddressKey);
    }
    // Reached with a key present only when its value failed the address test, so an absent setting
    // causes no warning.
    if (PlayerPrefs::HasKey(LevelNames::configAddressKey)) {
        Debug::LogWarning(std::string("PersistentController: the setting ") +
                          LevelNames::configAddressKey + " holds \"" +
                          PlayerPrefs::GetString(LevelNames::configAddressKey) +
                          "\", which is not an http or https address; the built-in one is used");
    }
    return LevelNames::configAddress;
}

// The address is taken by value so that the coroutine's frame owns a copy; the overload above
// passes a temporary, which would be gone before a reference to it was finished with.
Coroutine PersistentController::FetchRemoteSettings(std::string address, double timeoutSeconds) {
    // The random number is joined straight onto the address, so the address must end where a
    // number may follow. It makes repeated requests differ, so a cache keyed by address will
    // rarely match.
    auto request = WebRequest::Get(address + NumberText::FormatG7(Random::value()));
    request->timeout = timeoutSeconds;
    // Connecting may not take longer than the whole request: a connect limit of 10 with a timeout
    // of 5 becomes 5.
    request->connectTimeout = std::min(request->connectTimeout, timeoutSeconds);
    co_yield request->SendWebRequest();

    if (request->result != WebRequestResult::Success || !request->error.empty()) {
        Debug::LogWarning("PersistentController: the remote configuration was not loaded (" +
                          std::to_string(request->responseCode) + "): " + request->error);
        co_return;
    }
    std::optional<std::string> server =
        RemoteConfig::FindServerAddress(request->downloadHandler.text());
    if (!server) {
        Debug::LogWarning("PersistentController: the remote configuration names no server");
        co_return;
    }
    PlayerPrefs::SetString(LevelNames::serverAddressKey, *server);
}

void PersistentController::StartCaptureScreen() {
    StartCoroutine(CaptureScreenRoutine());
}

Coroutine PersistentController::CaptureScreenRoutine() {
    // Waiting for the end of the frame lets rendering finish, so the capture shows a complete
    // picture.
    co_yield WaitForEndOfFrame();
    Ref<Texture2D> capture = ScreenCapture::CaptureScreenshotAsTexture();
    if (!capture) {
        Debug::LogWarning(
            "PersistentController: the screen could not be captured; the "
            "capture texture is kept");
        co_return;
    }
    // The previous texture stays with whoever still shows it.
    capture->name = "PersistentController.captureTexture";
    captureTexture = capture;
}

Ref<Prefab> PersistentController::PiecePrefab(int kind) const {
    auto found = piecePrefabs.find(kind);
    if (found == piecePrefabs.end() || !found->second) {
        Debug::LogError("PersistentController: no prefab is set for piece kind " +
                        std::to_string(kind));
        return nullptr;
    }
    return found->second;
}

const std::vector<Ref<Mesh>>& PersistentController::PieceMeshes(int kind) const {
    // Static, because the method returns a reference and a local vector would be gone on return. A
    // reference to a found list points into pieceMeshes and stays valid only while that entry
    // exists.
    static const std::vector<Ref<Mesh>> none;
    auto found = pieceMeshes.find(kind);
    return found == pieceMeshes.end() ? none : found->second;
}

}  // namespace blockbox
