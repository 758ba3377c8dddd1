#pragma once
// The level buttons on the menu's shelf: a new creation (the scratch slot), starter levels
// 3 and 4, the way to every saved creation (the level browser) and, in the top corner, the
// scrolling list of levels. Each is a picture in
// the menu's screen layer with a touch box in the world right behind it.
#include "engine/core/GameObject.h"

namespace blockbox {

class MenuLevelButtons {
public:
    MenuLevelButtons() = delete;

    static constexpr const char* newButtonName = "NewCreationButton";
    static constexpr const char* browserButtonName = "MyCreationsButton";
    static constexpr const char* listButtonName = "LevelListButton";

    // Puts the buttons along the row object the menu leaves for them.
    static void AddTo(const engine::Ref<engine::GameObject>& row);
};

}  // namespace blockbox
