// The game's atlas helpers: sheet aliases, the sheet-and-frame setter, the shared atlas
// material and the authored frame sprites.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "game/foundation/AtlasFrameSprite.h"
#include "game/foundation/AtlasMeshSprite.h"
#include "game/foundation/AtlasSpriteSetter.h"
#include "game/foundation/SharedAtlasMaterial.h"
#include "game/foundation/SpriteAliasMap.h"
#include "tests/game/foundation/SheetFixture.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using blockbox::AtlasFrameSprite;
using blockbox::AtlasMeshSprite;
using blockbox::AtlasSpriteSetter;
using blockbox::SharedAtlasMaterial;
using blockbox::SpriteAliasMap;

namespace {

// plain.png has uv (0.25, 0.5, 0.25, 0.25); hand1.png is the whole left half.
constexpr const char* kData = R"({"frames": {
  "plain.png": {"frame": {"x": 64, "y": 32, "w": 64, "h": 32}, "sourceSize": {"w": 64, "h": 32}},
  "hand1.png": {"frame": {"x": 0, "y": 0, "w": 128, "h": 128}, "sourceSize": {"w": 128, "h": 128}}},
  "meta": {"size": {"w": 256, "h": 128}, "scale": 1}})";
// The sheet's material is registered under this name with "_material" appended, which is how
// switching the sheet also finds the material.
constexpr const char* kSheetName = "TestSheets/Atlas";

// Compares the quad's four texture corners with the rectangle from low to high. A failed size
// check leaves this helper before anything is indexed, but the calling test carries on.
void ExpectCorners(const Ref<GameObject>& quad, Vector2 low, Vector2 high) {
    const std::vector<Vector2> uv = quad->GetComponent<MeshFilter>()->sharedMesh()->uv();
    ASSERT_EQ(uv.size(), 4u);
    // Vertex order is bottom left, bottom right, top left, top right; a mesh with another order
    // would fail even if it covered the same rectangle.
    const Vector2 expected[] = {low, Vector2(high.x, low.y), Vector2(low.x, high.y), high};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(uv[i].x, expected[i].x, 1e-6f) << i;
        EXPECT_NEAR(uv[i].y, expected[i].y, 1e-6f) << i;
    }
}

// Gives each test a registered sheet, a fresh material and an empty alias map. The members are
// built before SetUp and destroyed after TearDown, so the sheet object outlasts everything a test
// does with it.
class AtlasSpritesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Player::ResetWorld();
        RenderSystem::Install();
        PhysicsSystem::Install();
        SpriteAliasMap::Clear();
        material = New<Material>(Shader::Find("Unlit/Transparent"));
        // One material stands under both the sheet's path and the shared path, so tests of either
        // route can compare against the same object.
        Resources::Register(std::string(kSheetName) + "_material", material);
        // The shared material lives for the run: let each test load its own.
        Resources::Register(SharedAtlasMaterial::materialPath, material);
        // The call returns either a material kept from an earlier test or the one just registered.
        // Destroying the kept one forces the next call to load again. Registration has to come
        // first, because this call may itself load, and the comparison then spares this test's own
        // material.
        if (Ref<Material> stale = SharedAtlasMaterial::Material(); stale && stale != material) {
            Object::DestroyImmediate(stale);
        }
    }
    void TearDown() override {
        // Registrations are global, so they are taken back here to keep this test's material from
        // being found by later ones.
        Resources::Unregister(std::string(kSheetName) + "_material");
        Resources::Unregister(SharedAtlasMaterial::materialPath);
        SpriteAliasMap::Clear();
        Player::ResetWorld();
    }

    sheettest::RegisteredSheet sheet{kSheetName, kData};
    Ref<Material> material;
    testsupport::LogCapture log;
};

}  // namespace

