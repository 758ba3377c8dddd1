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
// no key itself). The cached picture of slot s is refreshed at index s - 2, where the
// browser looks for it, and the settings keep the same picture for the toolbar's preview.
// The back key waits from Save until the record is written. The preview then flies back
// to what opened the level and the menu follows.
//
// A step that fails (a missing scene object, an unwritable file) ends the chain with the
// editor unlocked and `busy` and `capturing` cleared.
//
// Sections: messages; the chain steps in their slot order; the preview; helpers.
#include <cstdint>
#include <string>
#include <vector>

#include "game/sharing/CaptureChain.h"

namespace blockbox {

class LevelStore;

class CreationSaver : public CaptureChain {
public:
    static inline engine::Ref<CreationSaver> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- the chain, in slot order ----
    virtual void Save();
    engine::Coroutine LockInput() override;
    virtual engine::Coroutine ExportLevelFile();
    engine::Coroutine LockButtons() override;
    engine::Coroutine CaptureSequence() override;
    engine::Coroutine CaptureThumbnail() override;
    engine::Coroutine HoldBusyIndicator() override;
    engine::Coroutine Finish() override;
    engine::Coroutine FlyToButton() override;

    void StartShowPreview();
    engine::Coroutine ShowPreview();

    // Where the slot's thumbnail (the level browsers read it there) and export file go.
    static std::string FolderPath();
    static std::string ThumbnailPath(int slot);
    static std::string ExportPath(int slot);
    // The level export text of the board as it stands.
    static std::string BuildExportText();

    // ---- fields ----
    // Capture and show the thumbnail only: no file, no cache, no export.
    bool skipFiles = false;
    engine::Ref<LevelStore> levelStore;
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
