// The sprite-sheet board. The GUI drawings sit at fixed pixels in the top-left corner, so
// the wall's pictures stand to the right of them. Sections: the sheets; the wall and its frames;
// the pictures; the scene.
#include "app/foundation/SheetDemoScene.h"

#include <string>

#include "app/SceneCamera.h"
#include "app/foundation/AtlasDemoSetup.h"
#include "app/foundation/AtlasDrawDemo.h"
#include "app/foundation/AtlasPackDemo.h"
#include "app/foundation/ToySheet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/foundation/AtlasDemoMarker.h"
#include "game/foundation/AtlasFrameMesh.h"
#include "game/foundation/AtlasFrameSprite.h"
#include "game/foundation/AtlasFrameSpriteB.h"
#include "game/foundation/AtlasMaterialSpriteChild.h"
#include "game/foundation/AtlasMeshSprite.h"
#include "game/foundation/AtlasRoot.h"
#include "game/foundation/AtlasSpriteObject.h"
#include "game/foundation/AtlasSpriteSetter.h"
#include "game/foundation/FoundationMediaNames.h"
#include "game/foundation/SharedAtlasMaterial.h"
#include "game/foundation/SpriteAliasMap.h"
#include "game/foundation/SpriteQuadMarker.h"

namespace blockbox {
namespace {

using namespace engine;

const Color kWall(0.99f, 0.93f, 0.78f, 1.0f);
const Color kFrameColours[] = {Color(0.95f, 0.36f, 0.30f), Color(0.25f, 0.60f, 0.95f),
                               Color(0.35f, 0.78f, 0.40f), Color(1.00f, 0.75f, 0.20f),
                               Color(0.65f, 0.45f, 0.90f)};

// ---- the sheets ----

// The demo draws one frame cut from a second sheet: the toy atlas and its data again,
// under another name.
void RegisterTwinSheet() {
    if (Resources::Load<Texture2D>(AtlasDrawDemo::secondSheetName)) {
        return;
    }
    Ref<Texture2D> atlas = Resources::Load<Texture2D>(ToySheet::sheetName);
    Ref<TextAsset> data = Resources::Load<TextAsset>(std::string(ToySheet::sheetName) +
                                                     FoundationMediaNames::sheetDataSuffix);
    if (!atlas || !data) {
        return;
    }
    const std::string dataName =
        std::string(AtlasDrawDemo::secondSheetName) + FoundationMediaNames::sheetDataSuffix;
    Resources::Register(AtlasDrawDemo::secondSheetName, atlas);
    Resources::Register(dataName, New<TextAsset>(dataName, data->text()));
}

void RegisterAlias() {
    if (SpriteAliasMap::Resolve(SheetDemoScene::toysAlias).empty()) {
        SpriteAliasMap::AddAlias(SheetDemoScene::toysAlias, ToySheet::sheetName);
    }
}

// ---- the wall and its frames ----

Ref<GameObject> Box(const char* name, Vector3 at, Vector3 scale, const Color& colour) {
    Ref<GameObject> box = GameObject::CreatePrimitive(PrimitiveType::Cube);
    box->name = name;
    box->transform()->SetPosition(at);
    box->transform()->SetLocalScale(scale);
    Ref<Material> material = New<Material>(Shader::Find("Lit"));
    material->SetColor(colour);
    box->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return box;
}

void AddWall() {
    SceneCamera::Add(kWall, 40.0f, Vector3(0.0f, 1.1f, -7.5f), Vector3(0.0f, 1.1f, 0.0f));
    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.9f;
    sun->transform()->SetEulerAngles(Vector3(35.0f, 20.0f, 0.0f));
    Box("Wall", Vector3(0, 1.2f, 0.6f), Vector3(12, 7, 0.4f), Color(0.98f, 0.86f, 0.62f));
    Box("Shelf", Vector3(0, -0.35f, 0.0f), Vector3(9.5f, 0.25f, 1.2f), Color(0.72f, 0.48f, 0.30f));
}

// A coloured picture frame with a quad in it, facing the camera; returns the quad.
Ref<GameObject> Picture(const char* name, float x, float y, float size, int colour) {
    Box("PictureFrame", Vector3(x, y, 0.3f), Vector3(size + 0.25f, size + 0.25f, 0.12f),
        kFrameColours[colour % 5]);
    Box("PictureBack", Vector3(x, y, 0.22f), Vector3(size, size, 0.02f), Color::white());
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->name = name;
    quad->transform()->SetPosition(Vector3(x, y, 0.2f));
    quad->transform()->SetLocalScale(Vector3(size, size, 1));
    quad->GetComponent<MeshRenderer>()->SetSharedMaterial(SharedAtlasMaterial::Material());
    quad->AddComponent<SpriteQuadMarker>();
    quad->AddComponent<AtlasDemoMarker>();
    return quad;
}

// ---- the pictures ----

void AddPictures() {
    Ref<GameObject> tapping = Picture(SheetDemoScene::tappingName, 1.0f, 2.45f, 1.35f, 0);
    Ref<AtlasFrameSprite> tap = tapping->AddComponent<AtlasFrameSprite>();
    tap->fps = 8.0f;
    tap->Author();

    Ref<GameObject> bouncing = Picture(SheetDemoScene::bouncingName, 3.0f, 2.45f, 1.35f, 1);
    Ref<AtlasFrameSpriteB> bounce = bouncing->AddComponent<AtlasFrameSpriteB>();
    bounce->fps = 12.0f;
    bounce->Author();

    // The spinner frame is chosen through the sheet's alias, as a level file would name it.
    Ref<GameObject> spinner = Picture(SheetDemoScene::setterName, 1.0f, 0.7f, 1.35f, 2);
    // Prepared at once: a frame set before Start would change the quad mesh every quad shares.
    spinner->AddComponent<AtlasMeshSprite>()->PrepareMesh();
    Ref<AtlasSpriteSetter> setter = spinner->AddComponent<AtlasSpriteSetter>();
    setter->SetSprite(SheetDemoScene::toysAlias);
    setter->SetFrame("spinner3");

    // No frame has a number for a name, so the frame mesh shows the whole atlas.
    Ref<GameObject> atlas = Picture(SheetDemoScene::atlasName, 3.0f, 0.7f, 1.35f, 3);
    Ref<AtlasFrameMesh> whole = atlas->AddComponent<AtlasFrameMesh>();
    whole->frameNumber = 1;
    whole->Author();

    // A sprite object (a quad sized by its frame, under its own object) held on frame 4.
    Box("Pedestal", Vector3(-2.2f, -0.05f, -0.1f), Vector3(1.0f, 0.4f, 0.8f), kFrameColours[4]);
    Ref<GameObject> held = GameObject::Create(SheetDemoScene::heldName);
    held->AddComponent<AtlasDemoMarker>();
    held->transform()->SetPosition(Vector3(-2.2f, 0.15f, -0.3f));
    held->transform()->SetLocalScale(Vector3(0.006f, 0.006f, 0.006f));
    Ref<AtlasSpriteObject> object = held->AddComponent<AtlasSpriteObject>();
    object->pivotX = 40.0f / 96.0f;
    object->pivotY = 1.0f;
    object->renameObject = false;
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->name = "HeldPicture";
    quad->transform()->SetParent(held->transform(), false);
    object->child = quad->AddComponent<AtlasMaterialSpriteChild>();
    for (int n = 1; n <= ToySheet::handFrames; ++n) {
        object->child->AddFrame({ToySheet::handPrefix + std::to_string(n), ToySheet::sheetName});
    }
    held->AddComponent<AtlasDemoSetup>()->sprite = object;
}

}  // namespace

// ---- the scene ----

void SheetDemoScene::Build() {
    if (!ToySheet::Register()) {
        return;
    }
    RegisterTwinSheet();
    RegisterAlias();
    Ref<GameObject> root = GameObject::Create("SheetDemo");
    root->AddComponent<AtlasRoot>();
    root->AddComponent<AtlasDemoMarker>();
    AddWall();
    AddPictures();
    Ref<GameObject> gui = GameObject::Create("SheetDrawing");
    gui->AddComponent<AtlasDemoMarker>();
    gui->AddComponent<AtlasPackDemo>();
    gui->AddComponent<AtlasDrawDemo>();
}

}  // namespace blockbox
