// Destroying 5,000 objects at once, as a scatter or a level reload does: each destroy
// should cost the same however many objects the world holds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"

namespace {

using namespace engine;

constexpr int kObjects = 5000;

// A piece with a routine and a pending call, so a destroy has something to stop.
class Piece : public Behaviour {
public:
    Coroutine Idle() {
        for (;;) {
            co_yield WaitForSeconds(60.0f);
        }
    }
    void Start() override {
        StartCoroutine(Idle());
        Invoke([] {}, 60.0f);
    }
};

std::vector<Ref<GameObject>> MakePieces(const Ref<Transform>& parent) {
    std::vector<Ref<GameObject>> pieces;
    pieces.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        Ref<GameObject> piece = GameObject::Create("Piece");
        if (parent) {
            piece->transform()->SetParent(parent);
        }
        piece->AddComponent<Piece>();
        pieces.push_back(piece);
    }
    Player::Step(0.016f);  // Start runs
    return pieces;
}

// Times `destroy` and the frame that flushes it, on fresh pieces (under a board or not).
template <class DestroyPieces>
void Measure(benchmark::State& state, bool underBoard, DestroyPieces destroy) {
    for (auto _ : state) {
        state.PauseTiming();
        Player::ResetWorld();
        Ref<GameObject> board = underBoard ? GameObject::Create("Board") : Ref<GameObject>();
        auto pieces = MakePieces(board ? board->transform() : Ref<Transform>());
        state.ResumeTiming();
        destroy(board, pieces);
        Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    Player::ResetWorld();
}

void DestroyEach(const Ref<GameObject>&, const std::vector<Ref<GameObject>>& pieces) {
    for (const auto& piece : pieces) {
        Destroy(piece);
    }
}

// Every piece a root, each destroyed on its own; the frame's flush takes them.
void DestroyRoots(benchmark::State& state) {
    Measure(state, false, DestroyEach);
}

// The pieces under one board, each destroyed on its own.
void DestroyEachChild(benchmark::State& state) {
    Measure(state, true, DestroyEach);
}

// The board destroyed with every piece under it.
void DestroyBoard(benchmark::State& state) {
    Measure(state, true, [](const Ref<GameObject>& board, const auto&) { Destroy(board); });
}

// A level reload: the scene's 5,000 pieces go, an empty scene comes.
void ReloadScene(benchmark::State& state) {
    SceneManager::RegisterScene("Empty", [] {});
    for (auto _ : state) {
        state.PauseTiming();
        Player::ResetWorld();
        auto pieces = MakePieces(nullptr);
        state.ResumeTiming();
        SceneManager::LoadScene("Empty");
        Player::Step(0.016f);
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
    Player::ResetWorld();
    SceneManager::ClearRegistry();
}

}  // namespace

BENCHMARK(DestroyRoots)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyEachChild)->Unit(benchmark::kMillisecond);
BENCHMARK(DestroyBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(ReloadScene)->Unit(benchmark::kMillisecond);
