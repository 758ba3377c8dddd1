// The small components a placed piece and the board lean on: the board's glide home, a new
// piece's flight, the zoom scaler, the uv atlas cell, the view check, the face-atlas cell,
// the timed removers and the animator driver's transitions.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/BehaviourTicker.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/GUITexture.h"
#include "game/board/BoardNames.h"
#include "game/board/PieceFaceTexture.h"
#include "game/board/PieceViewCheck.h"
#include "game/foundation/AnimatorDriver.h"
#include "game/foundation/AnimatorPlayback.h"
#include "game/foundation/AtlasUvCell.h"
#include "game/foundation/DelayedDeactivator.h"
#include "game/foundation/DestroyAfterDelay.h"
#include "game/foundation/FlyToAndScale.h"
#include "game/foundation/MoveToTarget.h"
#include "game/foundation/ScalePulse.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/SoundEffects.h"
#include "game/foundation/WidgetNames.h"
#include "tests/game/board/BoardTestScene.h"

namespace {

using namespace engine;
using boardtest::BoardScene;
using W = blockbox::WidgetNames;

// Takes the small helper components one at a time: a test sets a position or calls a method, steps
// frames and reads back transforms, uvs, textures or flags. The board's mover and the flying piece
// report through the scene's shared editor state, mainly inputLocked and boardSettled, so tests
// set those flags by hand first to see the component change them. Delays are checked by looking
// shortly before and shortly after they should end. The animator tests do without the board scene:
// they reset the world, build their own controller and drive one object.
class PieceHelpersTest : public ::testing::Test {
protected:
    BoardScene scene;
};

TEST_F(PieceHelpersTest, TheBoardGlidesHomeAndSettles) {
    auto mover = scene.board->GetComponent<blockbox::MoveToTarget>();
    scene.board->transformPtr()->SetPosition({0.04f, -0.5f, 0});
    // Cleared first, so that a true value afterwards can only come from the mover.
    scene.state->boardSettled = false;
    // No frame runs before the checks, so the snap has to happen in the coroutine's first stretch,
    // which StartCoroutine runs at once. At 0.04 from home the board is close enough to skip the
    // glide.
    mover->StartCoroutine(mover->ReturnHome());
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(0, -0.5f, 0)) << "snaps at once";
    EXPECT_TRUE(scene.state->boardSettled);

    scene.board->transformPtr()->SetPosition({3, -0.5f, 0});
    scene.state->boardSettled = false;
    mover->StartReturnHome();
    // The shift is the board's offset from home, (3, -0.5, 0) - (0, -0.5, 0), and is known as soon
    // as the return starts.
    EXPECT_EQ(scene.state->pendingShift, Vector3(3, 0, 0));
    BoardScene::RunFor(2.0f);
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(0, -0.5f, 0));
    EXPECT_TRUE(scene.state->boardSettled);

    // The delayed return waits a second and then stays put while input is locked.
    scene.board->transformPtr()->SetPosition({3, -0.5f, 0});
    scene.state->inputLocked = true;
    mover->StartCoroutine(mover->DelayedReturnHome());
    // 1.5 s goes past the one second wait, so the board has had its chance to move and stayed
    // because of the lock.
    BoardScene::RunFor(1.5f);
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(3, -0.5f, 0));
    scene.state->inputLocked = false;
    mover->StartCoroutine(mover->DelayedReturnHome());
    // Long enough for the second's wait and the glide after it.
    BoardScene::RunFor(3.0f);
    EXPECT_EQ(scene.board->transformPtr()->position(), Vector3(0, -0.5f, 0));
}

