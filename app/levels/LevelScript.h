#pragma once
// The level store's commands for scripted runs ("level" followed by these words):
//   open N            open slot N in the editor (as a menu button does)
//   open-named NAME   import the named predefined level into the editor
//   save              the save button's save (current, free, new or ring slot)
//   autosave          the back key's save into the scratch slot
//   install           the first-run and start-screen installers (starter levels, slots 0 and 1)
//   template          build the template world onto the board
//   capture FILE      write the board's pieces as level text to FILE (for comparing runs)
#include <string>
#include <vector>

namespace blockbox {

class LevelScript {
public:
    LevelScript() = delete;

    static bool Run(const std::vector<std::string>& words, std::string& why);
};

}  // namespace blockbox
