#pragma once
// A light. The lit shaders use the brightest active directional light (from the
// transform's +z) plus the ambient of RenderSettings; other lights and shadows are kept
// as state only.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/ComponentList.h"

namespace engine {

enum class LightType { Spot, Directional, Point, Area };
enum class LightShadows { None, Hard, Soft };

class Light : public Component {
public:
    Light() = default;
    Light(const Light& other)
        : Component(other),
          type(other.type),
          color(other.color),
          intensity(other.intensity),
          range(other.range),
          spotAngle(other.spotAngle),
          shadows(other.shadows),
          shadowStrength(other.shadowStrength),
          cullingMask(other.cullingMask) {}
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;
    int cullingMask = -1;

    void OnActivated() override;
    void OnDeactivated() override;

    static const std::vector<Light*>& activeLights();
    // The directional light the shaders use, or null.
    static Light* mainDirectional();

private:
    friend class detail::ComponentList<Light>;
    detail::ListSlot listSlot_;
};

}  // namespace engine
