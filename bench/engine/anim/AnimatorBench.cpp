// One animation pass over many animated figures: each Animator poses a rig of ten bones
// (Euler curves) from a looping clip, the shape of the game's walking figures.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

constexpr int kBones = 10;

Ref<AnimationClip> WalkClip() {
    auto clip = New<AnimationClip>("walk");
    clip->wrapMode = WrapMode::Loop;
    std::string path;
    for (int bone = 0; bone < kBones; ++bone) {
        // The path grows by one segment per bone, so bone 2 is "Bone0/Bone1/Bone2". It has to
        // match the names and the nesting that MakeFigures builds, so change both together.
        path += (bone == 0 ? "" : "/") + std::string("Bone") + std::to_string(bone);
        clip->SetCurve(path, AnimatedProperty::LocalEulerX,
                       AnimationCurve({{0, 0}, {0.5f, 30}, {1, 0}}));
        clip->SetCurve(path, AnimatedProperty::LocalEulerZ,
                       AnimationCurve({{0, -10}, {0.5f, 10}, {1, -10}}));
    }
    clip->SetCurve("", AnimatedProperty::LocalPositionY,
                   AnimationCurve({{0, 0}, {0.25f, 0.1f}, {0.5f, 0}}));
    return clip;
}

// Starts from a reset world, so the 200-figure run does not also carry the 10 figures of an
// earlier one. All figures share one controller and one clip.
void MakeFigures(int count) {
    Player::ResetWorld();
    AnimationSystem::Install();
    auto controller = New<AnimatorController>("Figure");
    controller->AddState("Walk", WalkClip());
    for (int i = 0; i < count; ++i) {
        auto figure = GameObject::Create("Figure");
        Ref<Transform> parent = figure->transform();
        for (int bone = 0; bone < kBones; ++bone) {
            auto child = GameObject::Create("Bone" + std::to_string(bone));
            child->transform()->SetParent(parent, false);
            // Each bone becomes the parent of the next, giving a chain ten deep, not ten siblings.
            parent = child->transform();
        }
        figure->AddComponent<Animator>()->SetRuntimeAnimatorController(controller);
    }
    // One frame runs before timing starts, which keeps first-frame work out of the measured loop.
    Player::Step(1.0f / 60.0f);
}

void AnimatorPass(benchmark::State& state) {
    int figures = static_cast<int>(state.range(0));
    MakeFigures(figures);
    for (auto _ : state) {
        AnimationSystem::Update(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // The rate counts figures, not bones: with 200 figures, one iteration covers 2,000 bones.
    state.SetItemsProcessed(state.iterations() * figures);
    Player::ResetWorld();
}

}  // namespace

BENCHMARK(AnimatorPass)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
