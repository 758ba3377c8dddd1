#pragma once
// A GPU program by name. The engine ships a small set of built-in shaders (see
// BuiltinShaders.h for their names and properties); game code finds them with Find.
// Programs are compiled lazily on first draw, never outside a GL context.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Render queues: lower draws first; above kTransparentQueueStart sorts back to front.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
    static constexpr int kTransparentQueueStart = 2500;
};

enum class BlendMode { Opaque, Alpha, Additive, Premultiplied };
enum class CullMode { Off, Front, Back };

enum class ShaderPropertyType { Color, Vector, Float, Int, Texture };

// A property the shader declares, with its default.
struct ShaderProperty {
    std::string name;
    ShaderPropertyType type = ShaderPropertyType::Float;
    Vector4 defaultValue;
    // For textures: "white", "black" or "" (no texture: the shader's feature is off).
    std::string defaultTexture;
};

namespace detail {
struct GpuProgram;
}

class Shader : public Object {
public:
    struct Source {
        std::string vertex;
        std::string fragment;
    };

    Shader(const Shader&) = delete;
    Shader(NewKey key, std::string shaderName, Source source,
           std::vector<ShaderProperty> properties, int renderQueue = RenderQueue::Geometry,
           BlendMode blend = BlendMode::Opaque, bool depthWrite = true,
           CullMode cull = CullMode::Back);

    // A built-in or registered shader; null (logged) when none has that name.
    static Ref<Shader> Find(const std::string& name);
    // Makes a shader findable by its name (replacing one of the same name).
    static void Register(const Ref<Shader>& shader);

    // Values every shader can read as uniforms of the same name.
    static void SetGlobalInt(const std::string& name, int value);
    static int GetGlobalInt(const std::string& name);
    static void SetGlobalFloat(const std::string& name, float value);
    static float GetGlobalFloat(const std::string& name);
    static void SetGlobalColor(const std::string& name, const Color& value);
    static Color GetGlobalColor(const std::string& name);
    static void SetGlobalVector(const std::string& name, const Vector4& value);
    static Vector4 GetGlobalVector(const std::string& name);
    static int PropertyToID(const std::string& name);
    // Renderer side: every global set so far, to hand to programs.
    static const std::unordered_map<std::string, int>& globalInts();
    static const std::unordered_map<std::string, float>& globalFloats();
    static const std::unordered_map<std::string, Color>& globalColors();
    static const std::unordered_map<std::string, Vector4>& globalVectors();
    // Grows with every global change, so programs re-read them only then.
    static std::uint64_t globalsVersion();

    int renderQueue() const { return renderQueue_; }
    BlendMode blend() const { return blend_; }
    bool depthWrite() const { return depthWrite_; }
    CullMode cull() const { return cull_; }
    bool isSupported() const { return true; }
    const Source& source() const { return source_; }
    const std::vector<ShaderProperty>& properties() const { return properties_; }
    const ShaderProperty* FindProperty(const std::string& name) const;

    // Renderer side: the compiled program.
    std::shared_ptr<detail::GpuProgram>& gpu() const { return gpu_; }

protected:
    void OnLifeEnded() override { gpu_.reset(); }

private:
    Source source_;
    std::vector<ShaderProperty> properties_;
    int renderQueue_;
    BlendMode blend_;
    bool depthWrite_;
    CullMode cull_;
    mutable std::shared_ptr<detail::GpuProgram> gpu_;
};

}  // namespace engine
