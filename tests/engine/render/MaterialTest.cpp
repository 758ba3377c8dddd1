// Material instances of renderers and material properties.
#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace rendertest;

// Pins down where material state lives: when renderers share a material and when one gets its own,
// how values fall back to the shader's defaults, and how global ints reach drawing. The first two
// tests read values back through the API; the last registers its own shader, draws two cubes with
// it and probes their pixels. Global ints belong to no material, so setting one needs no access to
// the materials that are drawn.
class MaterialTest : public RenderTest {};
TEST_F(MaterialTest, RendererMaterialIsAnInstanceAndSharedMaterialIsTheAsset) {
    auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    auto other = GameObject::CreatePrimitive(PrimitiveType::Cube);
    auto renderer = cube->GetComponent<MeshRenderer>();
    EXPECT_EQ(renderer->sharedMaterial(), RenderSystem::defaultMaterial());
    // The first call to material() makes a copy and puts it on the renderer. From then on
    // sharedMaterial() returns that copy too, and further calls make no new one.
    Ref<Material> instance = renderer->material();
    EXPECT_NE(instance, RenderSystem::defaultMaterial());
    EXPECT_EQ(renderer->material(), instance);
    EXPECT_EQ(renderer->sharedMaterial(), instance);
    instance->SetColor(Color::red());
    EXPECT_TRUE(RenderSystem::defaultMaterial()->color() == Color::white());
    // The other cube still uses the default material, so a colour leaking out of the instance
    // would show here.
    EXPECT_TRUE(other->GetComponent<MeshRenderer>()->sharedMaterial()->color() == Color::white());
    EXPECT_NE(instance->name.find("(Instance)"), std::string::npos);
}

TEST_F(MaterialTest, MaterialPropertiesFallBackToTheShadersDefaults) {
    auto material = New<Material>(Shader::Find("UI/Wipe"));
    EXPECT_TRUE(material->HasProperty("_Cutoff"));
    EXPECT_FALSE(material->HasProperty("_Glossiness"));
    // Nothing has been set on the material yet, so this 1 comes from the shader.
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 1.0f);
    material->SetFloat("_Cutoff", 0.25f);
    material->SetInt("_Count", 3);
    material->SetVector("_Offset", Vector4(1, 2, 3, 4));
    EXPECT_TRUE(material->HasProperty("_Count"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.25f);
    EXPECT_EQ(material->GetInt("_Count"), 3);
    EXPECT_TRUE(material->GetVector("_Offset") == Vector4(1, 2, 3, 4));
    material->SetMainTextureOffset(Vector2(0.5f, 0));
    material->SetMainTextureScale(Vector2(2, 2));
    EXPECT_TRUE(material->mainTextureScale() == Vector2(2, 2));

    // The copy takes over shader, values and texture offset, but holds them separately: its cutoff
    // of 0.75 leaves the original at 0.25.
    auto copy = New<Material>(*material);
    copy->SetFloat("_Cutoff", 0.75f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.25f);
    EXPECT_TRUE(copy->mainTextureOffset() == Vector2(0.5f, 0));
    EXPECT_TRUE(copy->isTransparent());
    EXPECT_FALSE(New<Material>(Shader::Find("Lit"))->isTransparent());
    copy->SetRenderQueue(2000);
    EXPECT_EQ(copy->renderQueue(), 2000);

    Shader::SetGlobalInt("_PieceMode", 4);
    EXPECT_EQ(Shader::GetGlobalInt("_PieceMode"), 4);
    testsupport::LogCapture log;
    EXPECT_EQ(Shader::Find("No/Such/Shader"), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "No/Such/Shader"));
}

TEST_F(MaterialTest, GlobalIntsReachEveryShaderThatReadsThem) {
    const char* vertex = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
uniform mat4 bb_Model;
uniform mat4 bb_ViewProj;
void main() { gl_Position = bb_ViewProj * bb_Model * vec4(a_Position, 1.0); }
)";
    // The red channel is _Steps / 4, so 4 gives 255 and 2 gives about 128.
    const char* fragment = R"(#version 330 core
uniform int _Steps;
out vec4 o_Color;
void main() { o_Color = vec4(float(_Steps) / 4.0, 0.0, 0.0, 1.0); }
)";
    // The property list is empty and no material sets _Steps, so the value can only come from the
    // global.
    Shader::Register(
        New<Shader>("Test/Steps", Shader::Source{vertex, fragment}, std::vector<ShaderProperty>{}));
    ASSERT_TRUE(Shader::Find("Test/Steps"));
    MakeOrthoCamera(2.0f);
    // Each cube has its own material. At 30 pixels to the unit, x = -1 and 1 land on columns 50
    // and 110.
    for (float x : {-1.0f, 1.0f}) {
        auto cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        cube->transform()->SetPosition(Vector3(x, 0, 0));
        cube->GetComponent<MeshRenderer>()->SetSharedMaterial(
            New<Material>(Shader::Find("Test/Steps")));
    }
    // The second round changes only the global, so a value kept from the first frame would be
    // caught.
    for (int steps : {4, 2}) {
        Shader::SetGlobalInt("_Steps", steps);
        auto image = RenderAndCapture();
        const Color32 expected(steps == 4 ? 255 : 128, 0, 0, 255);
        EXPECT_LE(ChannelDistance(PixelAt(image, 50, 60), expected), 1) << steps;
        EXPECT_LE(ChannelDistance(PixelAt(image, 110, 60), expected), 1) << steps;
    }
}
