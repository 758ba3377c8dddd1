#include "engine/render/RenderSettings.h"

namespace engine {

AmbientMode RenderSettings::ambientMode = AmbientMode::Trilight;
Color RenderSettings::ambientLight = Color(0.212f, 0.227f, 0.259f, 1.0f);
// A soft blue-white sky, a slightly warm horizon and a darker ground bounce: shaded sides
// stay colourful and the top faces catch the most light.
Color RenderSettings::ambientSkyColor = Color(0.60f, 0.64f, 0.72f, 1.0f);
Color RenderSettings::ambientEquatorColor = Color(0.50f, 0.50f, 0.52f, 1.0f);
Color RenderSettings::ambientGroundColor = Color(0.36f, 0.34f, 0.32f, 1.0f);
float RenderSettings::ambientIntensity = 1.0f;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);

}  // namespace engine
