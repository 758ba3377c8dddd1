// The level store. Sections: start and the per-frame completion test; opening; the header
// floats; saving; the named import; shared helpers; the board links. Capture and rebuild
// are in LevelStoreCapture.cpp and LevelStoreRebuild.cpp.
#include "game/levels/LevelStore.h"

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/TemplateHolder.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/PanelManager.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelJson.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStoreLinks.h"
#include "game/levels/PersistentController.h"
#include "game/levels/PieceRecord.h"

namespace blockbox {
namespace {

using K = SettingsKeys;
using N = BoardObjectNames;
using engine::PlayerPrefs;

// Wrapping a name in string_view makes this a comparison of characters, not of pointers, checked
// at compile time. Renaming one constant without the other stops the build.
static_assert(std::string_view(LevelNames::persistentObjectName) ==
                  BoardObjectNames::persistentObjectName,
              "the board finds the persistent controller under the level screens' name");

// Gives the board links a reference or an exception, so a link called while no controller is alive
// fails with a message instead of dereferencing null.
PersistentController& Controller() {
    if (!PersistentController::instance) {
        throw std::runtime_error("no persistent controller is alive");
    }
    return *PersistentController::instance;
}

// Throws when the marker is missing, which lets SaveMarkerHeight use the result unchecked.
// ResetMarkerHeight does its own lookup, because there a missing marker earns just a warning.
engine::GameObject& HeightMarker() {
    auto marker = engine::GameObject::FindWithTag(N::heightMarkerTag);
    if (!marker) {
        throw engine::NullReferenceException(std::string("no object tagged ") + N::heightMarkerTag);
    }
    return *marker;
}

const auto& Key = LevelRecord::Key;

// 100-nanosecond intervals since 1601-01-01 of the local wall clock.
std::int64_t LocalFileTimeNow() {
    constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000LL;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto ticks =
        std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
    // tm_gmtoff is in seconds, so it is scaled to 100-nanosecond ticks: one hour east of UTC adds
    // 3600 * 10000000 = 36000000000.
    return kUnixEpochInFileTime + ticks + static_cast<std::int64_t>(local.tm_gmtoff) * 10000000LL;
}

}  // namespace

// ---- start and the completion test ----

void LevelStore::Awake() {
    LinkBoard();
}

// Takes one of three ways: no opening at all, the named import, or the normal opening. The normal
// one starts two coroutines that meet at readyToOpen: TrackOpenCount may run the guided round
// first, while OpenWhenReady waits to load the player's slot.
void LevelStore::Start() {
    usageStats = UsageStats::instance;
    // A negative count switches off the completion test in Update until a level's count is known.
    pieceCount = -1;
    FindSceneObjects();
    currentSlot = PlayerPrefs::GetInt(K::currentSlotKey, 0);
    if (persistentController) {
        persistentController->selectedType = 0;
    }
    if (!openOnStart) {
        return;
    }
    if (K::importOnStart) {
        ImportNamedLevel();
        return;
    }
    if (EditorState* state = State()) {
        // A slot already marked done is ready at once, so OpenWhenReady does not wait for a guided
        // round.
        state->readyToOpen = PrefsStore::GetBool(Key(currentSlot, K::slotDoneKey));
    }
    StartCoroutine(TrackOpenCount());
    StartCoroutine(OpenWhenReady());
}

void LevelStore::FindSceneObjects() {
    managerObject = engine::GameObject::Find(N::managerObjectName);
    pieceCounts = managerObject ? managerObject->GetComponent<PieceCounts>() : nullptr;
    zoomScaler = ComponentOfTagged<ScalePulse>(N::zoomScalerTag);
    board = engine::GameObject::FindWithTag(N::boardTag);
    freePieceContainer = engine::GameObject::FindWithTag(N::freePieceContainerTag);
    persistentController = PersistentController::instance;
    templateHolder = persistentController
                         ? persistentController->gameObjectPtr()->GetComponent<TemplateHolder>()
                         : nullptr;
    floorMarker = engine::GameObject::FindWithTag(LevelNames::floorMarkerTag);
    kindCounts = ComponentOfNamed<KindCounts>(BoardNames::kindCountsObjectName);
}

void LevelStore::Update() {
    if (pieceCount < 0) {
        return;
    }
    auto currentBoard = engine::GameObject::FindWithTag(N::boardTag);
    auto container = engine::GameObject::FindWithTag(N::freePieceContainerTag);
    // Pieces on the board and loose ones in the container count together: 5 on the board and 2
    // free match a pieceCount of 7. A missing object adds 0.
    const int children = (currentBoard ? CountPieces(*currentBoard) : 0) +
                         (container ? container->transformPtr()->childCount() : 0);
    if (children == pieceCount) {
        ReportBoardComplete();
    }
}

// Update calls this on each frame in which the counts match, so a boardComplete handler has to
// accept repeated calls. boardReported records the event until DestroyPieces resets it.
void LevelStore::ReportBoardComplete() {
    boardReported = true;
    if (LevelStoreLinks::Get().boardComplete) {
        LevelStoreLinks::Get().boardComplete();
    }
}

// Prefers the state on the manager object and falls back to the global instance. The result can be
// null, so callers test it, and coroutines ask again after a wait instead of keeping the pointer.
EditorState* LevelStore::State() const {
    if (managerObject) {
        if (auto state = managerObject->GetComponent<EditorState>()) {
            return state.get();
        }
    }
    return EditorState::instance ? EditorState::instance.get() : nullptr;
}

// ---- opening ----

engine::Coroutine LevelStore::OpenWhenReady() {
    while (!(State() && State()->readyToOpen)) {
        co_yield nullptr;
    }
    DestroyPieces();
    StartCoroutine(LoadRoutine(false));
}

// Counts guided openings per slot in the settings. Below roundsBeforeDone it loads the tutorial
// slot and begins a round; when the stored counter equals the limit, the slot is marked done and
// released. With a limit of 3, counters 0, 1 and 2 lead to a round and 3 sets the flag.
engine::Coroutine LevelStore::TrackOpenCount() {
    currentSlot = PlayerPrefs::GetInt(K::currentSlotKey, 0);
    const bool done = PrefsStore::GetBool(Key(currentSlot, K::slotDoneKey));
    int counter = PlayerPrefs::GetInt(Key(currentSlot, K::slotPlayCountKey), 0);
    if (done) {
        co_return;
    }
    if (counter == roundsBeforeDone) {
        PrefsStore::SetBool(Key(currentSlot, K::slotDoneKey), true);
        if (State()) {
            State()->readyToOpen = true;
        }
        co_return;
    }
    if (counter > roundsBeforeDone) {
        co_return;
    }
    while (!(State() && State()->hudReady)) {
        co_yield nullptr;
    }
    counter += 1;
    // Must come before LoadRoutine(true), which moves currentSlot to the tutorial slot; later, the
    // count would be stored under the wrong key.
    PlayerPrefs::SetInt(Key(currentSlot, K::slotPlayCountKey), counter);
    DestroyPieces();
    StartCoroutine(LoadRoutine(true));
    // False both when no beginRound link is set and when the link declines.
    const bool roundStarted =
        LevelStoreLinks::Get().beginRound && LevelStoreLinks::Get().beginRound();
    if (!roundStarted) {
        // Without a guided round nothing would ever set readyToOpen.
        engine::Debug::Log("LevelStore: no guided round in this scene; the slot opens at once");
        State()->readyToOpen = true;
        co_return;
    }
    if (auto panels = managerObject ? managerObject->GetComponent<PanelManager>() : nullptr) {
        panels->ShowSecondaryPanel();
    }
}

engine::Coroutine LevelStore::LoadRoutine(bool useSlotZero) {
    // The tutorial load changes the member but not the settings key. That is how a later
    // LoadRoutine(false) finds its way back to the player's own slot.
    currentSlot =
        useSlotZero ? LevelRecord::TutorialSlot : PlayerPrefs::GetInt(K::currentSlotKey, 0);
    RebuildLevel();
    RestoreCameraSize();
    RestoreControllerValue();
    ResetMarkerHeight();
    // The tutorial load ends here without setting levelReady; that flag belongs to the load of the
    // player's slot.
    if (useSlotZero) {
        co_return;
    }
    co_yield engine::WaitForSeconds(levelReadyDelay);
    if (State()) {
        State()->levelReady = true;
    }
}

void LevelStore::OpenSlot(int slot) {
    currentSlot = slot;
    // LoadRoutine(false) reads the slot back from this key, so setting the member alone would
    // reopen the earlier slot.
    PlayerPrefs::SetInt(K::currentSlotKey, slot);
    DestroyPieces();
    StartCoroutine(LoadRoutine(false));
}

void LevelStore::DestroyPieces() {
    // Free pieces too: their container's children count towards the completion test.
    for (const char* tag : {BoardNames::pieceTag, BoardNames::freePieceTag}) {
        for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(tag)) {
            engine::Destroy(piece);
        }
    }
    boardReported = false;
}

