#pragma once
// Checks of the editor's state that scripted runs end with: once the input stops, no
// lock flag and no drag is left set, and every placed piece still hangs under the board.
#include <string>

namespace blockbox {

class EditorChecks {
public:
    EditorChecks() = delete;

    // "input-unlocked" or "pieces-on-board"; false with the reason when it does not hold
    // (or the name is unknown).
    static bool Check(const std::string& name, std::string& why);
};

}  // namespace blockbox
