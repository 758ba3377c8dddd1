/*
 * Redirects the inherited Start lookup to button A; tapping is inherited unchanged.
 */
#include "game/foundation/TripleToggleB.h"

#include "game/foundation/BrowserTags.h"

namespace blockbox {

const char* TripleToggleB::OtherTag() const {
    return BrowserTags::modeATag;
}

}  // namespace blockbox
