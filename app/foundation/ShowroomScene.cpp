// The showroom. Sections: pictures for the texture animators; the stage (camera, light,
// ground and pond); the toys; the corner spinner; the scene.
#include "app/foundation/ShowroomScene.h"
#include "app/SceneCamera.h"

#include <cmath>

#include "app/foundation/GardenSounds.h"
#include "app/foundation/ToySheet.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/foundation/MaterialPulse.h"
#include "game/foundation/MirrorCamera.h"
#include "game/foundation/PixelCanvas.h"
#include "game/foundation/SheetAnimationPlayer.h"
#include "game/foundation/SheetMaterialSprite.h"
#include "game/foundation/SheetRegistry.h"
#include "game/foundation/SheetSpriteObject.h"
#include "game/foundation/TextureScroller.h"
#include "game/foundation/UvGridAnimator.h"
#include "game/foundation/UvStripAnimator.h"

namespace blockbox {
namespace {

using namespace engine;

const Color kSky(0.60f, 0.84f, 1.0f, 1.0f);
const Color kGrass(0.45f, 0.80f, 0.38f);
// GridPicture picks from this table with cell % 6 and BeltPicture walks it from 0 to 5, so a
// shorter table would be read past its end unless both change with it.
const Color kRainbow[] = {{0.95f, 0.26f, 0.21f}, {1.0f, 0.6f, 0.0f},  {1.0f, 0.85f, 0.1f},
                          {0.3f, 0.75f, 0.3f},   {0.1f, 0.7f, 0.85f}, {0.55f, 0.35f, 0.85f}};

// ---- pictures for the texture animators ----

// 4 x 4 cells, each a coloured shape on cream: the tile flips through them.
Ref<Texture2D> GridPicture() {
    // Four cells of 64 pixels fill each side of the 256-pixel canvas.
    PixelCanvas canvas(256, 256, Color(1.0f, 0.97f, 0.88f));
    for (int cell = 0; cell < 16; ++cell) {
        const float x = static_cast<float>(cell % 4) * 64.0f;
        const float top = static_cast<float>(cell / 4) * 64.0f;
        // Cells count from the top row down while the canvas has y going up, hence the
        // subtraction. Cell 6 is column 2, row 1: x is 128, top is 64, and the centre lands at
        // (160, 160).
        const Vector2 centre(x + 32.0f, 256.0f - top - 32.0f);
        // The column fixes the shape and cell % 6 the colour, so a column changes colour from row
        // to row. Cells 0 and 12 still come out alike, both a circle in the first colour.
        const Color colour = kRainbow[cell % 6];
        // A white plate 58 pixels wide leaves 3 pixels of cream on each side of the cell, which
        // keeps neighbouring pictures apart.
        canvas.FillRoundedRect(Rect(x + 3, 256.0f - top - 61, 58, 58), 10.0f, Color(1, 1, 1));
        switch (cell % 4) {
            case 0:
                canvas.FillCircle(centre, 18.0f, colour);
                break;
            case 1:
                canvas.FillRoundedRect(Rect(centre.x - 16, centre.y - 16, 32, 32), 6.0f, colour);
                break;
            case 2:
                canvas.FillTriangle(centre + Vector2(0, 19), centre + Vector2(-18, -14),
                                    centre + Vector2(18, -14), colour);
                break;
            default:
                // Two circles side by side and a triangle pointing down merge into a heart.
                canvas.FillCircle(centre + Vector2(-8, 4), 10.0f, colour);
                canvas.FillCircle(centre + Vector2(8, 4), 10.0f, colour);
                canvas.FillTriangle(centre + Vector2(-17, 1), centre + Vector2(17, 1),
                                    centre + Vector2(0, -17), colour);
                break;
        }
    }
    return canvas.ToTexture("GridPicture");
}

// Cells of 9/64 of the width, 7 to a row; frames 11 to 21 are a ball bouncing on grass.
// The strip animator shows a cell turned half a turn, so each cell is painted turned.
Ref<Texture2D> StripPicture() {
    // A cell is 512 * 9 / 64 = 72 pixels, so seven of them take 504 and the last 8 columns stay
    // clear.
    constexpr int size = 512;
    constexpr float cell = size * 9.0f / 64.0f;
    PixelCanvas canvas(size, size, Color(0, 0, 0, 0));
    // Frame numbers count along the rows from the top left. Frame 11 falls in column 4 of row 1,
    // at left 288 and top 72, and frame 21 opens row 3.
    for (int frame = 11; frame <= 21; ++frame) {
        const float left = static_cast<float>(frame % 7) * cell;
        const float top = static_cast<float>(frame / 7) * cell;
        // Picture coordinates (px right, py up) inside the cell, 0..cell.
        auto At = [&](float px, float py) { return Vector2(left + cell - px, size - top - py); };
        // Eleven frames make ten steps, so t reaches exactly 0 at frame 11 and 1 at frame 21, and
        // the ball starts and ends on the ground.
        const float t = static_cast<float>(frame - 11) / 10.0f;
        const float height = 4.0f * t * (1.0f - t);  // one bounce, 0 -> 1 -> 0
        const float squash = height < 0.12f ? 1.0f - (0.12f - height) * 2.0f : 1.0f;
        canvas.FillRoundedRect(Rect(left, size - top - 12.0f, cell, 12.0f), 4.0f, kGrass);
        const Vector2 ball = At(cell * 0.5f, 12.0f + 13.0f * squash + height * 34.0f);
        canvas.FillEllipse(ball, Vector2(13.0f * squash, 13.0f / squash), 0.0f, kRainbow[0]);
        canvas.FillCircle(ball + Vector2(4.0f, 4.0f), 4.0f, Color(1, 1, 1, 0.8f));
    }
    return canvas.ToTexture("StripPicture");
}

// Slanted rainbow stripes that tile across the belt.
Ref<Texture2D> BeltPicture() {
    PixelCanvas canvas(192, 32, Color(1, 1, 1));
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i) * 32.0f;
        // Two triangles form one slanted stripe, 20 pixels wide with 12 of white beside it. Each
        // stripe stays inside its own 32 columns, so the picture's right edge meets its left edge
        // without a seam.
        canvas.FillTriangle(Vector2(x, 0), Vector2(x + 20, 0), Vector2(x + 32, 32), kRainbow[i]);
        canvas.FillTriangle(Vector2(x, 0), Vector2(x + 32, 32), Vector2(x + 12, 32), kRainbow[i]);
    }
    Ref<Texture2D> texture = canvas.ToTexture("BeltPicture");
    // The belt's material asks for six copies side by side, which reach past the 0 to 1 range and
    // need the texture to wrap.
    texture->wrapMode = TextureWrapMode::Repeat;
    return texture;
}