// A piece on the ground row keeps its marker until it or the board is lifted; neither it
// nor a hidden one is visited every frame.
TEST_F(PieceHelpersTest, AGroundPieceHidesItsMarkerOnceTheBoardLiftsIt) {
    // The holder stands in for the board: moving it lifts the piece while the piece's own local
    // position stays at zero.
    Ref<GameObject> holder = GameObject::Create("Holder");
    Ref<GameObject> piece = GameObject::Create("Piece");
    piece->transform()->SetParent(holder->transform(), false);
    piece->AddComponent<blockbox::FlyToAndScale>();
    Ref<GameObject> marker = GameObject::Create(W::flyMarkerPath);
    marker->transform()->SetParent(piece->transform(), false);
    auto markerRenderer = marker->AddComponent<MeshRenderer>();
    BoardScene::Frame();
    // Taken while the piece waits on the ground, as a baseline. The same number at the end shows
    // that neither the lift nor the hidden marker put the flyer on the list of components updated
    // each frame.
    const std::size_t ticking = World::Get().behaviours().listed(BehaviourTicker::UpdateMessage);
    BoardScene::RunFor(0.2f);
    EXPECT_TRUE(markerRenderer->enabled()) << "at y 0 the marker shows";

    // Only the parent moves here, so the piece has to learn of the lift through its parent.
    holder->transformPtr()->SetPosition({0, 0.5f, 0});
    BoardScene::Frame();
    EXPECT_FALSE(markerRenderer->enabled()) << "the board's move reaches the piece";
    // Lowering the board below the ground row again must not bring the marker back: hiding it is
    // one way.
    holder->transformPtr()->SetPosition({0, -2, 0});
    BoardScene::RunFor(0.2f);
    EXPECT_FALSE(markerRenderer->enabled()) << "never shown again";
    EXPECT_EQ(World::Get().behaviours().listed(BehaviourTicker::UpdateMessage), ticking);
}

TEST_F(PieceHelpersTest, ANewPieceFliesLandsAndUnlocks) {
    Ref<GameObject> piece = GameObject::Create("Flyer");
    auto flyer = piece->AddComponent<blockbox::FlyToAndScale>();
    Ref<GameObject> marker = GameObject::Create(W::flyMarkerPath);
    marker->transform()->SetParent(piece->transform(), false);
    auto markerRenderer = marker->AddComponent<MeshRenderer>();
    piece->transformPtr()->SetPosition({0, -1, 0});
    BoardScene::Frame();
    EXPECT_TRUE(markerRenderer->enabled()) << "below y 0 the marker shows";
    // Set by hand, as an attach leaves it; releasing the lock is the flyer's task.
    scene.state->inputLocked = true;
    flyer->FlyTo({0, 2, 0}, {2, 2, 2});
    // A single frame, 1/60 s, is too short for the flight, so the lock must still be on.
    BoardScene::Frame();
    EXPECT_TRUE(scene.state->inputLocked) << "still in flight";
    BoardScene::RunFor(1.0f);
    EXPECT_EQ(piece->transformPtr()->position(), Vector3(0, 2, 0));
    EXPECT_EQ(piece->transformPtr()->localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(scene.state->inputLocked);
    EXPECT_FALSE(markerRenderer->enabled()) << "hidden once above y 0";

    // Deactivated in flight, it lands at once and unlocks the board.
    scene.state->inputLocked = true;
    flyer->FlyTo({5, 2, 0}, {1, 1, 1});
    BoardScene::Frame();
    // No frame runs between this call and the checks, so the landing happens inside the
    // deactivation. An inactive piece cannot carry on its flight, and the board would otherwise
    // stay locked with the piece in mid-air.
    piece->SetActive(false);
    EXPECT_EQ(piece->transformPtr()->position(), Vector3(5, 2, 0));
    EXPECT_EQ(piece->transformPtr()->localScale(), Vector3(1, 1, 1));
    EXPECT_FALSE(scene.state->inputLocked);
}

TEST_F(PieceHelpersTest, TheZoomScalerFollowsTheCameraSize) {
    auto scaler = GameObject::Create("Scaler")->AddComponent<blockbox::ScalePulse>();
    // Between 0 and 20 the scale is 5 - value / 5, so 10 gives 3. Values outside that range are
    // held at its ends: -5 gives 5 like 0, and 30 gives 1 like 20. The z scale stays 1.
    const std::pair<float, float> cases[] = {{-5, 5}, {0, 5}, {10, 3}, {20, 1}, {30, 1}};
    for (auto [value, scale] : cases) {
        scaler->SetScaleFromValue(value);
        EXPECT_EQ(scaler->gameObjectPtr()->transformPtr()->localScale(), Vector3(scale, scale, 1))
            << value;
    }
}

TEST_F(PieceHelpersTest, TheStartPieceTakesItsUvAtlasCell) {
    Ref<GameObject> start = GameObject::Create(blockbox::BoardNames::pieceTag);
    start->AddComponent<MeshFilter>()->SetSharedMesh(boardtest::BoxMesh({0.5f, 0.5f, 0.5f}));
    const std::vector<Vector2> before = start->GetComponent<MeshFilter>()->sharedMesh()->uv();
    auto cell = start->AddComponent<blockbox::AtlasUvCell>();
    // The cell has to be set before the first frame, because that is when the component remaps the
    // uvs.
    cell->cell = Vector2(2, 2);
    BoardScene::Frame();
    const std::vector<Vector2> after = cell->mesh->uv();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Each axis shrinks to a third; x keeps to the first third and y moves to the last one, so
        // the corner (1, 1) ends at (1/3, 1).
        EXPECT_EQ(after[i], Vector2(before[i].x / 3.0f, before[i].y / 3.0f + 2.0f / 3.0f));
    }
    cell->SetUv2(0.3f, 0.6f);
    // One entry for each vertex, although SetUv2 is given a single pair.
    ASSERT_EQ(cell->mesh->uv2().size(), after.size());
    EXPECT_EQ(cell->mesh->uv2()[0], Vector2(0.3f, 0.6f));
}

