#pragma once
// GPU copies of meshes, textures and shaders (OpenGL 3.3 core), made lazily at draw time
// and remade when the asset's version or the GL context changes. Names of dropped
// objects are deleted at the next frame, only in the context that made them.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {
class Mesh;
class Shader;
class RenderTexture;
}  // namespace engine

namespace engine::detail {

// Fixed attribute slots every shader uses.
enum VertexAttribute : GLuint {
    kAttribPosition = 0,
    kAttribNormal = 1,
    kAttribColor = 2,
    kAttribUV = 3,
    kAttribUV2 = 4,
    kAttribTangent = 5,
};

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    std::uint64_t version = 0;
    std::uint64_t layoutVersion = 0;
    std::uint32_t generation = 0;
    struct Range {
        GLsizei offset = 0;  // in indices
        GLsizei count = 0;
    };
    std::vector<Range> subMeshes;
    bool hasNormals = false;
    bool hasColors = false;
    bool hasUV = false;
    bool hasUV2 = false;
    std::size_t vertexCount = 0;
    ~GpuMesh();
};

struct GpuTexture {
    GLuint texture = 0;
    GLuint framebuffer = 0;  // render textures
    GLuint depthBuffer = 0;  // render textures with depth
    std::uint64_t version = 0;
    std::uint64_t layoutVersion = 0;
    std::uint32_t generation = 0;
    int width = 0;
    int height = 0;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    bool mipmapped = false;
    bool samplerSet = false;
    bool singleRed = false;  // R8: the shader reads red, not alpha
    ~GpuTexture();
};

struct GpuProgram {
    GLuint program = 0;
    std::uint32_t generation = 0;
    bool failed = false;
    // Locations of engine uniforms, looked up once.
    GLint model = -1;
    GLint viewProj = -1;
    GLint normalMatrix = -1;
    GLint lightDir = -1;
    GLint lightColor = -1;
    GLint ambient = -1;
    GLint ambientSky = -1;
    GLint ambientGround = -1;
    GLint time = -1;
    std::uint64_t frameUniformsSerial = 0;
    std::unordered_map<std::string, GLint> locations;
    GLint Location(const std::string& name);
    ~GpuProgram();
};

// Up-to-date GPU copies; null when the asset has nothing to draw or failed.
GpuMesh* PrepareMesh(const Mesh& mesh);
GpuTexture* PrepareTexture(const Texture& texture);
// A render texture's framebuffer (made on first use).
GpuTexture* PrepareRenderTarget(const RenderTexture& target);
GpuProgram* PrepareProgram(const Shader& shader);
// Deletes the names of dropped objects that belong to the current context.
void DeleteDroppedObjects();
// The context went away: its names are gone with it.
void ForgetDroppedObjects();

}  // namespace engine::detail
