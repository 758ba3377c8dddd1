/*
 * Builds the menu's level buttons, each as a pair: a picture placed in screen fractions, and a box
 * collider in the world that takes the press. AddTo takes the shared height from the row object,
 * draws or loads a picture for each button and hands it to AddButton, whose template argument is
 * the behaviour that answers the touch. The boxes are projected through the main camera as it
 * stands during the call, so that camera has to be in place before AddTo runs.
 */
#include "app/levels/MenuLevelButtons.h"

#include <string>

#include "app/levels/BrowserArt.h"
#include "app/levels/LevelBrowserScene.h"
#include "app/levels/LevelListScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/PixelCanvas.h"
#include "game/levels/BrowserNames.h"
#include "game/levels/NewLevelButton.h"
#include "game/levels/OpenSlot3Button.h"
#include "game/levels/OpenSlot4Button.h"

namespace blockbox {

using namespace engine;

namespace {

// Opens the level browser scene from the menu.
class BrowserOpenButton : public Behaviour {
public:
    void OnMouseDown() override { SceneManager::LoadScene(LevelBrowserScene::sceneName); }
};

// Opens the scrolling list of levels from the menu.
class ListOpenButton : public Behaviour {
public:
    void OnMouseDown() override { SceneManager::LoadScene(LevelListScene::sceneName); }
};

// The faint circle spans 0 to 148 in y and the coloured disc 10 to 154, so the shadow peeks out on
// one side and both fit in the 160 pixel canvas.
Ref<Texture2D> ListIcon() {
    PixelCanvas canvas(160, 160);
    canvas.FillCircle(Vector2(80, 74), 74, Color(0, 0, 0, 0.2f));
    canvas.FillCircle(Vector2(80, 82), 72, Color(0.98f, 0.62f, 0.2f, 1));
    // The cards start at x 26, 64 and 102, with 6 pixel gaps, and the last one ends at 134.
    for (int c = 0; c < 3; ++c) {
        canvas.FillRoundedRect(Rect(26.0f + c * 38, 62, 32, 40), 7, Color::white());
    }
    canvas.FillTriangle(Vector2(128, 50), Vector2(140, 82), Vector2(128, 114),
                        Color(1, 1, 1, 0.9f));
    return canvas.ToTexture("LevelListIcon");
}

Ref<Texture2D> NewCreationIcon() {
    PixelCanvas canvas(160, 160);
    canvas.FillCircle(Vector2(80, 74), 74, Color(0, 0, 0, 0.2f));
    canvas.FillCircle(Vector2(80, 82), 72, Color(0.35f, 0.8f, 0.4f, 1));
    // Both bars are centred on (80, 82), the middle of the disc, so they cross into an even plus
    // sign.
    canvas.FillRoundedRect(Rect(70, 44, 20, 76), 10, Color::white());
    canvas.FillRoundedRect(Rect(42, 72, 76, 20), 10, Color::white());
    return canvas.ToTexture("NewCreationIcon");
}

Ref<Texture2D> CreationsIcon() {
    PixelCanvas canvas(160, 160);
    canvas.FillCircle(Vector2(80, 74), 74, Color(0, 0, 0, 0.2f));
    canvas.FillCircle(Vector2(80, 82), 72, Color(0.25f, 0.62f, 0.95f, 1));
    // Two rows of three tiles with 6 pixel gaps both ways: x runs from 34 to 124 and y from 56 to
    // 118.
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            canvas.FillRoundedRect(Rect(34.0f + c * 32, 56.0f + r * 34, 26, 28), 6, Color::white());
        }
    }
    return canvas.ToTexture("CreationsIcon");
}

// A picture at (x, y) in screen fractions, `width` of the screen wide and square, and a
// touch box of the same size behind it at `depth` in front of the camera.
template <class Button>
void AddButton(const std::string& name, const Ref<Texture2D>& texture, float x, float y,
               float width) {
    // Turns a share of the width into a share of the height. On a 1600 by 900 screen a width of
    // 0.085 is 136 pixels, and 0.085 * 1.78 of the height is 136 pixels as well.
    const float aspect =
        static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, Screen::height()));
    Ref<GameObject> picture = GameObject::Create(name + "Picture");
    picture->transformPtr()->SetPosition({x, y, 6.0f});
    picture->transformPtr()->SetLocalScale({width, width * aspect, 1.0f});
    picture->AddComponent<GUITexture>()->texture = texture;

    Ref<Camera> camera = Camera::main();
    // The picture exists by now, so without a main camera the button is drawn but has no touch
    // box.
    if (!camera) {
        return;
    }
    const float depth = 5.0f;
    // Two opposite corners of the picture, projected at the same depth, give the box its centre
    // and its size. The box keeps to the world axes, so it matches the picture for a camera that
    // looks straight along z.
    Vector3 low =
        camera->ViewportToWorldPoint(Vector3(x - width / 2, y - width * aspect / 2, depth));
    Vector3 high =
        camera->ViewportToWorldPoint(Vector3(x + width / 2, y + width * aspect / 2, depth));
    Ref<GameObject> touch = GameObject::Create(name);
    touch->transformPtr()->SetPosition((low + high) * 0.5f);
    touch->AddComponent<BoxCollider>()->SetSize(
        Vector3(std::fabs(high.x - low.x), std::fabs(high.y - low.y), 0.2f));
    touch->AddComponent<Button>();
}

}  // namespace

void MenuLevelButtons::AddTo(const Ref<GameObject>& row) {
    if (!row) {
        return;
    }
    BrowserArt::Register();
    // Only the row's height is used, read as a screen fraction; the places across the screen are
    // fixed below.
    const float y = row->transformPtr()->position().y;
    const float width = 0.085f;
    // A slot without a preview sprite yields a null texture, and its button is still built.
    auto preview = [](int slot) {
        Ref<Sprite> sprite =
            Resources::Load<Sprite>(BrowserNames::previewPrefix + std::to_string(slot));
        return sprite ? sprite->texture() : nullptr;
    };
    AddButton<NewLevelButton>(newButtonName, NewCreationIcon(), 0.2f, y, width);
    AddButton<OpenSlot3Button>("StarterThreeButton", preview(3), 0.4f, y, width);
    AddButton<OpenSlot4Button>("StarterFourButton", preview(4), 0.6f, y, width);
    AddButton<BrowserOpenButton>(browserButtonName, CreationsIcon(), 0.8f, y, width);
    // Above the shelf's row, in the top corner across from the workshop.
    AddButton<ListOpenButton>(listButtonName, ListIcon(), 0.93f, 0.9f, width);
}

}  // namespace blockbox
