/*
 * Builds and caches the GL objects behind meshes, textures, render targets and shaders, creating
 * them the first time they are needed for drawing. The cache slot lives in the asset itself and
 * carries the context generation it was made in; a Prepare function discards a slot from another
 * generation and compares versions or sizes to decide what to send again. Destructors issue no GL
 * deletes: they queue names, which DeleteDroppedObjects later frees in one go. The Prepare
 * functions and DeleteDroppedObjects call GL directly, so they need a current context.
 */
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Debug.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

namespace engine::detail {

// ---- dropped names ------------------------------------------------------------------

namespace {

enum class NameKind { Buffer, VertexArray, Texture, Framebuffer, Renderbuffer, Program };

// A GL name waiting to be deleted. The kind picks the matching glDelete call, since GL names of
// different kinds can share the same number.
struct DroppedName {
    NameKind kind;
    GLuint name;
    std::uint32_t generation;
};

std::vector<DroppedName>& dropped() {
    // Never destroyed, so a GPU object released during static destruction still finds a valid
    // list.
    static auto* list = new std::vector<DroppedName>();
    return *list;
}

// Queues a name for deletion if it belongs to the live context. Zero means the object was never
// created, and names from an earlier generation vanished with their context, so both are ignored.
void Drop(NameKind kind, GLuint name, std::uint32_t generation) {
    if (name != 0 && generation == RenderDevice::contextGeneration() &&
        RenderDevice::hasContext()) {
        dropped().push_back({kind, name, generation});
    }
}

}  // namespace

void DeleteDroppedObjects() {
    auto& list = dropped();
    const std::uint32_t current = RenderDevice::contextGeneration();
    for (const DroppedName& d : list) {
        // The context may have been replaced since the name was queued. The same number could now
        // belong to a live object of the new context, so deleting it would destroy the wrong
        // thing.
        if (d.generation != current) {
            continue;
        }
        switch (d.kind) {
            case NameKind::Buffer:
                glDeleteBuffers(1, &d.name);
                break;
            case NameKind::VertexArray:
                glDeleteVertexArrays(1, &d.name);
                break;
            case NameKind::Texture:
                glDeleteTextures(1, &d.name);
                break;
            case NameKind::Framebuffer:
                glDeleteFramebuffers(1, &d.name);
                break;
            case NameKind::Renderbuffer:
                glDeleteRenderbuffers(1, &d.name);
                break;
            case NameKind::Program:
                glDeleteProgram(d.name);
                break;
        }
    }
    list.clear();
}

// Empties the queue without any GL call, for names whose context no longer exists to delete them
// in.
void ForgetDroppedObjects() {
    dropped().clear();
}

GpuMesh::~GpuMesh() {
    Drop(NameKind::VertexArray, vao, generation);
    Drop(NameKind::Buffer, vertexBuffer, generation);
    Drop(NameKind::Buffer, indexBuffer, generation);
}

GpuTexture::~GpuTexture() {
    Drop(NameKind::Texture, texture, generation);
    Drop(NameKind::Framebuffer, framebuffer, generation);
    Drop(NameKind::Renderbuffer, depthBuffer, generation);
}

GpuProgram::~GpuProgram() {
    Drop(NameKind::Program, program, generation);
}

// Looks a uniform up by name and remembers the answer. A name the program lacks gives -1, which is
// cached as well, so a missing uniform costs one driver query rather than one per use.
GLint GpuProgram::Location(const std::string& name) {
    auto found = locations.find(name);
    if (found != locations.end()) {
        return found->second;
    }
    const GLint location = glGetUniformLocation(program, name.c_str());
    locations.emplace(name, location);
    return location;
}

// ---- meshes -------------------------------------------------------------------------

GpuMesh* PrepareMesh(const Mesh& mesh) {
    // The slot is a reference into the mesh, so assigning or resetting it below changes what the
    // mesh holds. There are three outcomes: nothing to send, positions and normals sent again in
    // place, or a full rebuild.
    auto& slot = mesh.gpu();
    const std::uint32_t generation = RenderDevice::contextGeneration();
    if (slot && slot->generation != generation) {
        slot.reset();  // names of a context that is gone
    }
    if (slot && slot->version == mesh.version()) {
        // An empty mesh also lands here on later calls: its version was recorded and its sub-mesh
        // list left empty, so it gives null without more work.
        return slot->subMeshes.empty() ? nullptr : slot.get();
    }
    const std::size_t count = mesh.vertices().size();
    // The in-place path relies on the buffer keeping its size and stream offsets, hence the check
    // on both the layout version and the vertex count. The attribute pointers in the vertex array
    // then stay valid and are not set again.
    if (slot && slot->layoutVersion == mesh.layoutVersion() && slot->vertexCount == count &&
        count > 0) {
        // Only positions or normals changed (a pose): those two streams are sent again.
        GpuMesh& gpu = *slot;
        gpu.version = mesh.version();
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(Vector3)),
                        mesh.vertices().data());
        if (gpu.hasNormals) {
            // Normals directly follow positions in the buffer, so they start at count *
            // sizeof(Vector3): with 12-byte vectors and 100 vertices, at byte 1200.
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(count * sizeof(Vector3)),
                            static_cast<GLsizeiptr>(count * sizeof(Vector3)),
                            mesh.normals().data());
        }
        return gpu.subMeshes.empty() ? nullptr : &gpu;
    }
    // A rebuild in the same context keeps the existing names and replaces their contents; new
    // names are generated just for an empty slot.
    if (!slot) {
        slot = std::make_shared<GpuMesh>();
        slot->generation = generation;
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vertexBuffer);
        glGenBuffers(1, &slot->indexBuffer);
    }
    GpuMesh& gpu = *slot;
    gpu.version = mesh.version();
    gpu.layoutVersion = mesh.layoutVersion();
    gpu.vertexCount = count;
    gpu.subMeshes.clear();

    // An optional stream counts as present when it has exactly one entry per vertex. A shorter or
    // longer array is treated as absent, which keeps the uploads from reading past its end.
    gpu.hasNormals = mesh.normals().size() == count;
    gpu.hasColors = mesh.colors32().size() == count;
    gpu.hasUV = mesh.uv().size() == count;
    gpu.hasUV2 = mesh.uv2().size() == count;
    if (count == 0) {
        return nullptr;
    }

    // Streams one after another in one buffer.
    const std::size_t positionBytes = count * sizeof(Vector3);
    const std::size_t normalBytes = gpu.hasNormals ? count * sizeof(Vector3) : 0;
    const std::size_t colorBytes = gpu.hasColors ? count * sizeof(Color32) : 0;
    const std::size_t uvBytes = gpu.hasUV ? count * sizeof(Vector2) : 0;
    const std::size_t uv2Bytes = gpu.hasUV2 ? count * sizeof(Vector2) : 0;
    const std::size_t total = positionBytes + normalBytes + colorBytes + uvBytes + uv2Bytes;
    const GLenum usage = mesh.isDynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;

    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    // Reserves the whole buffer without data, then the streams fill it piece by piece. With
    // 12-byte vectors and 8-byte uvs, 100 vertices with normals and uv but no colours take 3200
    // bytes, at offsets 0, 1200 and 2400.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(total), nullptr, usage);
    std::size_t offset = 0;
    auto stream = [&](GLuint attribute, const void* data, std::size_t bytes, GLint components,
                      GLenum type, GLboolean normalised) {
        if (bytes == 0) {
            // The vertex array is reused between rebuilds, so an attribute enabled by an earlier
            // layout has to be switched off, or it would keep reading from its old offset. A
            // disabled attribute gives the shader a constant value instead.
            glDisableVertexAttribArray(attribute);
            return;
        }
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                        static_cast<GLsizeiptr>(bytes), data);
        glEnableVertexAttribArray(attribute);
        // The pointer call records the buffer bound to GL_ARRAY_BUFFER at this moment, so the
        // vertex buffer must stay bound throughout. The offset counts bytes from the start of that
        // buffer.
        glVertexAttribPointer(attribute, components, type, normalised, 0,
                              reinterpret_cast<const void*>(offset));
        offset += bytes;
    };
    stream(kAttribPosition, mesh.vertices().data(), positionBytes, 3, GL_FLOAT, GL_FALSE);
    stream(kAttribNormal, mesh.normals().data(), normalBytes, 3, GL_FLOAT, GL_FALSE);
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    stream(kAttribColor, mesh.colors32().data(), colorBytes, 4, GL_UNSIGNED_BYTE, GL_TRUE);
    stream(kAttribUV, mesh.uv().data(), uvBytes, 2, GL_FLOAT, GL_FALSE);
    stream(kAttribUV2, mesh.uv2().data(), uv2Bytes, 2, GL_FLOAT, GL_FALSE);
    glDisableVertexAttribArray(kAttribTangent);

    // Indices of every sub-mesh, one after another; a list pointing past the vertices
    // (vertices shrunk after the triangles were set) is left out.
    std::vector<std::uint32_t> indices;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& list = mesh.GetTriangles(s);
        GpuMesh::Range range;
        // Counted in indices rather than bytes: after a first sub-mesh of 6 indices, the second
        // starts at 6.
        range.offset = static_cast<GLsizei>(indices.size());
        const bool valid = std::all_of(list.begin(), list.end(), [count](int i) {
            return i >= 0 && static_cast<std::size_t>(i) < count;
        });
        if (valid) {
            indices.insert(indices.end(), list.begin(), list.end());
            range.count = static_cast<GLsizei>(list.size());
        } else {
            Debug::LogError("Mesh '" + mesh.name + "': sub-mesh " + std::to_string(s) +
                            " has indices past its " + std::to_string(count) +
                            " vertices; not drawn");
        }
        // Pushed even for a rejected list, so positions in subMeshes keep matching the mesh's own
        // sub-mesh numbers.
        gpu.subMeshes.push_back(range);
    }
    // The element buffer binding is part of the vertex array's state, so it is made while the
    // array is bound, and the array is unbound afterwards so that later buffer binds cannot alter
    // it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 usage);
    glBindVertexArray(0);
    return &gpu;
}

