#pragma once
// The editor's local save of the current creation, one call from the save button: the
// chain locks the editor, hides the toolbar, levels the board, zooms the board camera out
// until every piece sits in the middle third of the screen, reads a square thumbnail from
// the screen, writes it as the thumbnail file of the slot the level store's save will
// choose, writes the level export file beside it, has the level store save the board into
// that same slot, and shows a preview.
//
// Record, thumbnail file and cached picture all belong to one slot: the saver names its
// files after LevelStore::NextSaveSlot and then calls LevelStore::Save, which writes the
// record into exactly that slot (nothing else runs between the two, and the saver advances
// no key itself). The thumbnail cache entry of slot s is index s - 2.
//
// A step that fails (a missing scene object, an unwritable file) ends the chain with the
// editor unlocked and `busy` and `capturing` cleared.
//
// Sections: messages; the chain steps in their slot order; the preview; helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector3.h"

namespace engine {
class Texture2D;
}

namespace blockbox {

class EditorState;
class LevelStore;

class CreationSaver : public engine::Behaviour {
public:
    static inline engine::Ref<CreationSaver> instance;

    static constexpr float flySpeedDefault = 2.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- the chain, in slot order ----
    virtual void Save();
    virtual engine::Coroutine LockInput();
    virtual engine::Coroutine ExportLevelFile();
    virtual engine::Coroutine LockButtons();
    virtual engine::Coroutine CaptureSequence();
    virtual engine::Coroutine CaptureThumbnail();
    virtual engine::Coroutine HoldBusyIndicator();
    virtual engine::Coroutine Finish();
    virtual engine::Coroutine FlyToButton();

    void StartShowPreview();
    engine::Coroutine ShowPreview();

    // Where the slot's thumbnail (the level browsers read it there) and export file go.
    static std::string FolderPath();
    static std::string ThumbnailPath(int slot);
    static std::string ExportPath(int slot);
    // The thumbnail cache entry of a slot.
    static int CacheIndexOf(int slot) { return slot - 2; }
    // The level export text of the board as it stands.
    static std::string BuildExportText();

    // ---- fields ----
    bool busy = false;
    bool capturing = false;
    // Capture and show the thumbnail only: no file, no cache, no export.
    bool skipFiles = false;
    engine::Ref<engine::GameObject> thumbnailObject;
    engine::Ref<engine::GameObject> boardPivot;
    engine::Vector3 targetPosition;
    float flySpeed = flySpeedDefault;
    engine::Ref<LevelStore> levelStore;
    engine::Ref<EditorState> editorState;
    engine::Ref<engine::Texture2D> thumbnail;
    engine::Ref<engine::GameObject> hiddenWhileSaving;
    std::string folder;
    int lastSlot = 0;
    // The JPEG bytes of the last capture.
    std::vector<std::uint8_t> thumbnailBytes;

private:
    // Ends a failed chain with nothing left locked.
    void Recover(const std::string& what);
    void SetButtonsEnabled(bool enabled, bool includeSixth);
    void WriteThumbnailFile();
};

}  // namespace blockbox