// ---- the header floats ----

void LevelStore::SaveCameraSize() {
    auto camera = ComponentOfTagged<engine::Camera>(N::boardCameraTag);
    if (!camera) {
        engine::Debug::LogWarning("LevelStore: no board camera; its size is not saved");
        return;
    }
    PlayerPrefs::SetFloat(Key(currentSlot, K::slotCameraSizeKey), camera->orthographicSize);
}

void LevelStore::SaveControllerValue() {
    if (EditorState* state = State()) {
        PlayerPrefs::SetFloat(Key(currentSlot, K::slotControllerValueKey), state->controllerValue);
    }
}

void LevelStore::SaveMarkerHeight() {
    PlayerPrefs::SetFloat(Key(currentSlot, K::slotMarkerHeightKey),
                          HeightMarker().transformPtr()->position().y);
}

// Puts the marker at markerRestHeight, changing just y. The height stored by SaveMarkerHeight is
// not read back here.
void LevelStore::ResetMarkerHeight() {
    auto marker = engine::GameObject::FindWithTag(N::heightMarkerTag);
    if (!marker) {
        engine::Debug::LogWarning("LevelStore: no height marker to reset");
        return;
    }
    engine::Vector3 position = marker->transformPtr()->position();
    position.y = markerRestHeight;
    marker->transformPtr()->SetPosition(position);
}

