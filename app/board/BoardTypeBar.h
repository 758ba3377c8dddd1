#pragma once
// The board scene's row of piece-type buttons along the bottom bar (where touches never
// reach the board): each shows its type's skin from skin set A; a press selects the type
// in the persistent controller and shows that button pressed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace blockbox {

class BoardTypeBar : public engine::Behaviour {
public:
    // The buttons shown, by button number (1 to 28).
    static const std::vector<int>& ButtonNumbers();
    // The type a button selects; -1 for the free-piece button and numbers outside 1 to 28.
    static int TypeOfButton(int number);

    void Start() override;
    void Update() override;

    // Selects the type of button `number` and shows that button pressed.
    void Select(int number);

private:
    void Layout();

    std::vector<engine::Ref<engine::GameObject>> buttons_;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
};

}  // namespace blockbox
