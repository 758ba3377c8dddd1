#pragma once
// A small scene that exercises the engine: objects, a routine that builds a tower,
// a spinning piece and a launch counter kept in the settings.
namespace blockbox {

inline constexpr const char* kDemoSceneName = "Demo";
inline constexpr const char* kDemoLaunchesKey = "demo.launches";

void RegisterDemoScene();

}  // namespace blockbox
