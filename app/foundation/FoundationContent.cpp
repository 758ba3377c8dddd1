#include "app/foundation/FoundationContent.h"

namespace blockbox {

void RegisterFoundationContent() {}

}  // namespace blockbox