// ---- textures -----------------------------------------------------------------------

namespace {

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp:
            return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
        case TextureWrapMode::MirrorOnce:
            return GL_MIRRORED_REPEAT;
        case TextureWrapMode::Repeat:
        default:
            return GL_REPEAT;
    }
}

// Sets filtering and wrapping on the texture currently bound to GL_TEXTURE_2D, so the caller must
// bind it first. The values last applied are kept in the GpuTexture, and an unchanged texture
// skips the GL calls.
void ApplySampler(GpuTexture& gpu, const Texture& texture) {
    if (gpu.samplerSet && gpu.filter == texture.filterMode && gpu.wrap == texture.wrapMode) {
        return;
    }
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    switch (texture.filterMode) {
        case FilterMode::Point:
            // A mipmap filter on a texture without its mip levels makes it incomplete in GL, so
            // the plain filter is chosen in that case. Magnification never uses mip levels and
            // needs no such choice.
            minFilter = gpu.mipmapped ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
            magFilter = GL_NEAREST;
            break;
        case FilterMode::Bilinear:
            minFilter = gpu.mipmapped ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
            break;
        case FilterMode::Trilinear:
            minFilter = gpu.mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
            break;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, WrapOf(texture.wrapMode));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, WrapOf(texture.wrapMode));
    gpu.filter = texture.filterMode;
    gpu.wrap = texture.wrapMode;
    gpu.samplerSet = true;
}

