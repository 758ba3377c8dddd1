#pragma once
// The foundation's part of the program: the persistent objects that exist from the first
// scene on (persistent controller, usage statistics, screenshot manager, feedback pop-up).

namespace blockbox {

void RegisterFoundationContent();

}  // namespace blockbox
