// The voxel maker's screen overlay: where it starts and flies by the category setting,
// the cover's fade, the wipe's run forwards and back, and the gallery at the end.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/MakerBridge.h"
#include "game/foundation/PrefsStore.h"
#include "game/foundation/SceneTransition.h"
#include "tests/support/TestSupport.h"

namespace {

using namespace engine;
using blockbox::SceneTransition;

// Builds the canvas, overlay, cover and places anew for each test and hands them to one
// SceneTransition. The anchors and targets all have different positions, so the overlay's position
// alone tells which of them was used.
class SceneTransitionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        TweenSystem::Install();
        blockbox::MakerBridge::Handlers handlers;
        // Counts the openings of the gallery. The lambda holds this, so TearDown clears the bridge
        // while the fixture still lives.
        handlers.openGallery = [this] { ++galleries; };
        blockbox::MakerBridge::Install(handlers);
        auto at = [](const char* name, Vector3 p) {
            Ref<GameObject> o = GameObject::Create(name);
            o->transformPtr()->SetPosition(p);
            return o;
        };
        Ref<GameObject> canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        Ref<GameObject> overlayObject = GameObject::Create("Overlay");
        overlayObject->transformPtr()->SetParent(canvas->transform(), false);
        auto image = overlayObject->AddComponent<Image>();
        // The fixture keeps the same material it gives the overlay, so Wipe() reads the value the
        // transition writes.
        material = New<Material>(Shader::Find("UI/Default"));
        image->material = material;
        Ref<GameObject> cover = GameObject::Create("Cover");
        cover->transformPtr()->SetParent(canvas->transform(), false);
        coverImage = cover->AddComponent<Image>();
        // An unusual colour, so a test can tell a cover faded to white from one that was left
        // alone.
        coverImage->color = Color(0.2f, 0.3f, 0.4f, 1.0f);
        cover->SetActive(false);
        closing = at("ClosingPlace", {7, 7, 0});
        closing->SetActive(false);

        transition = GameObject::Create("Transition")->AddComponent<SceneTransition>();
        transition->overlayImage = image;
        transition->closingTargetObject = closing;
        transition->overlay = overlayObject->transform();
        transition->startAnchor = at("Start", {1, 0, 0})->transform();
        transition->showTarget = at("Shown", {5, 5, 0})->transform();
        transition->cover = cover;
        transition->altStartAnchor = at("AltStart", {-1, 0, 0});
        transition->altClosingTarget = at("AltClosing", {-7, -7, 0});
        // One frame with the fields filled in, so the transition can take its wipe material from
        // the overlay before a test calls it.
        Run(1);
    }
    void TearDown() override {
        blockbox::MakerBridge::Clear();
        Player::ResetWorld();
        PlayerPrefs::Close();
    }
    // Frames last 1/60 s: 12 frames are 0.2 s and 60 frames are 1 s.
    static void Run(int frames) { Player::Run(frames, 1.0f / 60.0f); }
    Vector3 OverlayAt() const { return transition->overlay->position(); }
    float Wipe() const { return material->GetFloat(SceneTransition::wipeProperty); }

    testsupport::TempDataDir dataDir;
    Ref<Material> material;
    Ref<Image> coverImage;
    Ref<SceneTransition> transition;
    Ref<GameObject> closing;
    int galleries = 0;
};

TEST_F(SceneTransitionTest, ShowGrowsTheOverlayFromItsAnchorWhileTheWipeOpens) {
    EXPECT_EQ(transition->wipeMaterial, material) << "taken from the overlay at start";
    transition->Show();
    // No frame has run since Show(), so these values come from the call itself: the overlay sits
    // at the start anchor, nearly without size and still inactive.
    EXPECT_EQ(OverlayAt(), Vector3(1, 0, 0));
    EXPECT_EQ(transition->overlay->localScale(), Vector3(0.01f, 0.01f, 0.0f));
    EXPECT_FALSE(transition->overlay->gameObjectPtr()->activeSelf());
    Run(12);
    EXPECT_TRUE(transition->overlay->gameObjectPtr()->activeSelf()) << "after 0.1 s";
    Run(40);
    EXPECT_FLOAT_EQ(Wipe(), 2.0f) << "the wipe opens in 0.5 s";
    // Now 62 frames, about 1.03 s, after Show(): flight and growth have both ended.
    Run(10);
    EXPECT_EQ(OverlayAt(), Vector3(5, 5, 0));
    EXPECT_EQ(transition->overlay->localScale(), Vector3(1, 1, 1));
    EXPECT_EQ(galleries, 0);
}

TEST_F(SceneTransitionTest, TheOutroShrinksToTheClosingPlaceFadesTheCoverAndOpensTheGallery) {
    transition->StartOutro();
    Run(12);
    EXPECT_TRUE(coverImage->gameObjectPtr()->activeSelf());
    // The closing place was inactive before the outro; its transform has become the target and it
    // is inactive again.
    EXPECT_EQ(transition->closingTarget, closing->transform());
    EXPECT_FALSE(closing->activeSelf()) << "woken for a frame only";
    Run(40);
    EXPECT_EQ(OverlayAt(), Vector3(7, 7, 0));
    EXPECT_FALSE(transition->overlay->gameObjectPtr()->activeSelf());
    // After 87 frames, 1.45 s, the cover is white but the gallery still waits for the wipe; by
    // frame 127, about 2.1 s, both are done.
    Run(35);
    EXPECT_EQ(coverImage->color, Color(1, 1, 1, 1)) << "faded in after the flight";
    EXPECT_EQ(galleries, 0);
    Run(40);
    EXPECT_FLOAT_EQ(Wipe(), 0.0f) << "the wipe ran back";
    EXPECT_EQ(galleries, 1);
}

TEST_F(SceneTransitionTest, TheOtherCategoryUsesTheOtherAnchorsAndLeavesTheCover) {
    // Written before Show(), since the setting decides the start anchor as well as the closing
    // target.
    blockbox::PrefsStore::SetBool(blockbox::FoundationMediaNames::modelCategoryKey, true);
    transition->Show();
    EXPECT_EQ(OverlayAt(), Vector3(-1, 0, 0));
    Run(70);
    transition->StartOutro();
    Run(12);
    // At this same frame the default category's outro has already activated the cover, so the old
    // colour and the inactive object show that this path skips it.
    EXPECT_EQ(coverImage->color, Color(0.2f, 0.3f, 0.4f, 1.0f)) << "the cover is not reset";
    EXPECT_FALSE(coverImage->gameObjectPtr()->activeSelf());
    Run(48);
    EXPECT_EQ(OverlayAt(), Vector3(-7, -7, 0));
    Run(80);
    EXPECT_EQ(galleries, 1);
}

}  // namespace
