#pragma once
// The board's part of the program: the piece prefabs, their meshes and atlases, and the
// board scene.

namespace blockbox {

void RegisterBoardContent();

}  // namespace blockbox