TEST_F(PieceHelpersTest, AFaceCellMapsIntoTheFourByFourAtlas) {
    using blockbox::PieceFaceTexture;
    // Cells are counted from the top left, four to a row, each 0.25 wide. Cell 0 therefore starts
    // at y 0.75, and cell 5 is column 1 of the second row, from (0.25, 0.5) to (0.5, 0.75).
    EXPECT_EQ(PieceFaceTexture::MapIntoCell({0, 0}, 0), Vector2(0, 0.75f));
    EXPECT_EQ(PieceFaceTexture::MapIntoCell({1, 1}, 0), Vector2(0.25f, 1));
    EXPECT_EQ(PieceFaceTexture::MapIntoCell({0, 0}, 5), Vector2(0.25f, 0.5f));
    EXPECT_EQ(PieceFaceTexture::MapIntoCell({1, 1}, 5), Vector2(0.5f, 0.75f));
    Ref<GameObject> piece = scene.Place(0, {0, 0.5f, 0});
    BoardScene::Frame();
    auto face = piece->GetComponent<PieceFaceTexture>();
    const std::vector<Vector2> before = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
    // SetCell only stores the number; the uvs change in ApplyCell, so the two calls below make two
    // remaps.
    face->SetCell(7);
    EXPECT_EQ(face->GetCell(), 7);
    face->ApplyCell();
    face->ApplyCell();
    const std::vector<Vector2> after = piece->GetComponent<MeshFilter>()->sharedMesh()->uv();
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Vector2 once = PieceFaceTexture::MapIntoCell(before[i], 7);
        // ApplyCell works on the uvs as they are now. For cell 7 the corner (0, 0) goes to (0.75,
        // 0.5) and then to (0.9375, 0.625).
        EXPECT_EQ(after[i], PieceFaceTexture::MapIntoCell(once, 7))
            << "applied twice, remapped twice";
    }
    // The draw is random, so it is repeated. It stays within cells 0 to 5, although the atlas has
    // sixteen.
    for (int draw = 0; draw < 50; ++draw) {
        face->PickRandomCell();
        EXPECT_GE(face->GetCell(), 0);
        EXPECT_LT(face->GetCell(), 6);
    }
}

