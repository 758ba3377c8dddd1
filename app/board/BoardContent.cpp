#include "app/board/BoardContent.h"

namespace blockbox {

void RegisterBoardContent() {}

}  // namespace blockbox
