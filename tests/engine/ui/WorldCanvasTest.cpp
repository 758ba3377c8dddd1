// World-space canvases: hit through the camera, drawn as a mesh by the cameras.
#include <gtest/gtest.h>

#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRaycaster.h"
#include "tests/engine/ui/UITestSupport.h"

namespace {

using namespace engine;
using uitest::UITest;

// A 4 x 2 unit sign stands 15 units in front of the camera, holding a panel, a button and a
// caption. The tests project world points to the screen with ScreenOf and give them to the
// raycaster or the pointer, or run a frame and inspect the mesh built on the canvas object.
class WorldCanvasTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        auto cameraObject = GameObject::Create("Camera");
        cameraObject->tag = "MainCamera";
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        auto object = GameObject::Create("Board sign");
        canvas = object->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::WorldSpace;
        auto rect = object->GetComponent<RectTransform>();
        rect->SetSizeDelta({400, 200});
        object->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});  // 4 x 2 units
        object->transform()->SetPosition({0, 0, 5});
        auto panel = MakeRect("Panel", object->transform(), {0, 0}, {400, 200});
        panel->gameObject()->AddComponent<Image>();
        // At scale 0.01 the button spans x from 0.5 to 1.5 in world units. It is made after the
        // panel, so it lies on top where both are hit.
        auto buttonRect = MakeRect("Button", object->transform(), {100, 0}, {100, 100});
        buttonRect->gameObject()->AddComponent<Image>();
        button = buttonRect->gameObject()->AddComponent<Button>();
        auto caption = MakeRect("Caption", object->transform(), {-100, 0}, {150, 60});
        caption->gameObject()->AddComponent<Label>()->text = "Sign";
    }
    Vector2 ScreenOf(Vector3 world) {
        Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    Ref<Camera> camera;
    Ref<Canvas> canvas;
    Ref<Button> button;
};

TEST_F(WorldCanvasTest, PointerHitsThroughTheCamera) {
    Vector2 onButton = ScreenOf({1.0f, 0.0f, 5.0f});
    RaycastResult hit = UIRaycaster::RaycastTop(onButton);
    ASSERT_TRUE(hit.isValid());
    EXPECT_EQ(hit.gameObject.get(), button->gameObjectPtr());
    EXPECT_FALSE(hit.overlay);
    EXPECT_NEAR(hit.distance, 15.0f, 0.5f) << "along the ray from the near plane";
    // The sign ends at x = 2, so a ray through x = 3 passes beside it.
    EXPECT_FALSE(UIRaycaster::RaycastTop(ScreenOf({3.0f, 0.0f, 5.0f})).isValid());

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    pointer->Press(0, onButton);
    pointer->Release(0);
    Frame(2);
    EXPECT_EQ(clicks, 1);

    // Seen from behind, graphics are not hit.
    canvas->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    // The turn is about the sign's centre, so the panel still covers this point and only its
    // facing can make the ray miss.
    EXPECT_FALSE(UIRaycaster::RaycastTop(ScreenOf({0.0f, 0.0f, 5.0f})).isValid());
}

TEST_F(WorldCanvasTest, DrawsAsOneMeshWithABatchPerTexture) {
    canvas->sortingOrder = 3;
    // The mesh is looked up after a frame, once the canvas has had the chance to build it and pass
    // on its sorting order.
    Frame();
    auto renderer = canvas->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer);
    auto mesh = canvas->GetComponent<MeshFilter>()->sharedMesh();
    ASSERT_TRUE(mesh);
    // Panel and button share the white texture; the label draws from the font atlas.
    EXPECT_EQ(mesh->subMeshCount(), 2);
    EXPECT_EQ(renderer->sharedMaterials().size(), 2u);
    EXPECT_EQ(renderer->sortingOrder, 3);
    // Vertices are in the canvas's own space: the panel spans its rect.
    Bounds bounds = mesh->bounds();
    // 400 and not 4: the 0.01 scale stays in the transform and is not baked into the vertices.
    EXPECT_NEAR(bounds.size().x, 400.0f, 1e-3f);
    EXPECT_NEAR(bounds.size().y, 200.0f, 1e-3f);
}

}  // namespace