TEST_F(PieceHelpersTest, AViewCheckCountsTheEdgeAsInside) {
    // The camera sees x from -4 to 4 at z 0 (aspect 1).
    scene.camera->SetAspect(1.0f);
    Ref<GameObject> piece = scene.Place(3, {0, 0.5f, 0});
    BoardScene::Frame();
    auto check = piece->GetComponent<blockbox::PieceViewCheck>();
    // A known start for the side effect: a check that fails raises this value by one and passes it
    // on as the zoom limit.
    scene.state->controllerValue = 5.0f;
    // With a reach of 0.5 from its centre the piece ends at x 4.0, viewport 1.0, which still
    // counts as inside. At 3.508 it ends at 4.008, viewport 1.001, and is out.
    piece->transformPtr()->SetPosition({3.5f, 0, 0});
    EXPECT_TRUE(check->IsInView());
    piece->transformPtr()->SetPosition({3.508f, 0, 0});
    EXPECT_FALSE(check->IsInView());
    // 5 + 1 = 6 after two checks, so the one that passed added nothing.
    EXPECT_EQ(scene.state->controllerValue, 6.0f) << "raised once";
    EXPECT_EQ(scene.zoomLimit, 6);
}

TEST_F(PieceHelpersTest, TimedRemovers) {
    Ref<GameObject> gone = GameObject::Create("Gone");
    gone->AddComponent<blockbox::DestroyAfterDelay>();
    Ref<GameObject> hidden = GameObject::Create("Hidden");
    hidden->AddComponent<blockbox::DelayedDeactivator>();
    // The first object has to go between 0.4 s and 0.6 s, and the second has to hide between 0.6 s
    // and 1.3 s.
    BoardScene::RunFor(0.4f);
    EXPECT_TRUE(gone);
    BoardScene::RunFor(0.2f);
    // A reference to a destroyed object tests false, while the hidden one below is still there and
    // merely inactive.
    EXPECT_FALSE(gone);
    EXPECT_TRUE(hidden->activeSelf());
    BoardScene::RunFor(0.7f);
    EXPECT_FALSE(hidden->activeSelf());
    // Each time it is shown again it hides itself again.
    hidden->SetActive(true);
    // A full 1.3 s again: the delay starts over each time the object is shown and is not used up
    // by the first run.
    BoardScene::RunFor(1.3f);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(PieceHelpersTest, AButtonShowsItsPressedSkinForAMoment) {
    const std::string prefix = W::skinSetAPrefix;
    auto normal = New<Texture2D>(2, 2);
    auto pressed = New<Texture2D>(2, 2);
    // The skin finds its textures by prefix and object name, the pressed one with a suffix added,
    // so the object below has to be called Save.
    Resources::Register(prefix + "Save", normal);
    Resources::Register(prefix + "Save" + W::pressedSuffix, pressed);
    Ref<GameObject> save = GameObject::Create("Save");
    save->tag = W::saveButtonTag;
    auto saveTexture = save->AddComponent<GUITexture>();
    auto skin = save->AddComponent<blockbox::SkinnedButton>();
    skin->UseSkinSetA();
    EXPECT_EQ(saveTexture->texture, normal);
    // The pressed texture is there before any frame runs. It is still shown after 0.25 s and gone
    // by 0.35 s.
    skin->StartCoroutine(skin->Press());
    EXPECT_EQ(saveTexture->texture, pressed);
    BoardScene::RunFor(0.25f);
    EXPECT_EQ(saveTexture->texture, pressed);
    BoardScene::RunFor(0.1f);
    EXPECT_EQ(saveTexture->texture, normal);

    Ref<GameObject> preview = GameObject::Create("Preview");
    preview->tag = W::previewTargetTag;
    auto previewTexture = preview->AddComponent<GUITexture>();
    previewTexture->texture = normal;
    auto unskinned = preview->AddComponent<blockbox::SkinnedButton>();
    // The button has a pressed texture but no skin set was chosen for it, and that is enough for
    // ShowPressed to leave its texture alone.
    unskinned->pressedTexture = pressed;
    unskinned->ShowPressed();
    EXPECT_EQ(previewTexture->texture, normal) << "the unskinned button keeps its texture";
    // Registered resources outlive this test's objects, so they are taken out again. The checks
    // above are EXPECTs, so a failed one does not skip this.
    Resources::Unregister(prefix + "Save");
    Resources::Unregister(prefix + "Save" + W::pressedSuffix);
}

// A bare figure with the four animation states and the bool parameters the driver switches. The
// world is reset on both sides, so nothing is left over from or for another test.
class AnimatorDriverTest : public ::testing::Test {
protected:
    AnimatorDriverTest() {
        Player::ResetWorld();
        auto controller = New<AnimatorController>("Figure");
        for (const char* state : {W::animStateEntry, W::animStateA, W::animStateB, W::animStateC}) {
            controller->AddState(state);
        }
        for (const char* name : {W::animLeaveEntry, W::animAToC, W::animCToA, W::animAToB,
                                 W::animBToA, W::animCToB, W::animBToC}) {
            controller->AddParameter(name, AnimatorControllerParameterType::Bool);
        }
        figure = GameObject::Create("Figure");
        animator = figure->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(controller);
        driver = figure->AddComponent<blockbox::AnimatorDriver>();
    }
    ~AnimatorDriverTest() override { Player::ResetWorld(); }
    // Lists the transitions that are set, in a fixed order so that whole lists can be compared.
    // The flag for leaving the entry animation is left out, because Update sets it whatever state
    // was asked for.
    std::vector<std::string> SetBools() const {
        std::vector<std::string> set;
        for (const char* name :
             {W::animAToC, W::animCToA, W::animAToB, W::animBToA, W::animCToB, W::animBToC}) {
            if (animator->GetBool(name))
                set.push_back(name);
        }
        return set;
    }

    Ref<GameObject> figure;
    Ref<Animator> animator;
    Ref<blockbox::AnimatorDriver> driver;
};

TEST_F(AnimatorDriverTest, EachStateChangeSetsOneTransition) {
    EXPECT_EQ(driver->state, 2);
    animator->Play(W::animStateA);
    // A new driver is already in state 2, so this call changes nothing, even though animation A is
    // playing.
    driver->SetState(2);
    EXPECT_TRUE(SetBools().empty()) << "already in state 2: no animator call";

    animator->Play(W::animStateB);
    // Makes the driver treat the next SetState as a change.
    driver->ResetState();
    driver->SetState(0);
    // The transition is chosen from the animation now playing and the state asked for. State 0
    // leads to A, 1 to C and 2 to B, so going to 0 while B plays sets B to A.
    EXPECT_EQ(SetBools(), std::vector<std::string>{W::animBToA});
    EXPECT_EQ(driver->state, 0);

    animator->Play(W::animStateA);
    driver->SetState(2);
    // The earlier B to A flag is gone: a change clears the old transitions before it sets its own,
    // so two never compete.
    EXPECT_EQ(SetBools(), std::vector<std::string>{W::animAToB});

    // An unknown state is stored without an animator call; entering 1 from the entry
    // animation clears every transition and sets none.
    driver->SetState(5);
    EXPECT_EQ(driver->state, 5);
    EXPECT_EQ(SetBools(), std::vector<std::string>{W::animAToB});
    animator->Play(W::animStateEntry);
    driver->SetState(1);
    EXPECT_TRUE(SetBools().empty());
    EXPECT_EQ(driver->state, 1);

    // Every frame the driver leaves the entry animation.
    driver->Update();
    EXPECT_TRUE(animator->GetBool(W::animLeaveEntry));
}

// The driver follows the object's own animator, falls back on the override once that one is
// destroyed, and takes up an animator added later.
TEST_F(AnimatorDriverTest, TheAnimatorIsTheObjectsOwnWhileItLives) {
    Ref<GameObject> other = GameObject::Create("Other");
    auto spare = other->AddComponent<Animator>();
    // The spare gets the same controller, so the driver's parameters exist on it too.
    spare->SetRuntimeAnimatorController(animator->runtimeAnimatorController());
    driver->animatorOverride = spare;
    driver->Update();
    // The override is ignored while the object has an animator of its own.
    EXPECT_EQ(driver->animator, animator);

    Object::DestroyImmediate(animator);
    driver->Update();
    EXPECT_EQ(driver->animator, spare) << "the own one is gone";

    auto added = figure->AddComponent<Animator>();
    // The animator is looked up again on update, so the newly added one takes the spare's place.
    driver->Update();
    EXPECT_EQ(driver->animator, added);
}

// Entering state 1 from A or B sets that one transition and plays the state sound once;
// from the entry animation it clears every transition and plays nothing.
TEST_F(AnimatorDriverTest, EnteringState1PlaysItsSoundFromAOrB) {
    auto source = figure->AddComponent<AudioSource>();
    // Otherwise the source could start a voice by itself and upset the counts.
    source->playOnAwake = false;
    driver->stateSound = blockbox::SoundEffects::Synthesise(blockbox::SoundEffect::Click);
    struct Case {
        const char* playing;
        std::vector<std::string> set;
        int voices;
    };
    const Case cases[] = {{W::animStateA, {W::animAToC}, 1},
                          {W::animStateB, {W::animBToC}, 1},
                          {W::animStateEntry, {}, 0}};
    for (const Case& c : cases) {
        animator->Play(c.playing);
        // A leftover flag that SetState has to clear; none of the expected lists contains it.
        animator->SetBool(W::animCToA, true);
        // The case before ended in state 1, and without the reset SetState(1) would be ignored as
        // no change.
        driver->ResetState();
        // The mixer counts the voices of all sources, so the test looks at the difference.
        const int before = AudioMixer::main().voiceCount();
        driver->SetState(1);
        EXPECT_EQ(SetBools(), c.set) << c.playing;
        EXPECT_EQ(AudioMixer::main().voiceCount() - before, c.voices) << c.playing;
        EXPECT_EQ(driver->state, 1);
        driver->SetState(1);
        EXPECT_EQ(AudioMixer::main().voiceCount() - before, c.voices) << "no second sound";
        source->Stop();
    }
}

// A plays forward past twice its length, then backward from its end, then forward again
// once it has run back before its start.
TEST(AnimatorPlaybackTest, PlaysAForwardAndBackwardInTurn) {
    Player::ResetWorld();
    auto controller = New<AnimatorController>("PingPong");
    controller->AddState(W::animStateEntry);
    controller->AddState(W::animStateA);
    controller->AddParameter(W::animLeaveEntry, AnimatorControllerParameterType::Bool);
    Ref<GameObject> object = GameObject::Create("Swing");
    auto animator = object->AddComponent<Animator>();
    animator->SetRuntimeAnimatorController(controller);
    auto playback = object->AddComponent<blockbox::AnimatorPlayback>();
    Player::Step(0.1f);
    EXPECT_TRUE(animator->GetBool(W::animLeaveEntry)) << "the entry animation is left";
    // Starts A from time 0, so the loop below measures its whole forward run.
    animator->Play(W::animStateA, -1, 0.0f);
    auto time = [&] { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; };
    bool turnedBack = false;
    bool playedThroughBeforeTurn = false;
    // 40 steps of 0.1 s are 4 s, twice what the turn needs; the limit ends the test if the turn
    // never comes.
    for (int frame = 0; frame < 40 && !turnedBack; ++frame) {
        Player::Step(0.1f);
        // Read in the same step as the speed, so the flag is seen as it stands when the playback
        // turns.
        playedThroughBeforeTurn = playback->playedThrough;
        turnedBack = animator->speed < 0.0f;
    }
    ASSERT_TRUE(turnedBack) << "A (1 s long) turns round after 2 s";
    EXPECT_TRUE(playedThroughBeforeTurn);
    // The forward run went past 2 in normalised time, so the turn has to set the time back to the
    // end of A. One step backward from 1 gives about 0.9.
    EXPECT_LE(time(), 1.0f);
    EXPECT_GT(time(), 0.8f) << "backward from its end";
    bool forwardAgain = false;
    // Running back over A takes about 1 s, half of these 20 steps.
    for (int frame = 0; frame < 20 && !forwardAgain; ++frame) {
        Player::Step(0.1f);
        forwardAgain = animator->speed > 0.0f;
    }
    ASSERT_TRUE(forwardAgain) << "before its start it plays forward again";
    // Cleared for the new forward run, so the next turn again waits until A has played through.
    EXPECT_FALSE(playback->playedThrough);
    EXPECT_LT(time(), 0.2f);
    // The time had fallen below 0, so it must have been set back to the start; one step later it
    // is at most about 0.1.
    EXPECT_GE(time(), 0.0f);
    Player::ResetWorld();
}

}  // namespace
