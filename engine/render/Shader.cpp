/*
 * Holds the registry of shaders by name and the global values shared by all programs, both in one
 * lazily made Globals object. Built-in shaders enter the registry at the first Find. Each global
 * setter writes to the map for its type and raises a common version number, which lets the
 * renderer notice changes without comparing values.
 */
#include "engine/render/Shader.h"

#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/BuiltinShaders.h"

namespace engine {

namespace {

// Each type has its own map, so one name can hold an int and a float at once, and setting one
// leaves the other alone.
struct Globals {
    std::map<std::string, Ref<Shader>> shaders;
    bool builtinsRegistered = false;
    std::unordered_map<std::string, int> ints;
    std::unordered_map<std::string, float> floats;
    std::unordered_map<std::string, Color> colors;
    std::unordered_map<std::string, Vector4> vectors;
    std::unordered_map<std::string, int> ids;
    std::uint64_t version = 1;
};

Globals& globals() {
    static Globals* instance = new Globals();  // lives to the end: assets may outlive main
    return *instance;
}

void EnsureBuiltins() {
    Globals& g = globals();
    if (!g.builtinsRegistered) {
        // Set before registering, so a Find made during registration does not start it again.
        g.builtinsRegistered = true;
        BuiltinShaders::RegisterAll();
    }
}

}  // namespace

Shader::Shader(NewKey key, std::string shaderName, Source source,
               std::vector<ShaderProperty> properties, int renderQueue, BlendMode blend,
               bool depthWrite, CullMode cull)
    : Object(key),
      source_(std::move(source)),
      properties_(std::move(properties)),
      renderQueue_(renderQueue),
      blend_(blend),
      depthWrite_(depthWrite),
      cull_(cull) {
    name = std::move(shaderName);
}

Ref<Shader> Shader::Find(const std::string& shaderName) {
    EnsureBuiltins();
    auto& shaders = globals().shaders;
    auto found = shaders.find(shaderName);
    // An entry whose reference has become null counts as missing.
    if (found == shaders.end() || !found->second) {
        Debug::LogWarning("Shader.Find: no shader named '" + shaderName + "'");
        return nullptr;
    }
    return found->second;
}

void Shader::Register(const Ref<Shader>& shader) {
    if (!shader) {
        Debug::LogError("Shader.Register: no shader given");
        return;
    }
    // The key is the name at this moment; renaming the shader later does not change how it is
    // found.
    globals().shaders[shader->name] = shader;
}

// Linear search in declaration order, where the first match wins. The pointer leads into this
// shader's own list, so it must not be kept longer than the shader.
const ShaderProperty* Shader::FindProperty(const std::string& propertyName) const {
    for (const auto& property : properties_) {
        if (property.name == propertyName) {
            return &property;
        }
    }
    return nullptr;
}

void Shader::SetGlobalInt(const std::string& key, int value) {
    globals().ints[key] = value;
    // The version rises even when the value is unchanged, so setting a global every frame makes
    // programs re-read them every frame.
    ++globals().version;
}
int Shader::GetGlobalInt(const std::string& key) {
    auto& map = globals().ints;
    auto found = map.find(key);
    // An unset name reads as 0, which cannot be told from a stored 0. The other getters likewise
    // return a default and add no entry.
    return found == map.end() ? 0 : found->second;
}
void Shader::SetGlobalFloat(const std::string& key, float value) {
    globals().floats[key] = value;
    ++globals().version;
}
float Shader::GetGlobalFloat(const std::string& key) {
    auto& map = globals().floats;
    auto found = map.find(key);
    return found == map.end() ? 0.0f : found->second;
}
void Shader::SetGlobalColor(const std::string& key, const Color& value) {
    globals().colors[key] = value;
    ++globals().version;
}
Color Shader::GetGlobalColor(const std::string& key) {
    auto& map = globals().colors;
    auto found = map.find(key);
    return found == map.end() ? Color::clear() : found->second;
}
void Shader::SetGlobalVector(const std::string& key, const Vector4& value) {
    globals().vectors[key] = value;
    ++globals().version;
}
Vector4 Shader::GetGlobalVector(const std::string& key) {
    auto& map = globals().vectors;
    auto found = map.find(key);
    return found == map.end() ? Vector4::zero() : found->second;
}

int Shader::PropertyToID(const std::string& key) {
    auto& ids = globals().ids;
    auto found = ids.find(key);
    if (found != ids.end()) {
        return found->second;
    }
    // Ids follow the order of first request: the first name gets 1, the second 2, and a repeated
    // name gets its old id. 0 is never given out. The order can differ between runs, so ids should
    // not be saved.
    int id = static_cast<int>(ids.size()) + 1;
    ids.emplace(key, id);
    return id;
}

// This and the next three return the live maps, not copies, so a global set while looping over one
// can invalidate the iterators.
const std::unordered_map<std::string, int>& Shader::globalInts() {
    return globals().ints;
}
const std::unordered_map<std::string, float>& Shader::globalFloats() {
    return globals().floats;
}
const std::unordered_map<std::string, Color>& Shader::globalColors() {
    return globals().colors;
}
const std::unordered_map<std::string, Vector4>& Shader::globalVectors() {
    return globals().vectors;
}
std::uint64_t Shader::globalsVersion() {
    return globals().version;
}

}  // namespace engine