// Makes a new material on each call, so an animator that changes one toy's material leaves the
// other toys alone. The shader name decides the lighting, and the button parts pass "Lit". Without
// a texture the shader's own default stays in place.
Ref<Material> Unlit(const char* shader, const Color& colour, const Ref<Texture2D>& texture = {}) {
    Ref<Material> material = New<Material>(Shader::Find(shader));
    material->SetColor(colour);
    if (texture) {
        material->SetMainTexture(texture);
    }
    return material;
}

// The position is the centre of the box and the scale its full size. The material is shared, not
// copied, which lets the four grass blocks use one. Layer 0 keeps a block out of the pond's
// reflection.
Ref<GameObject> Block(const char* name, Vector3 at, Vector3 scale, const Ref<Material>& material,
                      int layer = 0) {
    Ref<GameObject> block = GameObject::CreatePrimitive(PrimitiveType::Cube);
    block->name = name;
    block->layer = layer;
    block->transform()->SetPosition(at);
    block->transform()->SetLocalScale(scale);
    block->GetComponent<MeshRenderer>()->SetSharedMaterial(material);
    return block;
}

// ---- the stage ----

void AddStage() {
    Ref<Camera> camera =
        SceneCamera::Add(kSky, 42.0f, Vector3(0.0f, 3.6f, -7.2f), Vector3(0.0f, 0.55f, 0.4f));

    Ref<GameObject> sun = GameObject::Create("Sun");
    sun->AddComponent<Light>()->intensity = 0.8f;
    sun->transform()->SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));

    // Grass all round a pond hole from x -2.6 to 2.6 and z -1.4 to 1.4.
    Ref<Material> grass = New<Material>(Shader::Find("Lit"));
    grass->SetColor(kGrass);
    // Centre z 4.2 less half of 5.6 gives the hole's edge at 1.4, and centre y -0.5 plus half of 1
    // puts the grass top at 0. The toys' heights count from that 0.
    Block("Grass", Vector3(0, -0.5f, 4.2f), Vector3(14, 1, 5.6f), grass);
    Block("Grass", Vector3(0, -0.5f, -4.2f), Vector3(14, 1, 5.6f), grass);
    Block("Grass", Vector3(-4.8f, -0.5f, 0), Vector3(4.4f, 1, 2.8f), grass);
    Block("Grass", Vector3(4.8f, -0.5f, 0), Vector3(4.4f, 1, 2.8f), grass);

    // The pond: a clear blue film over what the mirror camera sees.
    Ref<GameObject> pond = GameObject::CreatePrimitive(PrimitiveType::Quad);
    pond->name = "Pond";
    // The film lies just under the grass top and has exactly the hole's size, 5.2 by 2.8. After
    // the quarter turn about x, the quad's local y runs along world z.
    pond->transform()->SetPosition(Vector3(0, -0.01f, 0));
    pond->transform()->SetEulerAngles(Vector3(90, 0, 0));
    pond->transform()->SetLocalScale(Vector3(5.2f, 2.8f, 1));
    pond->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Unlit("Unlit/Transparent", Color(0.45f, 0.72f, 1.0f, 0.35f)));

    Ref<MirrorCamera> mirror =
        GameObject::Create(ShowroomScene::mirrorName)->AddComponent<MirrorCamera>();
    mirror->axis = 3;
    // Bit 8 alone is set, so the mirror draws just the objects on reflectedLayer. Grass, pond and
    // belt stay on layer 0 and are left out; a new toy must be given the layer to be mirrored.
    mirror->mirrorCullingMask = 1 << ShowroomScene::reflectedLayer;
}

