#include "engine/render/RenderSettings.h"

namespace engine {

Color RenderSettings::ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
float RenderSettings::ambientIntensity = 1.0f;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);

}  // namespace engine
