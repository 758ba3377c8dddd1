#include "engine/render/RenderSettings.h"

namespace engine {

AmbientMode RenderSettings::ambientMode = AmbientMode::Trilight;
// A soft blue-white sky, a slightly warm horizon and a darker ground bounce: shaded sides
// stay colourful and the top faces catch the most light. Flat uses the horizon's colour.
Color RenderSettings::ambientLight = Color(0.58f, 0.57f, 0.56f, 1.0f);
Color RenderSettings::ambientSkyColor = Color(0.62f, 0.66f, 0.72f, 1.0f);
Color RenderSettings::ambientEquatorColor = Color(0.58f, 0.57f, 0.56f, 1.0f);
Color RenderSettings::ambientGroundColor = Color(0.42f, 0.40f, 0.38f, 1.0f);
float RenderSettings::ambientIntensity = 1.0f;
bool RenderSettings::fog = false;
Color RenderSettings::fogColor = Color(0.5f, 0.5f, 0.5f, 1.0f);

}  // namespace engine
