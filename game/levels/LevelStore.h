#pragma once
// The editor scene's keeper of levels, on the manager object next to EditorState. At start
// it opens the slot under SettingsKeys::currentSlotKey (or imports the predefined level
// named under predefinedNameKey), runs the guided round on the tutorial slot while the
// slot's round is not done, and reports the board complete once every piece of the slot is
// back. It saves into the slot being edited, the first free user slot, a new slot, round a
// ring of slots, or the scratch slot. Capture (board -> record) is in LevelStoreCapture.cpp,
// rebuild (record -> board) in LevelStoreRebuild.cpp.
//
// Slots: -5 named-level import, -3 spare starter copy, -2 gallery, -1 scratch and
// autosave, 0 tutorial, 1 to 8 starter levels, user slots 2 to lastSlotKey, wrapping at
// ringSizeKey (48).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/coroutine/Coroutine.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/levels/LevelRecord.h"

namespace blockbox {

class EditorState;
class KindCounts;
class PersistentController;
class PieceCounts;
class ScalePulse;
class TemplateHolder;
class UsageStats;

class LevelStore : public engine::Behaviour {
public:
    // The world y at which a level opens its height marker.
    static constexpr float markerRestHeight = 25.0f;
    // Restores: a camera size below minCameraSize opens at fallbackCameraSize; the
    // controller value is at least minControllerValue.
    static constexpr float minCameraSize = 2.0f;
    static constexpr float fallbackCameraSize = 4.0f;
    static constexpr float minControllerValue = 20.0f;
    // The floor marker sits this far below the lowest piece.
    static constexpr float floorMarkerDrop = 0.2f;
    // A slot whose guided round was started this often opens without it.
    static constexpr int roundsBeforeDone = 3;
    // Seconds from the rebuild of an opened slot to levelReady.
    static constexpr float levelReadyDelay = 1.0f;
    // The free-slot search starts here.
    static constexpr int firstUserSlot = 2;

    // Links the board to the level screens (idempotent).
    void Awake() override;

    // ---- virtual operations, in slot order ----
    void Start() override;
    // Reports the board complete once the board's and the free-piece container's children
    // add up to pieceCount (old pieces are destroyed at the end of a frame).
    void Update() override;
    virtual engine::Coroutine OpenWhenReady();
    virtual int GetCurrentSlot() const { return currentSlot; }
    // Opens another slot in the running editor.
    virtual void OpenSlot(int slot);
    // Writes the current slot's columns and count from the board; also currentSlotKey.
    virtual void CaptureLevel();
    // Puts the current slot's pieces on the board (after the caller destroyed the old ones).
    // A row of an unknown kind, or a short column, is skipped with a log; the rebuild
    // always completes.
    virtual void RebuildLevel();
    virtual void SaveCameraSize();
    virtual void SaveControllerValue();
    // The current slot's marker height = the world y of the object tagged heightMarkerTag.
    virtual void SaveMarkerHeight();
    // Puts the height marker at world y 25, x and z unchanged.
    virtual void ResetMarkerHeight();
    virtual void RestoreCameraSize();
    virtual void RestoreControllerValue();
    virtual engine::Coroutine TrackOpenCount();
    virtual engine::Coroutine LoadRoutine(bool useSlotZero);
    // Capture, the three header floats and a flush, all before its first yield.
    virtual engine::Coroutine SaveRoutine();
    virtual void Unused() {}
    virtual void SaveAsNewSlot();
    virtual void SaveCurrentSlot();
    virtual void SaveIntoRing();
    virtual void SaveScratch();
    // The back key's save into the scratch slot; nothing while a guided round plays.
    virtual engine::Coroutine AutosaveRoutine();
    // The save button's save: the current slot when it is a user slot, else the first free
    // user slot, else a new slot, else the ring.
    virtual void Save();
    virtual void OnControllerEvent(bool on);

    void ImportNamedLevel();
    void SaveScratchStamped();

    // ---- helpers the other screens share ----
    // The slot Save would write now, without writing (the local saver names its thumbnail
    // file after it): the current slot when 2 or more; else the first unused user slot;
    // else the ring target when lastSlotKey equals ringSizeKey; else lastSlotKey + 1.
    static int NextSaveSlot(int currentSlot);
    // The ring target for a counter and size, and the counter after it.
    static int RingTarget(int counter, int size);
    static int RingCounterAfter(int counter, int size);
    // The board as a record: pieces by the piece tag, then free pieces, in the engine's
    // order. Objects whose names are no kind are skipped (logged). Throws when a piece's
    // colour part or figure is missing.
    static LevelRecord CaptureBoard();

    // Fills BoardLinks: the selected type, the current texel and the piece prefabs and
    // meshes from PersistentController::instance; the marker save from the level store on
    // the editor's manager object.
    static void LinkBoard();

    // ---- fields ----
    LevelRecord record;
    // The slot being edited.
    int currentSlot = 0;
    engine::Ref<PieceCounts> pieceCounts;
    // The count read by the last rebuild or import; -1 until then.
    int pieceCount = -1;
    // The start piece of an empty level (set by the scene).
    engine::Ref<engine::Prefab> startPiecePrefab;
    engine::Ref<engine::GameObject> floorMarker;
    engine::Ref<ScalePulse> zoomScaler;
    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::GameObject> freePieceContainer;
    engine::Ref<engine::GameObject> managerObject;
    engine::Ref<PersistentController> persistentController;
    engine::Ref<TemplateHolder> templateHolder;
    // The free user slot Save found for SaveIntoRing (0: none).
    int freeSlot = 0;
    // Set by the local saver when it locks the buttons; cleared by Save.
    bool savePending = false;
    // The slot the last SaveAsNewSlot, SaveCurrentSlot or SaveIntoRing wrote.
    int lastSavedSlot = 0;
    engine::Vector3 floorPoint;
    engine::Ref<KindCounts> kindCounts;
    engine::Ref<UsageStats> usageStats;
    // Import state.
    float importCameraSize = 0.0f;
    float importControllerValue = 0.0f;
    float importMarkerHeight = 0.0f;
    int infoValue = 0;
    // Set when the board of the last open is reported complete.
    bool boardReported = false;
    // Start opens the current slot; a scene that lays out its own board clears it.
    bool openOnStart = true;

private:
    EditorState* State() const;
    void DestroyPieces();
    void FindSceneObjects();
    void ReportBoardComplete();
    void ClearLockSet();
    // Sets the slot's done and used flags.
    static void MarkInUse(int slot);
    // Saves into `target` with the editor staying on its slot.
    void SaveIntoOtherSlot(int target);
    // Rebuilds `record` onto the board; pieceCount = the pieces made.
    void RebuildRecord();
    // Makes the piece of one row; null (logged) when the row cannot be built.
    engine::Ref<engine::GameObject> RebuildRow(int row);
    // The children of a parent that are pieces (the board also holds its ground). Asked
    // every frame, so the last count stands while neither the children nor any tag changed.
    int CountPieces(const engine::GameObject& parent);
    void PlaceFloorMarker();

    struct PieceTally {
        std::uint64_t parent = 0;  // creation order of the counted object
        std::uint64_t children = 0;
        std::uint64_t tags = 0;
        int pieces = 0;
    };
    PieceTally boardTally;
};

}  // namespace blockbox