void UploadTexture2D(GpuTexture& gpu, const Texture2D& texture) {
    const int w = texture.width();
    const int h = texture.height();
    const auto& pixels = texture.GetPixels32();
    const TextureFormat format = texture.format();
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    if (format == TextureFormat::Alpha8 || format == TextureFormat::R8) {
        std::vector<std::uint8_t> channel(pixels.size());
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            channel[i] = format == TextureFormat::Alpha8 ? pixels[i].a : pixels[i].r;
        }
        // Rows are tightly packed single bytes. Under the default alignment of 4, a texture 5
        // pixels wide would be read with 8 bytes per row, skewing the image and running past the
        // array. The default is put back for other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, channel.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Alpha8 samples as white with the value in alpha; R8 as red.
        const GLint alphaSwizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        const GLint redSwizzle[4] = {GL_RED, GL_ZERO, GL_ZERO, GL_ONE};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA,
                         format == TextureFormat::Alpha8 ? alphaSwizzle : redSwizzle);
        gpu.singleRed = format == TextureFormat::R8;
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels.empty() ? nullptr : pixels.data());
        // Swizzles belong to the texture object, which survives a re-upload, so one left by an
        // earlier single-channel format must be undone.
        const GLint identity[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, identity);
        gpu.singleRed = false;
    }
    gpu.mipmapped = texture.mipChain() && w > 0 && h > 0;
    if (gpu.mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    gpu.width = w;
    gpu.height = h;
    // The minifying filter depends on whether mip levels exist, which may just have changed, so
    // the next ApplySampler must not trust its cached values.
    gpu.samplerSet = false;
}

