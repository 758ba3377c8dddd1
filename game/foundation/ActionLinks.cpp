/*
 * Keeps one shared set of links, created on the first Get.
 */
#include "game/foundation/ActionLinks.h"

namespace blockbox {

ActionLinks& ActionLinks::Get() {
    static ActionLinks links;
    return links;
}

void ActionLinks::Reset() {
    // Assigns over the same object, so references obtained from Get stay valid but see empty
    // links.
    Get() = ActionLinks{};
}

}  // namespace blockbox
