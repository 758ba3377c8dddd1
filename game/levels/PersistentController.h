#pragma once
// The one component that outlives every scene: it fixes the frame rate, holds the prefab
// and meshes of every piece kind, the piece type chosen on the type buttons, the current
// palette colour and texel, a default texel and a screen-sized capture texture, brings
// back one animated creature per saved voxel model, and downloads the remote
// configuration (the server's base address).
//
// The first controller to wake becomes `instance` and is kept across scene loads. A later
// copy (the next scene's) runs the rest of Awake and removes its component at the end of
// that frame: it has the live controller remake the creature holders (so each saved model
// has one) and rebuilds its own scene's saved creatures.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Texture2D.h"
#include "game/levels/LevelNames.h"

namespace blockbox {

class PersistentController : public engine::Behaviour {
public:
    static inline engine::Ref<PersistentController> instance;

    static constexpr int targetFrameRate = 60;
    // Palette entry 0 and its texel.
    static constexpr engine::Color startColour{0.929f, 0.118f, 0.141f, 1.0f};
    static constexpr engine::Vector2 startTexel{0.0848f, 0.718f};
    // defaultTexel before Awake, and after it with and without the full palette.
    static constexpr engine::Vector2 unsetDefaultTexel{0.405f, 0.112f};
    static constexpr engine::Vector2 fullPaletteDefaultTexel{0.649056f, 0.14f};
    static constexpr engine::Vector2 smallPaletteDefaultTexel{0.494056f, 0.14f};

    void Awake() override;

    // Destroys the creature holders of the last respawn, then makes one holder per saved
    // model (1 to the saved-model count) under this object and activates its creature;
    // then rebuilds every creature of `savedCreatures`. A missing entry prefab, or one
    // without a creature, stops the respawn at that entry with an error; a counted model
    // that is not stored gets no holder (one warning names how many).
    void RespawnSavedEntries();
    // The two halves of the respawn: the holders, and the creatures of savedCreatures.
    void RespawnHolders();
    void RebuildSavedCreatures();
    // The saved-model count, 0 when missing or not a whole number and kept within
    // 0 to LevelNames::maxSavedModels (logged when it is not).
    static int StoredModelCount();

    // A routine that downloads the configuration text from `address` (followed by a
    // random number) within `timeoutSeconds` and stores the server address it gives under
    // LevelNames::serverAddressKey. A failed or timed-out request, or a text without a
    // usable address, is logged and stores nothing. Needs no controller: any behaviour may
    // run it.
    // FetchRemoteSettings() asks ConfigAddress().
    static engine::Coroutine FetchRemoteSettings();
    static engine::Coroutine FetchRemoteSettings(
        std::string address, double timeoutSeconds = LevelNames::configTimeoutSeconds);
    // The address the configuration text is fetched from: the settings string under
    // LevelNames::configAddressKey when it is an http or https address (another value is
    // logged and passed over), else LevelNames::configAddress.
    static std::string ConfigAddress();
    // Whether the settings name a usable configuration address of their own.
    static bool HasConfiguredAddress();

    // At the end of this frame, replaces captureTexture by a capture of the screen.
    void StartCaptureScreen();

    virtual engine::Color GetColour() const { return currentColour; }
    virtual engine::Vector2 GetTexel() const { return currentTexel; }
    virtual void SetColour(const engine::Color& colour) { currentColour = colour; }
    virtual void SetTexel(const engine::Vector2& texel) { currentTexel = texel; }

    // The prefab of a piece kind; null, with an error, when the scene set none.
    engine::Ref<engine::Prefab> PiecePrefab(int kind) const;
    // The meshes of a kind's parts in their order; empty when the scene set none.
    const std::vector<engine::Ref<engine::Mesh>>& PieceMeshes(int kind) const;

    // ---- fields ----
    // The piece type chosen on the piece-type buttons (not a kind).
    int selectedType = 0;
    engine::Color currentColour = startColour;
    engine::Vector2 currentTexel = startTexel;
    // Per kind, the meshes of its named parts in order (set by the scene).
    std::map<int, std::vector<engine::Ref<engine::Mesh>>> pieceMeshes;
    // Per kind, its prefab (set by the scene).
    std::map<int, engine::Ref<engine::Prefab>> piecePrefabs;
    engine::Vector2 defaultTexel = unsetDefaultTexel;
    // The holder of one animated creature (set by the scene).
    engine::Ref<engine::Prefab> entryPrefab;
    // Screen-sized; replaced by StartCaptureScreen.
    engine::Ref<engine::Texture2D> captureTexture;
    // Animated creatures rebuilt at every respawn (set by the scene).
    std::vector<engine::Ref<engine::Component>> savedCreatures;
    // Filled by the animated creatures while they build.
    std::vector<engine::Ref<engine::GameObject>> creatureParts;
    // The creature holders made by the last respawn.
    std::vector<engine::Ref<engine::GameObject>> spawnedEntries;

private:
    engine::Coroutine CaptureScreenRoutine();
};

}  // namespace blockbox
