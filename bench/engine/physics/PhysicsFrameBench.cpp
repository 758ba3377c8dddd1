// The physics share of a frame on a built board: 1,000 still piece boxes and a number of
// movers that code moves every frame (figures), each frame a few ray casts and one fixed
// step. With a falling body as well, the simulation has something to do.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::Vector3;

constexpr int kPieces = 1000;

engine::Ref<engine::GameObject> BoxAt(const char* name, const Vector3& position) {
    auto object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->AddComponent<engine::BoxCollider>();
    return object;
}

void BM_PhysicsFrame_Board1000(benchmark::State& state) {
    const int movers = static_cast<int>(state.range(0));
    const bool withBody = state.range(1) != 0;
    std::vector<engine::Ref<engine::GameObject>> objects;
    for (int i = 0; i < kPieces; ++i) {
        objects.push_back(BoxAt("Piece", {(i % 40) * 1.2f - 24.0f, 0.5f, (i / 40) * 1.2f - 15.0f}));
    }
    std::vector<engine::Transform*> moving;
    for (int i = 0; i < movers; ++i) {
        objects.push_back(BoxAt("Mover", {(i % 10) * 2.4f - 12.0f, 1.5f, (i / 10) * 2.4f - 6.0f}));
        moving.push_back(objects.back()->transformPtr());
    }
    if (withBody) {
        objects.push_back(BoxAt("Body", {0.0f, 30.0f, 0.0f}));
        objects.back()->AddComponent<engine::Rigidbody>();
    }
    engine::Physics::SyncTransforms();
    float phase = 0.0f;
    for (auto _ : state) {
        phase = phase > 1.0f ? 0.0f : phase + 0.01f;
        for (engine::Transform* mover : moving) {
            Vector3 at = mover->position();
            mover->SetPosition({at.x, 1.5f + phase, at.z});
        }
        for (int ray = 0; ray < 4; ++ray) {
            engine::RaycastHit hit;
            benchmark::DoNotOptimize(engine::Physics::Raycast(
                Vector3(ray * 3.0f - 6.0f, 10.0f, 0.0f), Vector3::down(), hit));
        }
        engine::Physics::Simulate(0.02f);
    }
    for (auto& object : objects) {
        engine::Object::DestroyImmediate(object);
    }
}
BENCHMARK(BM_PhysicsFrame_Board1000)
    ->Args({0, 0})
    ->Args({50, 0})
    ->Args({50, 1})
    ->ArgNames({"movers", "body"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
