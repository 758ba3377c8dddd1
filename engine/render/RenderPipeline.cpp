#include "engine/render/RenderPipeline.h"

namespace engine {

int RenderPipeline::AddOverlayPass(std::function<void()>, int) {
    return 0;
}
void RenderPipeline::RemoveOverlayPass(int) {}
void RenderPipeline::RenderFrame() {}
const RenderStats& RenderPipeline::lastFrameStats() {
    static RenderStats stats;
    return stats;
}
RenderStats& RenderPipeline::currentStats() {
    static RenderStats stats;
    return stats;
}

}  // namespace engine