TEST_F(AtlasSpritesTest, AliasesResolveOnceAndRefuseADuplicate) {
    // An unknown alias gives an empty string instead of throwing; the setter test below relies on
    // that to empty the sheet.
    EXPECT_EQ(SpriteAliasMap::Resolve("never-added"), "");
    SpriteAliasMap::AddAlias("toys", "Sheets/Toys");
    EXPECT_THROW(SpriteAliasMap::AddAlias("toys", "Sheets/Other"), std::invalid_argument);
    // The refused duplicate leaves the first mapping in place.
    EXPECT_EQ(SpriteAliasMap::Resolve("toys"), "Sheets/Toys");
}

TEST_F(AtlasSpritesTest, SetterSwitchesSheetMaterialAndFrame) {
    SpriteAliasMap::AddAlias("fixture", kSheetName);
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Ref<AtlasMeshSprite> sprite = quad->AddComponent<AtlasMeshSprite>();
    Ref<AtlasSpriteSetter> setter = quad->AddComponent<AtlasSpriteSetter>();
    // One frame lets the new components start before the setter is used on them.
    Player::Step(0.02f);

    setter->SetSprite("fixture");
    EXPECT_EQ(sprite->sheetName, kSheetName);
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->sharedMaterial(), material);
    setter->SetFrame("plain");
    // The frame is named without its extension. Data rows count from the top and uv from the
    // bottom: x runs from 64/256 = 0.25 to 128/256 = 0.5, and y from 1 - 64/128 = 0.5 to 1 -
    // 32/128 = 0.75.
    ExpectCorners(quad, Vector2(0.25f, 0.5f), Vector2(0.5f, 0.75f));

    // An unknown alias empties the sheet and the material; the next refresh shows the
    // whole texture.
    setter->SetSprite("unknown");
    EXPECT_EQ(sprite->sheetName, "");
    EXPECT_FALSE(quad->GetComponent<MeshRenderer>()->sharedMaterial());
    setter->SetFrame("plain");
    ExpectCorners(quad, Vector2(0, 0), Vector2(1, 1));

    // Without swapping, the material stays.
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    // The material is put back first, since the earlier unknown alias had cleared it; otherwise
    // there would be nothing to see being kept.
    setter->swapMaterial = false;
    setter->SetSprite("unknown");
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->sharedMaterial(), material);
}

TEST_F(AtlasSpritesTest, SetterWithoutAMeshSpriteFailsLoudly) {
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Ref<AtlasSpriteSetter> setter = quad->AddComponent<AtlasSpriteSetter>();
    EXPECT_THROW(setter->SetFrame("plain"), NullReferenceException);
}

TEST_F(AtlasSpritesTest, SharedMaterialIsLoadedAgainOnceDestroyed) {
    Ref<Material> first = SharedAtlasMaterial::Material();
    EXPECT_EQ(first, material);
    // Destruction takes effect at once, so the cached reference counts as empty on the next call.
    // The path still names the destroyed material, which is why a replacement is registered before
    // asking again.
    Object::DestroyImmediate(first);
    Ref<Material> second = New<Material>(Shader::Find("Unlit/Texture"));
    Resources::Register(SharedAtlasMaterial::materialPath, second);
    EXPECT_EQ(SharedAtlasMaterial::Material(), second);
}

TEST_F(AtlasSpritesTest, AuthoredFrameSpriteTakesTheSharedMaterialAndShowsItsFirstFrame) {
    // The authored sprites read the toy sheet: stand the fixture in for it.
    sheettest::RegisteredSheet toys{"Sheets/Toys", kData};
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Ref<AtlasFrameSprite> sprite = quad->AddComponent<AtlasFrameSprite>();
    // No frame is stepped in this test, so the sheet, the material and the visible frame all have
    // to be in place without waiting for a start or an update.
    sprite->Author();
    EXPECT_EQ(sprite->sheetName, "Sheets/Toys");
    ASSERT_EQ(sprite->frameNames.size(), 6u);
    EXPECT_EQ(sprite->frameNames.front(), "hand1");
    EXPECT_EQ(quad->GetComponent<MeshRenderer>()->sharedMaterial(), material);
    // hand1 covers x 0 to 128 of 256 and the full height of 128, which gives the left half in uv.
    ExpectCorners(quad, Vector2(0, 0), Vector2(0.5f, 1));
}