// Returns the texture's own slot, holding a GL name valid in the current context. Resetting a
// stale slot runs its destructor, where Drop discards the old names because their generation no
// longer matches.
std::shared_ptr<GpuTexture>& FreshSlot(const Texture& texture) {
    auto& slot = texture.gpu();
    const std::uint32_t generation = RenderDevice::contextGeneration();
    if (slot && slot->generation != generation) {
        slot.reset();
    }
    if (!slot) {
        slot = std::make_shared<GpuTexture>();
        slot->generation = generation;
        glGenTextures(1, &slot->texture);
    }
    return slot;
}

}  // namespace

// Returns the texture and framebuffer for a target, or null for a size that is not positive. The
// reuse path binds just the texture, while the build path leaves the new framebuffer bound, so
// callers have to bind the framebuffer they want themselves.
GpuTexture* PrepareRenderTarget(const RenderTexture& target) {
    if (target.width() <= 0 || target.height() <= 0) {
        return nullptr;
    }
    auto& slot = FreshSlot(target);
    GpuTexture& gpu = *slot;
    if (gpu.framebuffer != 0 && gpu.width == target.width() && gpu.height == target.height()) {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
        ApplySampler(gpu, target);
        return &gpu;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.texture);
    // Storage is allocated without data, so the contents are undefined until something clears or
    // draws into the target. A resize reuses the same texture name.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width(), target.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    gpu.width = target.width();
    gpu.height = target.height();
    gpu.mipmapped = false;
    gpu.samplerSet = false;
    ApplySampler(gpu, target);
    if (gpu.framebuffer == 0) {
        glGenFramebuffers(1, &gpu.framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
    // A depth of 0 leaves out the depth attachment. Requests up to 16 bits get a 16-bit buffer and
    // larger ones 24, so asking for 32 also gives 24.
    if (target.depth() > 0) {
        if (gpu.depthBuffer == 0) {
            glGenRenderbuffers(1, &gpu.depthBuffer);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, gpu.depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              target.depth() <= 16 ? GL_DEPTH_COMPONENT16 : GL_DEPTH_COMPONENT24,
                              target.width(), target.height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  gpu.depthBuffer);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("RenderTexture '" + target.name + "': framebuffer incomplete (" +
                        std::to_string(status) + ")");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return nullptr;
    }
    gpu.version = target.version();
    return &gpu;
}

// On success the texture is left bound to the active texture unit with its sampler state applied,
// so the caller selects the unit beforehand. Null means there is nothing to sample, such as an
// image with a zero side.
GpuTexture* PrepareTexture(const Texture& texture) {
    if (auto* target = dynamic_cast<const RenderTexture*>(&texture)) {
        auto& slot = texture.gpu();
        if (slot && slot->generation == RenderDevice::contextGeneration() && slot->framebuffer &&
            slot->width == target->width() && slot->height == target->height()) {
            glBindTexture(GL_TEXTURE_2D, slot->texture);
            ApplySampler(*slot, texture);
            return slot.get();
        }
        // Made here when sampled before any camera drew into it; framebuffer binding is
        // restored by the caller's next target bind.
        GLint previous = 0;
        // The current framebuffer is saved and put back around the build, because sampling a
        // texture in the middle of a pass must not redirect the drawing that follows.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GpuTexture* gpu = PrepareRenderTarget(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        if (gpu) {
            glBindTexture(GL_TEXTURE_2D, gpu->texture);
        }
        return gpu;
    }
    const auto* image = dynamic_cast<const Texture2D*>(&texture);
    if (!image || image->width() == 0 || image->height() == 0) {
        return nullptr;
    }
    auto& slot = FreshSlot(texture);
    GpuTexture& gpu = *slot;
    // Pixels are sent when the version differs from the one last uploaded. UploadTexture2D binds
    // the texture itself; the other branch must do so, since ApplySampler works on the bound
    // texture.
    if (gpu.version != texture.version()) {
        UploadTexture2D(gpu, *image);
        gpu.version = texture.version();
    } else {
        glBindTexture(GL_TEXTURE_2D, gpu.texture);
    }
    ApplySampler(gpu, texture);
    return &gpu;
}

// ---- programs -----------------------------------------------------------------------

namespace {

// Returns the compiled stage, or 0 after logging the driver's message, which is cut off at the log
// buffer's size.
GLuint Compile(GLenum stage, const std::string& source, const std::string& shaderName) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Debug::LogError("Shader '" + shaderName +
                        "': " + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                        " stage does not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GpuProgram* PrepareProgram(const Shader& shader) {
    auto& slot = shader.gpu();
    const std::uint32_t generation = RenderDevice::contextGeneration();
    if (slot && slot->generation != generation) {
        slot.reset();
    }
    if (slot) {
        // A failure is remembered in the slot, so a broken shader is compiled and reported once
        // per context instead of on each request.
        return slot->failed ? nullptr : slot.get();
    }
    slot = std::make_shared<GpuProgram>();
    slot->generation = generation;
    GpuProgram& gpu = *slot;
    const auto& source = shader.source();
    if (source.vertex.empty() || source.fragment.empty()) {
        Debug::LogError("Shader '" + shader.name + "' has no GLSL source");
        gpu.failed = true;
        return nullptr;
    }
    GLuint vertex = Compile(GL_VERTEX_SHADER, source.vertex, shader.name);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, source.fragment, shader.name);
    if (!vertex || !fragment) {
        // One of the two may have compiled, so both are deleted; GL ignores a delete of 0.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        gpu.failed = true;
        return nullptr;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect at link time, so they are bound before glLinkProgram. Fixed
    // locations shared with PrepareMesh let one vertex array work with different programs.
    glBindAttribLocation(program, kAttribPosition, "a_Position");
    glBindAttribLocation(program, kAttribNormal, "a_Normal");
    glBindAttribLocation(program, kAttribColor, "a_Color");
    glBindAttribLocation(program, kAttribUV, "a_UV");
    glBindAttribLocation(program, kAttribUV2, "a_UV2");
    glBindAttribLocation(program, kAttribTangent, "a_Tangent");
    glLinkProgram(program);
    // Deleting an attached shader merely marks it; GL frees it once the program that holds it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        Debug::LogError("Shader '" + shader.name + "' does not link: " + log);
        glDeleteProgram(program);
        gpu.failed = true;
        return nullptr;
    }
    gpu.program = program;
    // Uniforms the shader does not use come back as -1, and GL silently ignores values set at that
    // location, so a shader may leave out the ones it has no need for.
    gpu.model = glGetUniformLocation(program, "bb_Model");
    gpu.viewProj = glGetUniformLocation(program, "bb_ViewProj");
    gpu.normalMatrix = glGetUniformLocation(program, "bb_NormalMatrix");
    gpu.lightDir = glGetUniformLocation(program, "bb_LightDir");
    gpu.lightColor = glGetUniformLocation(program, "bb_LightColor");
    gpu.ambient = glGetUniformLocation(program, "bb_Ambient");
    gpu.ambientSky = glGetUniformLocation(program, "bb_AmbientSky");
    gpu.ambientGround = glGetUniformLocation(program, "bb_AmbientGround");
    gpu.time = glGetUniformLocation(program, "bb_Time");
    return &gpu;
}

}  // namespace engine::detail