void LevelStore::RestoreCameraSize() {
    float size = PlayerPrefs::GetFloat(Key(currentSlot, K::slotCameraSizeKey), 0.0f);
    // The negated comparison is also true for NaN, which a plain size < minCameraSize would let
    // through to the cameras.
    if (!(size >= minCameraSize)) {
        size = fallbackCameraSize;
    }
    for (const char* tag : {N::boardCameraTag, LevelNames::secondCameraTag}) {
        if (auto camera = ComponentOfTagged<engine::Camera>(tag)) {
            camera->orthographicSize = size;
        }
    }
    if (zoomScaler) {
        zoomScaler->SetScaleFromValue(size);
    }
}

void LevelStore::RestoreControllerValue() {
    EditorState* state = State();
    if (!state) {
        return;
    }
    const float stored = PlayerPrefs::GetFloat(Key(currentSlot, K::slotControllerValueKey), 0.0f);
    // The minimum also replaces a missing key, read as 0, when 0 lies below it, and a NaN, for
    // which the comparison is false.
    state->controllerValue = stored > minControllerValue ? stored : minControllerValue;
    try {
        state->ApplyControllerValue();
    } catch (const std::exception& e) {
        // The level still opens; only the zoom limit is not handed on.
        engine::Debug::LogWarning(
            std::string("LevelStore: the controller value was not applied: ") + e.what());
    }
}

// ---- saving ----

engine::Coroutine LevelStore::SaveRoutine() {
    // Everything is keyed by currentSlot as it stands now, and the setters come before the one
    // Save that commits them together.
    CaptureLevel();
    SaveCameraSize();
    SaveControllerValue();
    SaveMarkerHeight();
    if (PlayerPrefs::Save()) {
        engine::Debug::Log(LevelNames::savedMessage + std::to_string(currentSlot));
    } else {
        engine::Debug::LogError("LevelStore: slot " + std::to_string(currentSlot) +
                                " could not be written; it is kept in memory");
    }
    // The yield comes after all the work. Callers change currentSlot as soon as StartCoroutine
    // returns, so a yield placed earlier would let the remaining steps write to another slot.
    co_yield nullptr;
}

void LevelStore::SaveCurrentSlot() {
    StartCoroutine(SaveRoutine());
    lastSavedSlot = currentSlot;
}

// The done flag lets Start open the slot without guided rounds, and the used flag takes it out of
// the search for free slots in Save and NextSaveSlot.
void LevelStore::MarkInUse(int slot) {
    PrefsStore::SetBool(Key(slot, K::slotDoneKey), true);
    PrefsStore::SetBool(Key(slot, K::slotUsedKey), true);
}

// Points currentSlot at the target just for the save, then puts back both the member and the
// settings key. The editor therefore stays on its slot, and lastSavedSlot tells where the level
// went. This relies on StartCoroutine running SaveRoutine up to its first yield before it returns.
void LevelStore::SaveIntoOtherSlot(int target) {
    const int remembered = currentSlot;
    currentSlot = target;
    MarkInUse(target);
    StartCoroutine(SaveRoutine());
    lastSavedSlot = target;
    currentSlot = remembered;
    PlayerPrefs::SetInt(K::currentSlotKey, currentSlot);
}

