/*
 * Drives sheet sprites and their timing engine step by step and checks what reaches the scene: the
 * order of frames, the placing of the quad, materials, colliders and mesh coordinates. The fixture
 * registers a small sheet, and a material under the sheet's name plus a suffix; MakeSpriteObject
 * builds a root with a quad child that draws from both. Automatic playing is switched off there,
 * so the tests ask for frames themselves through ShowFrame or Refresh. The animator tests let
 * Player::Step move the clock instead and read the recorded indices.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/NamedSheetSpriteObject.h"
#include "game/foundation/SheetMaterialSpriteChild.h"
#include "game/foundation/SheetRendererSprite.h"
#include "game/foundation/SheetShaderList.h"
#include "game/foundation/SheetSpriteObject.h"
#include "tests/game/foundation/SheetFixture.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace blockbox;

namespace {

constexpr const char* kSheetName = "TestSheets/Objects";
// "leaf" is a 50 x 40 cut-out that sits at (10, 20) in a 100 x 80 canvas, so offset, size and
// canvas are told apart by their numbers. The other three are 8 pixels wide at x 0, 8 and 16, so
// the texture coordinate alone shows which one is drawn.
constexpr const char* kObjectSheet = R"({"frames": {
  "leaf.png": {"frame": {"x": 0, "y": 0, "w": 50, "h": 40}, "trimmed": true,
               "spriteSourceSize": {"x": 10, "y": 20, "w": 50, "h": 40}, "sourceSize": {"w": 100, "h": 80}},
  "a.png": {"frame": {"x": 0, "y": 64, "w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}},
  "b.png": {"frame": {"x": 8, "y": 64, "w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}},
  "c.png": {"frame": {"x": 16, "y": 64, "w": 8, "h": 8}, "spriteSourceSize": {"x": 0, "y": 0, "w": 8, "h": 8}, "sourceSize": {"w": 8, "h": 8}}},
  "meta": {"size": {"w": 256, "h": 128}, "scale": 1}})";

// Records what the timing engine asks for.
class CountingAnimator : public SpriteQuadAnimator {
public:
    std::vector<int> shown;
    // LastIndex is one less: the default 5 plays indices 0 to 4. A test may change it before the
    // first step.
    int frameTotal = 5;
    void ShowFrame(int index) override { shown.push_back(index); }
    void Refresh() override {}
    void UpdateShape() override {}
    void ClearFrames() override {}
    int LastIndex() const override { return frameTotal - 1; }
};

// The sheet member is built before SetUp runs and destroyed after TearDown, so its data is there
// for the whole test. The material is registered and removed by hand around it.
class SheetSpriteObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        RenderSystem::Install();
        PhysicsSystem::Install();
        // Must come before the material is made, because the material needs the shader that
        // Shader::Find looks up.
        BuiltinShaders();
        Ref<Material> material = New<Material>(Shader::Find("Unlit/Transparent"));
        Resources::Register(std::string(kSheetName) + FoundationMediaNames::sheetMaterialSuffix,
                            material);
        sheetMaterial = material;
    }
    void TearDown() override {
        Resources::Unregister(std::string(kSheetName) + FoundationMediaNames::sheetMaterialSuffix);
        Player::ResetWorld();
    }
    static void BuiltinShaders() {
        if (!Shader::Find("Unlit/Transparent")) {
            // Within this class the plain name means the method itself, so the engine's type needs
            // its namespace.
            engine::BuiltinShaders::RegisterAll();
        }
    }
    template <class Object = SheetSpriteObject, class Child = SheetMaterialSprite>
    Ref<Object> MakeSpriteObject() {
        Ref<GameObject> root = GameObject::Create("Sprite");
        Ref<Object> sprite = root->AddComponent<Object>();
        // Set before the first Player::Step, so that no frame is played unasked and a test sees
        // just the result of its own calls.
        sprite->playOnStart = false;
        Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
        quad->transform()->SetParent(root->transform(), false);
        sprite->child = quad->AddComponent<Child>();
        sprite->child->AddFrame({"leaf", kSheetName});
        return sprite;
    }
    static void Run(float seconds) {
        // The added 0.5 rounds to the nearest whole step, as the division may land just under it:
        // 0.6 s gives 24 steps, 0.45 s gives 18.
        for (int i = 0; i < static_cast<int>(seconds / 0.025f + 0.5f); ++i) {
            Player::Step(0.025f);
        }
    }

    Ref<Material> sheetMaterial;
    sheettest::RegisteredSheet sheet{kSheetName, kObjectSheet};
};

}  // namespace

TEST_F(SheetSpriteObjectTest, AnAnimatorWithoutLoopingShowsEachFrameOnceAndStops) {
    Ref<CountingAnimator> animator =
        GameObject::Create("Counter")->AddComponent<CountingAnimator>();
    animator->loop = false;
    animator->fps = 10;
    Player::Step(0.025f);
    // A Play that restarted the sequence would put a second 0 into the record.
    animator->Play();  // playing already
    // Ten frames a second means four steps a frame, so five frames need 20 of these 24 steps and
    // the rest shows that nothing follows the last one.
    Run(0.6f);
    EXPECT_EQ(animator->shown, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(animator->IsPlaying());
    animator->Play();
    // The animator still stands at its end, so Play does not begin again at 0.
    Run(0.3f);
    EXPECT_EQ(animator->shown, (std::vector<int>{0, 1, 2, 3, 4, 4})) << "shows 4 and stops at once";
    EXPECT_FALSE(animator->IsPlaying());
    animator->Stop();  // stopped already
}

TEST_F(SheetSpriteObjectTest, ALoopingAnimatorWrapsAndResumesAfterReactivation) {
    Ref<CountingAnimator> animator =
        GameObject::Create("Counter")->AddComponent<CountingAnimator>();
    animator->frameTotal = 3;
    animator->fps = 10;
    Player::Step(0.025f);
    // With the step before, 0.475 s have passed. Frames fall due every 0.1 s, which makes five,
    // and the fourth wraps to index 0.
    Run(0.45f);
    EXPECT_EQ(animator->shown, (std::vector<int>{0, 1, 2, 0, 1}));
    animator->gameObject()->SetActive(false);
    Run(0.3f);
    animator->gameObject()->SetActive(true);
    Run(0.1f);
    // Only the growth of the record is checked, not the index at which playing resumes.
    EXPECT_GT(animator->shown.size(), 5u) << "plays again after reactivation";
    animator->GotoAndStop(2);
    EXPECT_EQ(animator->shown.back(), 2);
    EXPECT_FALSE(animator->IsPlaying());
}

TEST_F(SheetSpriteObjectTest, ATrimmedFrameIsPlacedInItsCanvas) {
    Ref<SheetSpriteObject> sprite = MakeSpriteObject();
    Ref<Transform> child = sprite->child->transform();
    sprite->ShowFrame(0);
    EXPECT_EQ(child->localScale(), Vector3(50, 40, 50));
    // The canvas offset (10, 20) plus half of 50 x 40 gives 35 across and 40 down; y is negative
    // because the canvas counts downwards.
    EXPECT_EQ(child->localPosition(), Vector3(35, -40, 0)) << "the centred quad moves by half";
    // The source is the engine's shared quad: rename it for this test only.
    struct NameBack {
        Ref<Mesh> mesh;
        std::string name;
        // Runs when the test body is left, even after a failed check, so later tests find the
        // shared quad under its usual name.
        ~NameBack() { mesh->name = name; }
    } nameBack{sprite->child->MeshSprite().GetSourceMesh(),
               sprite->child->MeshSprite().GetSourceMesh()->name};
    // The name of the source mesh decides the placing: under this one the quad hangs from its
    // corner and the half size is not added.
    nameBack.mesh->name = "CornerQuad";
    sprite->ShowFrame(0);
    EXPECT_EQ(child->localPosition(), Vector3(10, -20, 0));
    sprite->pivotX = 0.5f;
    sprite->pivotY = 0.5f;
    sprite->ShowFrame(0);
    // The pivot is a share of the whole canvas, not of the cut-out: 10 - 0.5 * 100 = -40 and -20 +
    // 0.5 * 80 = 20.
    EXPECT_EQ(child->localPosition(), Vector3(-40, 20, 0));
    EXPECT_EQ(sprite->child->currentName, "leaf");
    EXPECT_FLOAT_EQ(sprite->FrameWidth(), 100.0f);
    EXPECT_FLOAT_EQ(sprite->FrameHeight(), 80.0f);
    EXPECT_EQ(sprite->child->GetComponent<MeshRenderer>()->sharedMaterial(), sheetMaterial);
}

TEST_F(SheetSpriteObjectTest, OpacityReachesTheMaterialAtTheNextFrame) {
    Ref<SheetSpriteObject> sprite = MakeSpriteObject();
    Player::Step(0.025f);
    sprite->SetAlpha(0.5f);
    // SetAlpha leaves the material as it is; the next ShowFrame carries the value over.
    EXPECT_FLOAT_EQ(sheetMaterial->color().a, 1.0f);
    sprite->ShowFrame(0);
    EXPECT_FLOAT_EQ(sheetMaterial->color().a, 0.5f);
    sprite->SetAlpha(1.0f);
    sprite->ShowFrame(0);
    EXPECT_FLOAT_EQ(sheetMaterial->color().a, 0.5f) << "full opacity leaves the colour alone";
}

TEST_F(SheetSpriteObjectTest, TheMaterialCacheKeepsOneCopyWithTheChosenShader) {
    Ref<SheetSpriteObject> sprite = MakeSpriteObject();
    sprite->useMaterialCache = true;
    sprite->shaderIndex = 1;
    sprite->ShowFrame(0);
    Ref<Material> used = sprite->child->GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(used);
    EXPECT_NE(used, sheetMaterial);
    EXPECT_EQ(used->shader(), Shader::Find(SheetShaderList::shaderNames[1]));
    // Another index changes the shader on the copy already in use, so the renderer keeps the same
    // material object.
    sprite->shaderIndex = 3;
    sprite->ShowFrame(0);
    EXPECT_EQ(sprite->child->GetComponent<MeshRenderer>()->sharedMaterial(), used);
    EXPECT_EQ(used->shader(), Shader::Find(SheetShaderList::shaderNames[3]));
    sprite->shaderIndex = 5;
    EXPECT_THROW(sprite->ShowFrame(0), std::out_of_range);
}

TEST_F(SheetSpriteObjectTest, TheChildListKeepsNewestFirst) {
    Ref<SheetSpriteObject> sprite = MakeSpriteObject<SheetSpriteObject, SheetMaterialSpriteChild>();
    // Drops the "leaf" entry from MakeSpriteObject, which would otherwise count in LastIndex.
    sprite->ClearFrames();
    for (const char* name : {"a", "b", "c"}) {
        sprite->child->AddFrame({name, kSheetName});
    }
    ASSERT_EQ(sprite->LastIndex(), 2);
    EXPECT_EQ(sprite->child->entries[0].frameName, "c");
    EXPECT_EQ(sprite->child->entries[1].frameName, "b");
    EXPECT_EQ(sprite->child->entries[2].frameName, "a");
    sprite->Refresh();
    EXPECT_EQ(sprite->gameObject()->name, "c") << "renamed after the frame at index 0";
}

TEST_F(SheetSpriteObjectTest, TheColliderFollowsTheOption) {
    Ref<NamedSheetSpriteObject> sprite = MakeSpriteObject<NamedSheetSpriteObject>();
    sprite->addCollider = true;
    sprite->Refresh();
    Ref<BoxCollider> box = sprite->GetComponent<BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->size(), Vector3(50, 40, 1));
    // The same centre as the trimmed quad has, so the box covers the visible part and not the
    // canvas.
    EXPECT_EQ(box->center(), Vector3(35, -40, 0));
    sprite->addCollider = false;
    // The option takes effect at Refresh, which also removes a box added earlier.
    sprite->Refresh();
    EXPECT_FALSE(sprite->GetComponent<BoxCollider>());
}

TEST_F(SheetSpriteObjectTest, ARendererSpriteShowsItsEntriesOnItsOwnMesh) {
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Ref<SheetRendererSprite> sprite = quad->AddComponent<SheetRendererSprite>();
    sprite->playOnStart = false;
    sprite->AddFrame({"b", kSheetName});
    sprite->ShowFrame(0);
    const std::vector<Vector2> uv = quad->GetComponent<MeshFilter>()->sharedMesh()->uv();
    // Frame "b" begins at x 8 of a sheet 256 wide.
    EXPECT_NEAR(uv[0].x, 8 / 256.0f, 1e-6f);
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->sharedMaterial(), sheetMaterial);
    sprite->ClearFrames();
    // With no entry left, showing index 0 takes the material off the renderer and does not fail.
    sprite->ShowFrame(0);
    EXPECT_FALSE(quad->GetComponent<MeshRenderer>()->sharedMaterial());
}
