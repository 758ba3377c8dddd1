/*
 * Builds a row of buttons and turns mouse presses on them into a selected piece type. Start makes
 * one child per entry of ButtonNumbers, and buttons_ keeps the same order, so an index means the
 * same button in both. Update redoes the layout when the screen size changes, then hands the
 * number of a pressed button to Select, which updates the skins, the editor state and the
 * persistent controller. Button numbers and piece types are separate numberings, joined by
 * TypeOfButton.
 */
#include "app/board/BoardTypeBar.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/GUITexture.h"
#include "game/foundation/EditorState.h"
#include "game/foundation/SkinnedButton.h"
#include "game/foundation/WidgetNames.h"
#include "game/levels/PersistentController.h"

namespace blockbox {
namespace {

// Button n selects kTypeOfButton[n - 1]; button 20 is the free piece's.
constexpr std::array<int, 28> kTypeOfButton = {0,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                               11, 12, 13, 14, 15, 19, 16, 20, 17, -1,
                                               18, 21, 22, 23, 24, 25, 26, 1};

std::string TagOf(int number) {
    return WidgetNames::typeButtonTagPrefix + std::to_string(number);
}

}  // namespace

const std::vector<int>& BoardTypeBar::ButtonNumbers() {
    // The order here is the order on screen from left to right, and the first entry is the one
    // selected at the start.
    static const std::vector<int> numbers = {1, 2, 4, 5, 8, 13, 15, 14, 19, 6, 24, 16, 21, 28};
    return numbers;
}

// Button 16, for example, reads entry 15 and gives type 19, while button 28 gives type 1.
int BoardTypeBar::TypeOfButton(int number) {
    if (number < 1 || number > static_cast<int>(kTypeOfButton.size())) {
        return -1;
    }
    return kTypeOfButton[static_cast<std::size_t>(number - 1)];
}

void BoardTypeBar::Start() {
    for (int number : ButtonNumbers()) {
        engine::Ref<engine::GameObject> button =
            engine::GameObject::Create("TypeButton" + std::to_string(number));
        // The tag is set before SkinnedButton is added, so the component finds it in place from
        // the start.
        button->tag = TagOf(number);
        button->transformPtr()->SetParent(transform(), false);
        auto texture = button->AddComponent<engine::GUITexture>();
        texture->color = engine::Color(0.5f, 0.5f, 0.5f, 0.5f);
        button->AddComponent<SkinnedButton>()->UseSkinSetA();
        buttons_.push_back(button);
    }
    // Waits until all buttons exist, because their size depends on how many share the row.
    Layout();
    Select(ButtonNumbers().front());
}

void BoardTypeBar::Update() {
    if (engine::Screen::width() != screenWidth_ || engine::Screen::height() != screenHeight_) {
        Layout();
    }
    if (!engine::Input::GetMouseButtonDown(0)) {
        return;
    }
    const engine::Vector3 pointer = engine::Input::mousePosition();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto texture = buttons_[i] ? buttons_[i]->GetComponent<engine::GUITexture>()
                                   : engine::Ref<engine::GUITexture>();
        if (texture && texture->HitTest(pointer)) {
            Select(ButtonNumbers()[i]);
            return;
        }
    }
}

void BoardTypeBar::Select(int number) {
    const std::vector<int>& numbers = ButtonNumbers();
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (!buttons_[i]) {
            continue;
        }
        if (auto skin = buttons_[i]->GetComponent<SkinnedButton>()) {
            if (numbers[i] == number) {
                skin->ShowPressed();
            } else {
                skin->ShowNormal();
            }
        }
    }
    if (EditorState::instance) {
        EditorState::instance->type20Selected = number == 20;
    }
    // A result of -1 leaves the controller's selected type as it was.
    const int type = TypeOfButton(number);
    if (type >= 0 && PersistentController::instance) {
        PersistentController::instance->selectedType = type;
    }
}

void BoardTypeBar::Layout() {
    screenWidth_ = engine::Screen::width();
    screenHeight_ = engine::Screen::height();
    const float count = static_cast<float>(buttons_.size());
    // Square buttons in one row, inside the bottom bar.
    const float size = std::min(screenHeight_ * 0.15f, screenWidth_ * 0.9f / std::max(count, 1.0f));
    // On a 1920 by 1080 screen with 14 buttons the width decides: 1728 / 14 gives about 123, below
    // the 162 allowed by height. The row is then about 1856 wide and starts near x = 32.
    const float gap = size * 0.08f;
    const float rowWidth = count * size + (count - 1.0f) * gap;
    const float left = (screenWidth_ - rowWidth) * 0.5f;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        auto texture = buttons_[i]->GetComponent<engine::GUITexture>();
        buttons_[i]->transformPtr()->SetPosition({0.0f, 0.0f, 1.0f});
        // With zero scale the button's size comes from pixelInset alone.
        buttons_[i]->transformPtr()->SetLocalScale(engine::Vector3::zero());
        const float x = left + static_cast<float>(i) * (size + gap);
        texture->pixelInset = engine::Rect(x, screenHeight_ * 0.02f, size, size);
    }
}

}  // namespace blockbox