void LevelStore::SaveAsNewSlot() {
    const int target = PlayerPrefs::GetInt(K::lastSlotKey, 0) + 1;
    PlayerPrefs::SetInt(K::lastSlotKey, target);
    SaveIntoOtherSlot(target);
}

// Maps a counter to a slot from 1 to size. With size 20, counter 23 gives 3, 20 gives 20 instead
// of 0, and -1 gives 19, because the added size lifts the negative remainder. A size of 0 or less
// gives 0, which also avoids dividing by zero.
int LevelStore::RingTarget(int counter, int size) {
    if (size <= 0) {
        return 0;
    }
    int target = ((counter % size) + size) % size;
    return target == 0 ? size : target;
}

int LevelStore::RingCounterAfter(int counter, int size) {
    // The larger step at the end of a lap passes over targets 1 to 7: with size 20, counter 20
    // becomes 28, whose target is 8.
    return counter + (RingTarget(counter, size) == size ? 8 : 1);
}

void LevelStore::SaveIntoRing() {
    // A free slot found by Save is used as it is and the ring counter stays put; 0 means none was
    // found. The member is cleared at the end so that the next call consults the ring again.
    int target = freeSlot;
    if (target == 0) {
        const int size = PlayerPrefs::GetInt(K::ringSizeKey, 0);
        const int counter = PlayerPrefs::GetInt(K::ringCounterKey, 0);
        target = RingTarget(counter, size);
        PlayerPrefs::SetInt(K::ringCounterKey, RingCounterAfter(counter, size));
    }
    SaveIntoOtherSlot(target);
    freeSlot = 0;
}

// Chooses where the level goes. A user slot is saved in place; otherwise the first unused slot up
// to the last one is refilled, and when all are used either a new slot is added or the ring
// overwrites an old one. NextSaveSlot repeats this choice, so the two must change together.
void LevelStore::Save() {
    if (currentSlot >= firstUserSlot) {
        SaveCurrentSlot();
    } else {
        for (int i = firstUserSlot;; ++i) {
            const int last = PlayerPrefs::GetInt(K::lastSlotKey, 0);
            if (i > last) {
                // A ring of no size (no installer ran) would aim at slot 0, the tutorial's.
                const int ring = PlayerPrefs::GetInt(K::ringSizeKey, 0);
                // With last at 19 and a ring of 20, slot 20 is added. With both at 20, and 20 not
                // below firstUserSlot, the ring picks the slot.
                if (last != ring || ring < firstUserSlot) {
                    SaveAsNewSlot();
                } else {
                    SaveIntoRing();
                }
                break;
            }
            if (!PrefsStore::GetBool(Key(i, K::slotUsedKey))) {
                freeSlot = i;
                SaveIntoRing();
                break;
            }
        }
    }
    ClearLockSet();
}

void LevelStore::ClearLockSet() {
    if (EditorState* state = State()) {
        state->SetLockSet(false);
        state->boardSettled = true;
    }
    PrefsStore::SetBool(K::lockBlockKey, false);
    savePending = false;
}

// Tells which slot Save would use without writing anything: the ring counter is read but not
// advanced, and freeSlot is left alone. The parameter stands for the open slot and hides any
// member of the same name.
int LevelStore::NextSaveSlot(int currentSlot) {
    if (currentSlot >= firstUserSlot) {
        return currentSlot;
    }
    const int last = PlayerPrefs::GetInt(K::lastSlotKey, 0);
    for (int i = firstUserSlot; i <= last; ++i) {
        if (!PrefsStore::GetBool(Key(i, K::slotUsedKey))) {
            return i;
        }
    }
    // The same choice as Save: without a ring (no starter levels yet) a new slot.
    const int size = PlayerPrefs::GetInt(K::ringSizeKey, 0);
    if (last == size && size >= firstUserSlot) {
        return RingTarget(PlayerPrefs::GetInt(K::ringCounterKey, 0), size);
    }
    return last + 1;
}

// Saves to the scratch slot and stamps the time. Afterwards the settings key names the earlier
// slot again, while the member currentSlot stays on the scratch slot.
void LevelStore::SaveScratchStamped() {
    const int remembered = PlayerPrefs::GetInt(K::currentSlotKey, 0);
    currentSlot = LevelRecord::ScratchSlot;
    MarkInUse(currentSlot);
    StartCoroutine(SaveRoutine());
    PrefsStore::SetLong(LevelNames::scratchSavedTimeKey, LocalFileTimeNow());
    ClearLockSet();
    PlayerPrefs::SetInt(K::currentSlotKey, remembered);
}

