#pragma once
// Connects MakerBridge (through which the foundation and the level screens reach the
// voxel maker) to the screenshot manager, the guide character, the creations gallery and
// the animated creatures. Idempotent; CreatePersistentObjects runs it.
namespace blockbox {

void InstallMakerBridge();

}  // namespace blockbox