// ---- the toys ----

void AddHand() {
    const int layer = ShowroomScene::reflectedLayer;
    // Heights stack up: the base ends at 0.30, the button runs from there to 0.46, and the hand is
    // placed at 0.46. Its z of -0.22 is just in front of the button's face at -0.15.
    Block("BigButtonBase", Vector3(0, 0.15f, 0.3f), Vector3(1.3f, 0.3f, 1.3f),
          Unlit("Lit", Color(0.2f, 0.45f, 0.95f)), layer);
    Block("BigButton", Vector3(0, 0.38f, 0.3f), Vector3(0.9f, 0.16f, 0.9f),
          Unlit("Lit", Color(0.95f, 0.26f, 0.21f)), layer);

    // The hand stands on the button: the pivot is the bottom of its canvas, a little left
    // of the middle where the fingertip is.
    Ref<GameObject> hand = GameObject::Create(ShowroomScene::handName);
    hand->layer = layer;
    hand->transform()->SetPosition(Vector3(0.0f, 0.46f, -0.22f));
    hand->transform()->SetLocalScale(Vector3(0.013f, 0.013f, 0.013f));
    Ref<SheetSpriteObject> sprite = hand->AddComponent<SheetSpriteObject>();
    // ToySheet paints the fingertip at x 40 on a canvas 96 wide. If the drawing moves, this
    // fraction has to move with it.
    sprite->pivotX = 40.0f / 96.0f;
    sprite->pivotY = 1.0f;
    sprite->fps = 8;
    sprite->renameObject = false;
    Ref<GameObject> quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->name = "HandPicture";
    quad->layer = layer;
    quad->transform()->SetParent(hand->transform(), false);
    // The hand object carries the place and scale, while this child quad carries the picture. The
    // quad needs the layer as well, since the mirror's mask goes by object.
    sprite->child = quad->AddComponent<SheetMaterialSprite>();
    // Frame names count from 1, hand1 to hand6, to match the sheet's data.
    for (int n = 1; n <= ToySheet::handFrames; ++n) {
        sprite->child->AddFrame({ToySheet::handPrefix + std::to_string(n), ToySheet::sheetName});
    }
}