void LevelStore::SaveScratch() {
    SaveScratchStamped();
    currentSlot = LevelRecord::ScratchSlot;
    MarkInUse(currentSlot);
    StartCoroutine(SaveRoutine());
    // Unlike SaveScratchStamped, this leaves the settings key on the scratch slot too, so the next
    // start opens the scratch level.
    PlayerPrefs::SetInt(K::currentSlotKey, LevelRecord::ScratchSlot);
    PrefsStore::SetBool(K::lockBlockKey, false);
}

// Saves to the scratch slot without moving the player off the open one: both the member and the
// settings key return to the remembered slot at the end. Nothing is saved while a guided round is
// playing.
engine::Coroutine LevelStore::AutosaveRoutine() {
    if (State() && State()->roundPlaying) {
        co_return;
    }
    engine::Debug::Log(LevelNames::autosaveMessage);
    const int remembered = currentSlot;
    currentSlot = LevelRecord::ScratchSlot;
    MarkInUse(currentSlot);
    LevelStoreLinks& links = LevelStoreLinks::Get();
    // A running replay or scatter is dealt with through its link before SaveRoutine starts, so the
    // capture sees the board as the link leaves it. A replay takes precedence over a scatter.
    if (links.replayBusy && links.replayBusy()) {
        if (links.showAllReplayPieces) {
            links.showAllReplayPieces();
        }
    } else if (State() && State()->scatterRunning && links.scatterClear) {
        co_yield links.scatterClear();
    }
    StartCoroutine(SaveRoutine());
    currentSlot = remembered;
    PlayerPrefs::SetInt(K::currentSlotKey, currentSlot);
    PrefsStore::SetBool(K::lockBlockKey, false);
}

void LevelStore::OnControllerEvent(bool on) {
    if (on) {
        SaveScratch();
    }
}

// ---- the named import ----

void LevelStore::ImportNamedLevel() {
    DestroyPieces();
    currentSlot = K::importSlot;
    // The request is served now, whatever comes of it, so the next start opens a slot.
    K::importOnStart = false;
    const std::string name = PlayerPrefs::GetString(K::predefinedNameKey, "");
    const std::string path = LevelNames::namedLevelFolder + name;
    bool imported = false;
    try {
        auto asset = engine::Resources::Load<engine::TextAsset>(path);
        if (!asset) {
            throw LevelDataError("no level text at " + path);
        }
        record = LevelJson::Read(asset->text());
        // The store's own infoValue replaces whatever the text held, and has to be set before
        // WriteLevel stores it.
        record.infoValue = infoValue;
        importCameraSize = record.cameraSize;
        importControllerValue = record.controllerValue;
        importMarkerHeight = record.markerHeight;
        pieceCount = record.count;
        // RestoreCameraSize and RestoreControllerValue below read the slot's settings, not the
        // record, so the values must be written first.
        record.WriteLevel(currentSlot);
        imported = true;
    } catch (const std::exception& e) {
        engine::Debug::LogError("LevelStore: the level \"" + name +
                                "\" was not imported: " + e.what() + "; an empty board opens");
    }
    if (imported) {
        RebuildLevel();
    } else {
        // Drops anything a failed import left in the record, so the rebuild starts from zero rows.
        record = LevelRecord();
        RebuildRecord();
    }
    RestoreCameraSize();
    RestoreControllerValue();
    ResetMarkerHeight();
    if (EditorState* state = State()) {
        state->levelReady = true;
    }
}

// ---- the board links ----

void LevelStore::LinkBoard() {
    BoardLinks& links = BoardLinks::Get();
    links.selectedType = [] { return Controller().selectedType; };
    links.currentTexel = [] { return Controller().GetTexel(); };
    links.piecePrefab = [](int kind) { return Controller().PiecePrefab(kind); };
    links.pieceMeshes = [](int kind) { return Controller().PieceMeshes(kind); };
    links.selectType = [](int type) { Controller().selectedType = type; };
    links.choosePaint = [](const engine::Color& colour, const engine::Vector2& texel) {
        Controller().SetColour(colour);
        Controller().SetTexel(texel);
    };
    links.saveMarkerHeight = [] {
        // Found afresh on each call instead of capturing this, so the link holds no pointer to a
        // store that may have been destroyed.
        auto manager = engine::GameObject::Find(N::managerObjectName);
        auto store = manager ? manager->GetComponent<LevelStore>() : engine::Ref<LevelStore>();
        if (!store) {
            throw std::runtime_error("no level store on the editor's manager object");
        }
        store->SaveMarkerHeight();
    };
}

}  // namespace blockbox
