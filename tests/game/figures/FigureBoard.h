/*
 * Gives each figure test a fresh world with a board, camera, particle burst and statistics, plus
 * helpers that place pieces and step time. `SetUp` resets the world and installs rendering and
 * physics before it creates objects, and `TearDown` resets it again so that nothing reaches the
 * next test. Pieces and figures hang under the shared `board`. `Figure` returns the walker on a
 * child object, and `PivotOf` climbs from it back to the piece.
 */
#pragma once
// A small board for the walking figures: cubes named as piece kinds under a tagged board,
// figure pieces with their walker child, the burst holder, the usage statistics and a main
// camera looking at it all.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "game/board/BoardNames.h"
#include "game/board/BoardObjectNames.h"
#include "game/board/PieceKinds.h"
#include "game/figures/FigureNames.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/FoundationNames.h"
#include "game/foundation/UsageStats.h"
#include "tests/support/TestSupport.h"

namespace figuretest {

class FigureBoard : public ::testing::Test {
public:
    void SetUp() override {
        engine::Player::ResetWorld();
        engine::RenderSystem::Install();
        engine::PhysicsSystem::Install();
        // Connects cubes made by the render side to the physics side. It has to be set before
        // `Column` creates its first cube, so that the hook is there when the primitive is made.
        engine::RenderSystem::SetPrimitiveColliderHook(
            &engine::PhysicsSystem::AddPrimitiveCollider);
        engine::Screen::SetSize(320, 240);
        // A fixed seed makes random choices come out the same in each run, so tests that wait for
        // a figure to arrive can be repeated.
        engine::Random::InitState(7);
        board = engine::GameObject::Create("Board");
        board->tag = blockbox::BoardObjectNames::boardTag;
        auto cameraObject = engine::GameObject::Create("Camera");
        cameraObject->tag = blockbox::FoundationNames::boardCameraTag;
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 6.0f;
        cameraObject->transformPtr()->SetEulerAngles({30, 38, 0});
        // The rotation must be set first, because `forward()` depends on it. Moving back 40 units
        // along that direction keeps the origin in the middle of the view.
        cameraObject->transformPtr()->SetPosition(-cameraObject->transformPtr()->forward() * 40.0f);
        auto burst = engine::GameObject::Create("Burst");
        burst->tag = blockbox::FigureNames::effectHolderTag;
        particles = burst->AddComponent<engine::ParticleSystem>();
        // The burst stays quiet after creation, so particles appear only if something plays them.
        particles->playOnAwake = false;
        particles->loop = false;
        auto statsObject = engine::GameObject::Create("Stats");
        statsObject->tag = blockbox::FoundationNames::statisticsTag;
        stats = statsObject->AddComponent<blockbox::UsageStats>();
    }
    void TearDown() override { engine::Player::ResetWorld(); }

    // A piece of `kind` whose top is at `top`, one unit square, standing on y = 0 (a
    // column) unless `height` says otherwise.
    engine::Ref<engine::GameObject> Column(int kind, float x, float z, float top,
                                           float height = -1.0f) {
        // A height of zero or less means the default, a column that reaches down to y = 0.
        const float h = height > 0.0f ? height : top;
        auto piece = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
        piece->name = blockbox::PieceKinds::NameOf(kind);
        piece->tag = blockbox::BoardNames::pieceTag;
        piece->transformPtr()->SetParent(board->transform(), false);
        piece->transformPtr()->SetLocalScale({1.0f, h, 1.0f});
        // The cube is placed by its centre. With top 2 and no height it is 2 tall with its centre
        // at 1; with height 0.5 the centre is at 1.75 and the underside at 1.5.
        piece->transformPtr()->SetLocalPosition({x, top - h * 0.5f, z});
        return piece;
    }
    // A figure piece of `kind` standing on a top at height `top`: its pivot half a unit
    // above, its walker child `childDrop` below the pivot.
    template <class Walker>
    engine::Ref<Walker> Figure(int kind, float x, float z, float top, float childDrop) {
        auto piece = engine::GameObject::Create(blockbox::PieceKinds::NameOf(kind));
        piece->tag = blockbox::BoardNames::pieceTag;
        piece->transformPtr()->SetParent(board->transform(), false);
        piece->transformPtr()->SetLocalPosition({x, top + 0.5f, z});
        piece->AddComponent<engine::BoxCollider>()->SetSize({0.6f, 1.0f, 0.6f});
        auto child = engine::GameObject::Create("Walker");
        child->transformPtr()->SetParent(piece->transform(), false);
        child->transformPtr()->SetLocalPosition({0.0f, -childDrop, 0.0f});
        // The caller gets the walker component, not the piece. The piece is its parent, and that
        // is the object whose position tells where the figure stands.
        return child->AddComponent<Walker>();
    }
    // Not part of `SetUp`: a test that needs the selection state adds it, and the others run
    // without one.
    engine::Ref<blockbox::EditorState> AddEditorState() {
        auto manager = engine::GameObject::Create(blockbox::FoundationNames::managerObjectName);
        return manager->AddComponent<blockbox::EditorState>();
    }
    // Works for walkers made by `Figure`; the parent is used without a check, so a walker on a
    // root object must not be passed.
    static engine::Vector3 PivotOf(const engine::Component& walker) {
        return walker.transform()->parentPtr()->position();
    }
    // Time moves in fixed steps of 1/60 s, so 60 frames are one second whatever the machine's
    // speed.
    void Frames(int count) { engine::Player::Run(count, 1.0f / 60.0f); }
    // A kind is not an index into the counters, so it is translated first.
    int Counter(int kind) const {
        return stats
            ->pieceCounts[static_cast<std::size_t>(blockbox::UsageStats::PieceCounterOfKind(kind))];
    }

    engine::Ref<engine::GameObject> board;
    engine::Ref<engine::Camera> camera;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Ref<blockbox::UsageStats> stats;
    // Built together with the fixture, so it already exists when `SetUp` runs and lasts until
    // after `TearDown`.
    testsupport::LogCapture log;
};

}  // namespace figuretest