void AddTexturedToys() {
    const int layer = ShowroomScene::reflectedLayer;
    Ref<GameObject> tile =
        Block("PictureTile", Vector3(-1.75f, 0.35f, 0.1f), Vector3(0.8f, 0.7f, 0.8f),
              Unlit("Unlit/Texture", Color::white(), GridPicture()), layer);
    // The cube's own mesh is replaced by the one the animator class supplies, so that mesh and
    // animator agree on how the picture is laid out.
    tile->GetComponent<MeshFilter>()->SetSharedMesh(UvGridAnimator::TileMesh());
    tile->AddComponent<UvGridAnimator>()->fps = 2.0f;

    Ref<GameObject> star = Block("GlowStar", Vector3(1.75f, 0.45f, 0.1f), Vector3(0.7f, 0.7f, 0.7f),
                                 Unlit("Unlit/Glow", Color(1.0f, 0.75f, 0.1f)), layer);
    star->transform()->SetEulerAngles(Vector3(0, 45, 0));
    star->AddComponent<MaterialPulse>();

    Ref<GameObject> strip = GameObject::CreatePrimitive(PrimitiveType::Quad);
    strip->name = "BouncingBall";
    strip->layer = layer;
    strip->transform()->SetPosition(Vector3(0.0f, 2.55f, 1.3f));
    strip->transform()->SetLocalScale(Vector3(1.2f, 1.2f, 1));
    // This quad belongs with UvStripAnimator and StripPicture: the picture is painted upside down
    // because the animator shows it turned half a turn.
    strip->GetComponent<MeshFilter>()->SetSharedMesh(UvStripAnimator::StripQuad());
    strip->GetComponent<MeshRenderer>()->SetSharedMaterial(
        Unlit("Unlit/Transparent", Color::white(), StripPicture()));
    strip->AddComponent<UvStripAnimator>()->fps = 8.0f;

    Ref<Material> beltMaterial = Unlit("Unlit/Texture", Color::white(), BeltPicture());
    // Six copies of six stripes put 36 stripes along the belt's 5.6 units.
    beltMaterial->SetMainTextureScale(Vector2(6.0f, 1.0f));
    Ref<GameObject> belt =
        Block("RainbowBelt", Vector3(0, 0.12f, -1.75f), Vector3(5.6f, 0.24f, 0.5f), beltMaterial);
    belt->AddComponent<TextureScroller>()->speed = Vector2(-0.01f, 0.0f);
}

// ---- the corner spinner ----

// Draws a sheet animation player in the GUI pass, kept in the top-right corner.
class CornerSpinner : public Behaviour {
public:
    // Empty until AddSpinner assigns it after adding the component, which is why OnGUI checks it
    // first.
    Ref<SheetAnimationPlayer> player;

    void OnGUI() override {
        if (!player) {
            return;
        }
        // Worked out again in each GUI pass, so the spinner follows a resized window. With a
        // screen 1280 wide and a player 80 wide, x is 1280 - 80 - 24 = 1176.
        player->position =
            Vector2(static_cast<float>(Screen::width()) - player->Width() - 24.0f, 24.0f);
        player->Draw();
    }
};

void AddSpinner() {
    SheetPtr sheet = SheetRegistry::GetSheet(ToySheet::sheetName);
    // Without the sheet the scene simply goes without its spinner.
    if (!sheet) {
        return;
    }
    Ref<SheetAnimationPlayer> player = SheetAnimationPlayer::Create();
    player->gameObject()->name = ShowroomScene::spinnerName;
    for (int n = 1; n <= ToySheet::spinnerFrames; ++n) {
        player->AddFrame(sheet->FrameByName(ToySheet::spinnerPrefix + std::to_string(n)));
    }
    // Eight frames at 12 a second bring the ring round once in two thirds of a second.
    player->fps = 12;
    player->loop = true;
    player->scale = 1.25f;
    player->Play();
    player->gameObject()->AddComponent<CornerSpinner>()->player = player;
}

}  // namespace

// ---- the scene ----

void ShowroomScene::Build() {
    // The sheet has to be registered before AddSpinner asks the registry for it. The result is not
    // checked, so the rest of the scene is built even when painting the sheet fails.
    ToySheet::Register();
    AddStage();
    AddHand();
    AddTexturedToys();
    AddSpinner();
    GardenSounds::Add();
}

}  // namespace blockbox
