#pragma once
// The editor with a little garden already built: a plaza of blocks with walking figures,
// collectors and lamps on it, under a clear sky, in the rain or in the snow.
namespace blockbox {

class FiguresScene {
public:
    FiguresScene() = delete;

    static constexpr const char* sceneName = "Figures";
    static constexpr const char* rainSceneName = "FiguresRain";
    static constexpr const char* snowSceneName = "FiguresSnow";

    static void Register();
    // The editor scene with the garden, under environment look `preset`.
    static void Build(int preset);
};

}  // namespace blockbox
