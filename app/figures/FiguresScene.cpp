#include "app/figures/FiguresScene.h"

#include "app/board/BoardScene.h"
#include "app/board/PiecePrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/coroutine/YieldInstructions.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/BuildPiece.h"
#include "game/board/ColourPalettePicker.h"
#include "game/board/PieceKinds.h"
#include "game/figures/WeatherSwitch.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/EnvironmentPreset.h"
#include "game/foundation/FoundationNames.h"
#include "game/levels/LevelStore.h"

using namespace engine;

namespace blockbox {
namespace {

// Applies a look once the HUD has set up its own, and lets the garden's figures walk as on
// a board that has just opened.
class LookStarter : public Behaviour {
public:
    int preset = 0;
    void Start() override { StartCoroutine(ApplySoon()); }

private:
    Coroutine ApplySoon() {
        co_yield nullptr;
        co_yield nullptr;
        if (EnvironmentPreset::Instance) {
            EnvironmentPreset::Instance->Apply(preset);
        }
        if (EditorState::instance) {
            EditorState::instance->figuresMayWalk() = true;
        }
    }
};

// Bright swatches of the palette, in turn.
int NextSwatch() {
    static constexpr int kBright[] = {3, 9, 13, 5, 17, 1, 11, 19, 4, 12};
    static int next = 0;
    return kBright[next++ % 10];
}

void Place(const Ref<GameObject>& board, int kind, const Vector3& local, float turn = 0.0f) {
    Ref<GameObject> piece =
        Instantiate(PiecePrefabs::Prefab(kind), board->transformPtr()->TransformPoint(local),
                    Quaternion::identity());
    piece->transformPtr()->SetParent(board->transform(), true);
    piece->transformPtr()->SetLocalEulerAngles({0.0f, turn, 0.0f});
    piece->name = PieceKinds::NameOf(kind);
    piece->SetActive(true);
    const PieceKind* info = PieceKinds::Find(kind);
    auto build = piece->GetComponent<BuildPiece>();
    if (build && info && info->colourPart != ColourPart::None) {
        build->SetPaletteTexel(ColourPalettePicker::SwatchTexel(NextSwatch()));
    }
}

void BuildGarden() {
    Ref<GameObject> board = GameObject::FindWithTag(BoardObjectNames::boardTag);
    if (!board) {
        return;
    }
    // A plaza one block high, with a tower at its back corner.
    for (int x = -2; x <= 2; ++x) {
        for (int z = -2; z <= 1; ++z) {
            if (x == 0 && z == 0) {
                continue;  // the start piece stands here
            }
            Place(board, (x + z) % 2 == 0 ? 0 : 3, {x * 1.0f, 0.5f, z * 1.0f});
        }
    }
    Place(board, 3, {-2.0f, 1.5f, -2.0f});
    Place(board, 3, {-2.0f, 2.5f, -2.0f});
    Place(board, 0, {2.0f, 1.5f, 1.0f});
    // Walkers, a collector and the lamps it hunts, on the plaza's tops.
    Place(board, 20, {-1.0f, 1.5f, 0.0f}, 90.0f);
    Place(board, 31, {1.0f, 1.5f, -1.0f});
    Place(board, 34, {2.0f, 1.5f, -2.0f}, 180.0f);
    Place(board, 22, {-1.0f, 1.5f, -2.0f});
    Place(board, 19, {1.0f, 1.5f, -2.0f});
    Place(board, 19, {-2.0f, 1.5f, 1.0f});
    // One walker on the board's own ground in front.
    Place(board, 32, {0.0f, 0.5f, 2.6f});
}

}  // namespace

void FiguresScene::Build(int preset) {
    BoardScene::Build();
    // The garden is this scene's own board: opening the saved slot would replace it.
    if (Ref<GameObject> manager = GameObject::Find(FoundationNames::managerObjectName)) {
        if (auto store = manager->GetComponent<LevelStore>()) {
            store->openOnStart = false;
        }
    }
    BuildGarden();
    GameObject::Create("LookStarter")->AddComponent<LookStarter>()->preset = preset;
}

void FiguresScene::Register() {
    SceneManager::RegisterScene(sceneName, [] { Build(0); });
    SceneManager::RegisterScene(rainSceneName, [] { Build(WeatherSwitch::rainPreset); });
    SceneManager::RegisterScene(snowSceneName, [] { Build(WeatherSwitch::snowPreset); });
}

}  // namespace blockbox
