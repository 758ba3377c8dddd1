// The template loader. Sections: start and the tap; the load; building the text.
#include "game/levels/TemplateWorldLoader.h"

#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/text/NumberText.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardLinks.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/KindCounts.h"
#include "game/board/PieceCounts.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceKinds.h"
#include "game/board/PieceParts.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/HudTap.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SceneLookup.h"
#include "game/foundation/SettingsKeys.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/TemplatePanel.h"
#include "game/foundation/UsageStats.h"
#include "game/levels/LevelNames.h"
#include "game/levels/LevelStore.h"
#include "game/levels/PersistentController.h"
#include "game/levels/PieceRecord.h"
#include "game/levels/StarterLevelText.h"

namespace blockbox {
namespace {

using N = BoardObjectNames;

constexpr int kBaseKind = 27;

// index must lie inside fields; BuildTemplate tests the field count before calling. Text that is
// not a number throws, which ends the build in BuildTemplate's catch.
float FloatOf(const std::vector<std::string_view>& fields, int index) {
    std::optional<float> value =
        engine::NumberText::ParseFloat(fields[static_cast<std::size_t>(index)]);
    if (!value) {
        throw LevelDataError("field " + std::to_string(index) + " is not a number");
    }
    return *value;
}

}  // namespace

// ---- start and the tap ----

void TemplateWorldLoader::Start() {
    board = engine::GameObject::FindWithTag(N::boardTag);
    templatePanel = engine::GameObject::FindWithTag(LevelNames::templatePanelTag);
    floorMarker = engine::GameObject::FindWithTag(LevelNames::floorMarkerTag);
    boardCamera = ComponentOfTagged<engine::Camera>(N::boardCameraTag);
    // Remembered once, so BuildTemplate can put the camera back where it stood at the start,
    // however far it has moved since.
    if (boardCamera) {
        cameraStartPosition = boardCamera->gameObjectPtr()->transformPtr()->position();
    }
}

EditorState* TemplateWorldLoader::State() const {
    return EditorState::instance ? EditorState::instance.get() : nullptr;
}

// An unset link counts as not blocking. Begin repeats only the replay test, so a direct call to
// Begin goes ahead even while the gate is shown.
bool TemplateWorldLoader::Blocked() const {
    const BoardLinks& links = BoardLinks::Get();
    return (links.replayBusy && links.replayBusy()) || (links.gateShown && links.gateShown());
}

void TemplateWorldLoader::Begin() {
    const BoardLinks& links = BoardLinks::Get();
    if (links.replayBusy && links.replayBusy()) {
        return;
    }
    // These two locks are the ones LoadTemplate lifts after the build.
    if (EditorState* state = State()) {
        state->inputLocked = true;
        state->boardTouchEnabled = false;
    }
    if (auto panel = templatePanel ? templatePanel->GetComponent<TemplatePanel>() : nullptr) {
        panel->Open();
    }
}

void TemplateWorldLoader::Update() {
    EditorState* state = State();
    if (!state || state->roundPlaying || state->hudModeLocked || state->recentTouchTemplate ||
        !state->levelReady) {
        return;
    }
    if (!TappedOn(gameObjectPtr()->GetComponent<engine::GUITexture>().get())) {
        return;
    }
    // Begin sets inputLocked, so further taps end here until it is cleared; they are dropped, not
    // queued.
    if (state->inputLocked) {
        return;
    }
    OnTemplateButton();
}

// Blocked is asked before anything changes, so a refused press neither shows as pressed nor leaves
// the button locks set with no panel opened.
void TemplateWorldLoader::OnTemplateButton() {
    if (Blocked()) {
        return;
    }
    if (auto skin = gameObjectPtr()->GetComponent<SkinnedButton>()) {
        skin->ShowPressed();
    }
    if (EditorState* state = State()) {
        state->panelButtonsLocked = true;
        state->saveButtonLocked = true;
        state->numberedButtonsLocked = true;
    }
    PrefsStore::SetBool(SettingsKeys::lockBlockKey, true);
    Begin();
}

// ---- the load ----

void TemplateWorldLoader::LoadTemplate() {
    if (auto skin = gameObjectPtr()->GetComponent<SkinnedButton>()) {
        StartCoroutine(skin->Press());
    }
    std::string text = templateText;
    if (text.empty()) {
        auto asset = engine::Resources::Load<engine::TextAsset>(LevelNames::templateWorldPath);
        text = asset ? asset->text() : std::string();
    }
    BuildTemplate(text);
    // Whatever the text held, the editor takes touches again.
    if (EditorState* state = State()) {
        state->inputLocked = false;
        state->boardTouchEnabled = true;
    }
}

// Works in a fixed order: clear the pieces and counters, reset the board, apply the header, add
// the pieces, then place the camera and floor marker. The clearing comes before any text is read,
// so after a false result the board may be empty or hold the pieces up to the bad line.
bool TemplateWorldLoader::BuildTemplate(const std::string& text) {
    for (const char* tag : {BoardNames::pieceTag, BoardNames::freePieceTag}) {
        for (const auto& piece : engine::GameObject::FindGameObjectsWithTag(tag)) {
            engine::Destroy(piece);
        }
    }
    auto manager = engine::GameObject::Find(N::managerObjectName);
    auto pieceCounts = manager ? manager->GetComponent<PieceCounts>() : nullptr;
    auto kindCounts = ComponentOfNamed<KindCounts>(BoardNames::kindCountsObjectName);
    if (kindCounts) {
        // Only these kinds are zeroed, and the loop below does not raise them: it makes start and
        // base pieces, which it counts in countA and the usage counters.
        for (int kind : {7, 9, 22, 6, 18, 100, 33}) {
            *kindCounts->CountOf(kind) = 0;
        }
    }
    if (pieceCounts) {
        pieceCounts->countA = 0;
        pieceCounts->countB = 0;
    }
    if (!board) {
        board = engine::GameObject::FindWithTag(N::boardTag);
    }
    if (!board) {
        engine::Debug::LogError("TemplateWorldLoader: no board");
        return false;
    }
    // The pose is reset before pieces go in, since their positions and the floor marker's height
    // are worked out relative to the board.
    board->transformPtr()->SetPosition({0.0f, -0.5f, 0.0f});
    board->transformPtr()->SetRotation(engine::Quaternion::identity());
    auto usage = UsageStats::instance;
    if (usage) {
        usage->ResetPieceCounters();
    }

    // Lowest piece height in board space. It starts at 0, so heights of 1 and 2 leave it at 0,
    // while 1 and -2.5 give -2.5.
    float lowest = 0.0f;
    try {
        LevelRecord header;
        // All three numbers are read into a temporary record before any is applied, so a bad
        // header changes neither the marker, the controller value nor the camera. The info line is
        // not parsed, yet it still takes up a line, because pieces start at index 4.
        StarterLevelText::ReadHeader(text, header, false);
        if (auto marker = engine::GameObject::FindWithTag(N::heightMarkerTag)) {
            engine::Vector3 at = marker->transformPtr()->position();
            at.y = header.markerHeight;
            marker->transformPtr()->SetPosition(at);
        }
        if (EditorState* state = State()) {
            state->controllerValue = header.controllerValue;
            state->ApplyControllerValue();
        }
        if (boardCamera) {
            boardCamera->orthographicSize = header.cameraSize;
            if (auto scaler = ComponentOfTagged<ScalePulse>(N::zoomScalerTag)) {
                scaler->SetScaleFromValue(header.cameraSize);
            }
        }
        engine::Debug::Log(LevelNames::templateHeaderMessage);

        const std::vector<std::string_view> lines = StarterLevelText::Lines(text);
        for (std::size_t i = 4; i < lines.size(); ++i) {
            if (lines[i].find_first_not_of(" \t") == std::string_view::npos) {
                continue;
            }
            const std::vector<std::string_view> f = PieceRecord::Split(lines[i]);
            // Three fields are the least any line needs, since field 2, the height, is read even
            // for lines that build nothing.
            if (f.size() < 3) {
                throw LevelDataError("line " + std::to_string(i + 1) + " has too few fields");
            }
            const bool base = f[0] == PieceKinds::NameOf(kBaseKind);
            const bool start = f[0] == BoardNames::pieceTag;
            if (base || start) {
                // Field 10 is the last one read, hence eleven: 1 to 3 are the position, 4 and 5
                // the palette texel, 7 the face cell and 8 to 10 the angles.
                if (f.size() < 11) {
                    throw LevelDataError("line " + std::to_string(i + 1) + " has too few fields");
                }
                const int kind = base ? kBaseKind : PieceKinds::kStartPieceKind;
                const engine::Vector3 position{FloatOf(f, 1), FloatOf(f, 2), FloatOf(f, 3)};
                const engine::Vector2 texel{FloatOf(f, 4), FloatOf(f, 5)};
                const engine::Vector3 euler{FloatOf(f, 8), FloatOf(f, 9), FloatOf(f, 10)};
                // Parsed for both sorts, but a base piece never uses the cell, so only a start
                // piece is refused for a bad one.
                std::optional<int> cell = engine::NumberText::ParseInt(f[7]);
                if (start && !cell) {
                    throw LevelDataError("line " + std::to_string(i + 1) + ": bad face cell");
                }
                auto controller = PersistentController::instance;
                auto prefab = controller ? controller->PiecePrefab(kind) : nullptr;
                if (!prefab) {
                    throw LevelDataError("no prefab for kind " + std::to_string(kind));
                }
                // Counting waits until the numbers and the prefab have passed the checks above, so
                // a line they refuse is never counted.
                if (pieceCounts) {
                    ++pieceCounts->countA;
                }
                if (usage) {
                    ++usage->pieceCounts[static_cast<std::size_t>(
                        UsageStats::PieceCounterOfKind(kind))];
                }
                auto piece = engine::Instantiate(prefab);
                piece->SetActive(true);
                piece->name = base ? PieceKinds::NameOf(kBaseKind) : BoardNames::pieceTag;
                PieceParts::AssignMeshes(*piece, kind, controller->PieceMeshes(kind));
                piece->transformPtr()->SetParent(board->transform(), true);
                if (auto hidden = piece->transformPtr()->Find(N::hiddenPartName)) {
                    hidden->gameObjectPtr()->SetActive(false);
                }
                if (auto paint = piece->GetComponent<BuildPiece>()) {
                    paint->SetPaletteTexel(texel);
                }
                if (start) {
                    if (auto face = piece->GetComponent<PieceFaceTexture>()) {
                        face->SetCell(*cell);
                        face->ApplyCell();
                    }
                }
                // Set after SetParent, because the text gives both in the board's local space.
                piece->transformPtr()->SetLocalPosition(position);
                piece->transformPtr()->SetLocalEulerAngles(euler);
            }
            // Runs for lines of any other name too: they build nothing, but their height counts
            // and a bad one still stops the build.
            lowest = std::min(lowest, FloatOf(f, 2));
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("TemplateWorldLoader: the template stops here: ") +
                                e.what());
        return false;
    }
    // Reached only when the whole text was read; after a failure the camera position and the floor
    // marker stay where they were.
    if (boardCamera) {
        boardCamera->gameObjectPtr()->transformPtr()->SetPosition(cameraStartPosition);
    }
    if (floorMarker) {
        // Goes from board to world space before the drop is taken off: with an unscaled board at
        // -0.5 and lowest at -2.5 the world height is -3, less floorMarkerDrop.
        engine::Vector3 at = board->transformPtr()->TransformPoint({0.0f, lowest, 0.0f});
        at.y -= LevelStore::floorMarkerDrop;
        floorMarker->transformPtr()->SetPosition(at);
    }
    return true;
}

}  // namespace blockbox
