// Sections: context; targets; render state; materials; drawing.
#include "engine/render/RenderDevice.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/GL.h"
#include "engine/render/GpuResources.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/time/Time.h"

namespace engine {

using namespace detail;

namespace {

// Turns draw requests into OpenGL calls, with one shared DeviceState remembering the context, the
// bound target and the GL state last set, so repeated settings are skipped. A draw passes through
// ApplyMaterial, which picks the program, sets blend, depth and cull state and uploads pass and
// material values; SetModel then adds the object's matrices and the draw call follows.
// ContextCreated has to run before any drawing, and BeginPass before the draws of a pass, because
// its matrix and lights are copied into the state. Code that changes GL directly must call
// InvalidateState, or later draws will trust stale cached values.
struct DeviceState {
    bool hasContext = false;
    std::uint32_t generation = 0;
    // A plain pointer that keeps nothing alive; null means the screen.
    const RenderTexture* target = nullptr;
    int targetWidth = 0;
    int targetHeight = 0;
    Rect viewport;

    // Cached GL state; -1 / null means unknown.
    GLuint program = 0;
    // Held as int, not as the shader's enum, so that -1 can differ from any value a shader asks
    // for and force the first GL call.
    int blend = -1;
    int depthWrite = -1;
    int depthTest = -1;
    int cull = -1;
    int frontFace = -1;
    // Chosen by the pass, not by the shader; ApplyRenderState turns it into GL state at the next
    // draw.
    bool depthTestAllowed = true;
    // Compared by address only, to tell whether the next draw uses the same material; it is never
    // dereferenced.
    const Material* material = nullptr;
    const Texture* mainTexture = nullptr;
    // The passSerial at the last material upload. A different value means a new pass began and the
    // material must be uploaded again.
    std::uint64_t materialSerial = 0;

    // Per pass.
    Matrix4x4 viewProjection = Matrix4x4::identity();
    Vector3 lightDirection = Vector3::up();
    Color lightColor = Color::black();
    Color ambientSky = Color::black();
    Color ambientEquator = Color::black();
    Color ambientGround = Color::black();
    // Goes up with each BeginPass and InvalidateState, which makes the uniforms stored in every
    // program count as out of date.
    std::uint64_t passSerial = 1;

    // Immediate drawing buffers.
    GLuint immediateVao = 0;
    GLuint immediateBuffer = 0;
};

// Made on first use and never deleted, so it can still be reached while other static objects are
// destroyed at exit.
DeviceState& state() {
    static auto* instance = new DeviceState();
    return *instance;
}

// Holds a counted reference, which ContextLost lets go by setting it to null.
Ref<Material>& ImmediateMaterialSlot() {
    static auto* slot = new Ref<Material>();
    return *slot;
}

}  // namespace

// ---- context ------------------------------------------------------------------------

bool RenderDevice::hasContext() {
    return state().hasContext;
}

// Starts from a blank state, so all cached values of an earlier context are forgotten. hasContext
// must be true before the BindTarget at the end, which otherwise returns without setting target
// size or viewport.
void RenderDevice::ContextCreated() {
    DeviceState& s = state();
    s = DeviceState{};
    s.hasContext = true;
    // Kept outside DeviceState because the reset above would set it back to 0; the first context
    // gets 1, the second 2.
    static std::uint32_t generations = 0;
    s.generation = ++generations;
    ForgetDroppedObjects();
    glGenVertexArrays(1, &s.immediateVao);
    glGenBuffers(1, &s.immediateBuffer);
    // The vertex array object records the layout set below together with the buffer bound at each
    // glVertexAttribPointer call, so DrawVertices only has to bind the array and refill that same
    // buffer.
    glBindVertexArray(s.immediateVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.immediateBuffer);
    const GLsizei stride = sizeof(ImmediateVertex);
    glEnableVertexAttribArray(kAttribPosition);
    glVertexAttribPointer(kAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImmediateVertex, position)));
    glEnableVertexAttribArray(kAttribColor);
    // GL_TRUE normalizes the bytes: 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ImmediateVertex, color)));
    glEnableVertexAttribArray(kAttribUV);
    glVertexAttribPointer(kAttribUV, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ImmediateVertex, uv)));
    glBindVertexArray(0);
    // Lets a fragment of equal depth pass, so the same surface can be drawn again over itself; the
    // GL default, GL_LESS, would reject it.
    glDepthFunc(GL_LEQUAL);
    BindTarget(nullptr);
}

// Clearing hasContext makes later draws return early. The generation stays as it is until the next
// ContextCreated raises it.
void RenderDevice::ContextLost() {
    DeviceState& s = state();
    s.hasContext = false;
    s.target = nullptr;
    ForgetDroppedObjects();
    ImmediateMaterialSlot() = nullptr;
}

std::uint32_t RenderDevice::contextGeneration() {
    return state().generation;
}

// ---- targets ------------------------------------------------------------------------

bool RenderDevice::BindTarget(const RenderTexture* target) {
    DeviceState& s = state();
    if (!s.hasContext) {
        return false;
    }
    if (target) {
        GpuTexture* gpu = PrepareRenderTarget(*target);
        // A render texture that cannot be prepared falls back to the screen: the call still
        // returns true, and boundTarget then reports null. This is why the next test is a second
        // if and not an else.
        if (!gpu) {
            target = nullptr;
        } else {
            glBindFramebuffer(GL_FRAMEBUFFER, gpu->framebuffer);
            s.targetWidth = target->width();
            s.targetHeight = target->height();
        }
    }
    if (!target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        s.targetWidth = Screen::width();
        s.targetHeight = Screen::height();
    }
    s.target = target;
    // Every bind resets the viewport to the full target, so a caller wanting a smaller one must
    // call SetViewport afterwards, as RenderCamera does.
    SetViewport(Rect(0, 0, static_cast<float>(s.targetWidth), static_cast<float>(s.targetHeight)));
    return true;
}

const RenderTexture* RenderDevice::boundTarget() {
    return state().target;
}

int RenderDevice::targetWidth() {
    return state().hasContext ? state().targetWidth : Screen::width();
}

int RenderDevice::targetHeight() {
    return state().hasContext ? state().targetHeight : Screen::height();
}

// The rectangle is stored unrounded, and stored even without a context; only the values handed to
// GL are rounded.
void RenderDevice::SetViewport(const Rect& pixelRect) {
    DeviceState& s = state();
    s.viewport = pixelRect;
    if (s.hasContext) {
        glViewport(Mathf::RoundToInt(pixelRect.x), Mathf::RoundToInt(pixelRect.y),
                   Mathf::RoundToInt(pixelRect.width), Mathf::RoundToInt(pixelRect.height));
    }
}

Rect RenderDevice::viewport() {
    return state().viewport;
}

void RenderDevice::Clear(bool color, bool depth, const Color& background, const Rect& pixelRect,
                         float depthValue) {
    if (!state().hasContext || (!color && !depth)) {
        return;
    }
    // glClear ignores the viewport but obeys the scissor box, so the scissor is what confines the
    // clear to pixelRect. It is switched off again below so that draws are not clipped by it.
    glEnable(GL_SCISSOR_TEST);
    glScissor(Mathf::RoundToInt(pixelRect.x), Mathf::RoundToInt(pixelRect.y),
              Mathf::RoundToInt(pixelRect.width), Mathf::RoundToInt(pixelRect.height));
    GLbitfield mask = 0;
    if (color) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(background.r, background.g, background.b, background.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (depth) {
        // glClear also obeys the depth mask, so a preceding shader without depth writes would
        // otherwise leave the depth buffer uncleared. The cache is updated along with it, so the
        // next such shader turns the mask off again.
        glDepthMask(GL_TRUE);
        state().depthWrite = 1;
        glClearDepth(depthValue);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

bool RenderDevice::ReadPixels(int x, int y, int width, int height, std::uint8_t* rgba) {
    DeviceState& s = state();
    // The area must lie wholly inside the bound target: on a target 640 wide, x = 600 with width
    // 40 is accepted and width 41 is refused. Nothing is written to rgba in the refused case.
    if (!s.hasContext || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > s.targetWidth ||
        y + height > s.targetHeight) {
        return false;
    }
    // Rows follow each other without padding, so rgba must have room for width * height * 4 bytes,
    // 24 for an area of 2 by 3.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

// ---- render state -------------------------------------------------------------------

void RenderDevice::BeginPass(const Matrix4x4& viewProjection) {
    // Matrix, ambient colours and main light are copied here, so changing the light or
    // RenderSettings later has no effect until the next BeginPass. Raising passSerial makes each
    // program fetch the new values the next time it is used.
    DeviceState& s = state();
    s.viewProjection = viewProjection;
    ++s.passSerial;
    s.material = nullptr;
    const float intensity = RenderSettings::ambientIntensity;
    if (RenderSettings::ambientMode == AmbientMode::Flat) {
        // Flat mode gives all three bands the same colour, so shaders need no separate case for
        // it.
        s.ambientSky = s.ambientEquator = s.ambientGround =
            RenderSettings::ambientLight * intensity;
    } else {
        s.ambientSky = RenderSettings::ambientSkyColor * intensity;
        s.ambientEquator = RenderSettings::ambientEquatorColor * intensity;
        s.ambientGround = RenderSettings::ambientGroundColor * intensity;
    }
    if (Light* light = Light::mainDirectional()) {
        // Towards the light: the light shines along its +z.
        s.lightDirection = -light->gameObjectPtr()->transformPtr()->forward();
        s.lightColor = light->color * light->intensity;
    } else {
        // With no directional light the colour is black, while the direction stays a usable unit
        // vector.
        s.lightDirection = Vector3::up();
        s.lightColor = Color::black();
    }
}

// Only records the wish; GL changes when the next draw runs ApplyRenderState.
void RenderDevice::SetDepthTestEnabled(bool enabled) {
    state().depthTestAllowed = enabled;
}

void RenderDevice::SubmitFrame() {
    if (hasContext()) {
        glFlush();
    }
}

void RenderDevice::InvalidateState() {
    DeviceState& s = state();
    // 0 is never the name of a linked program, so the next draw calls glUseProgram. The bound
    // target and viewport are not forgotten here; code that binds another framebuffer itself has
    // to call BindTarget to bring them back in step.
    s.program = 0;
    s.blend = s.depthWrite = s.depthTest = s.cull = s.frontFace = -1;
    s.material = nullptr;
    s.mainTexture = nullptr;
    ++s.passSerial;
}

namespace {

// Compares each setting with the cached one and calls GL only on a difference. The current program
// plays no part in these settings, so two shaders with equal settings switch without any of these
// calls.
void ApplyRenderState(const Shader& shader) {
    DeviceState& s = state();
    const int blend = static_cast<int>(shader.blend());
    if (blend != s.blend) {
        switch (shader.blend()) {
            case BlendMode::Opaque:
                glDisable(GL_BLEND);
                break;
            case BlendMode::Alpha:
                glEnable(GL_BLEND);
                // Alpha has its own factors so that coverage builds up properly in a render
                // texture: source alpha 0.5 over a stored 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. Using
                // GL_SRC_ALPHA for alpha too would give 0.5.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                    GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::Additive:
                glEnable(GL_BLEND);
                // Adds colour scaled by source alpha and leaves the target's alpha as it was.
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                break;
            case BlendMode::Premultiplied:
                glEnable(GL_BLEND);
                // The source colour already contains its alpha, so it is added unscaled.
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
        }
        s.blend = blend;
    }
    const int depthWrite = shader.depthWrite() ? 1 : 0;
    if (depthWrite != s.depthWrite) {
        glDepthMask(depthWrite ? GL_TRUE : GL_FALSE);
        s.depthWrite = depthWrite;
    }
    // When the test is disabled GL writes no depth either, whatever the depth mask says.
    const int depthTest = s.depthTestAllowed ? 1 : 0;
    if (depthTest != s.depthTest) {
        if (depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        s.depthTest = depthTest;
    }
    const int cull = static_cast<int>(shader.cull());
    if (cull != s.cull) {
        switch (shader.cull()) {
            case CullMode::Off:
                glDisable(GL_CULL_FACE);
                break;
            case CullMode::Back:
                glEnable(GL_CULL_FACE);
                glCullFace(GL_BACK);
                break;
            case CullMode::Front:
                glEnable(GL_CULL_FACE);
                glCullFace(GL_FRONT);
                break;
        }
        s.cull = cull;
    }
    // Front faces are clockwise on screen (left-handed world seen by a +z camera).
    const int frontFace = GL::invertCulling ? 1 : 0;
    if (frontFace != s.frontFace) {
        glFrontFace(frontFace ? GL_CCW : GL_CW);
        s.frontFace = frontFace;
    }
}

// Any name other than "black", an empty one included, gives white.
Texture* DefaultTexture(const std::string& which) {
    if (which == "black") {
        return Texture2D::blackTexture().get();
    }
    return Texture2D::whiteTexture().get();
}

// Uploads one value by the type it holds. A name the program does not use returns early and takes
// no texture unit; a texture takes the current unit and moves unit on for the next one.
void SetValue(GpuProgram& program, const std::string& name, const Material::Value& value,
              int& unit) {
    const GLint location = program.Location(name);
    if (location < 0) {
        return;
    }
    if (auto* c = std::get_if<Color>(&value)) {
        glUniform4f(location, c->r, c->g, c->b, c->a);
    } else if (auto* v = std::get_if<Vector4>(&value)) {
        glUniform4f(location, v->x, v->y, v->z, v->w);
    } else if (auto* f = std::get_if<float>(&value)) {
        glUniform1f(location, *f);
    } else if (auto* i = std::get_if<int>(&value)) {
        glUniform1i(location, *i);
    } else if (auto* m = std::get_if<Matrix4x4>(&value)) {
        glUniformMatrix4fv(location, 1, GL_FALSE, m->m);
    } else if (auto* t = std::get_if<Ref<Texture>>(&value)) {
        Texture* texture = t->get() ? t->get() : Texture2D::whiteTexture().get();
        // GL binds a texture to the active unit, so the unit has to be chosen before the texture
        // is prepared.
        glActiveTexture(GL_TEXTURE0 + unit);
        PrepareTexture(*texture);
        glUniform1i(location, unit);
        ++unit;
    }
}

// Needs a material with a shader, which ApplyMaterial has checked, and the program must be current
// because glUniform calls write to the current program. Textures take units 0, 1, 2 and so on in
// the order the shader declares them.
void UploadMaterial(GpuProgram& program, const Material& material, Texture* mainTexture) {
    const Shader& shader = *material.shader();
    int unit = 0;
    for (const ShaderProperty& property : shader.properties()) {
        const GLint location = program.Location(property.name);
        switch (property.type) {
            case ShaderPropertyType::Color:
            case ShaderPropertyType::Vector: {
                const Vector4 v = material.GetVector(property.name);
                if (location >= 0) {
                    glUniform4f(location, v.x, v.y, v.z, v.w);
                }
                break;
            }
            case ShaderPropertyType::Float:
                if (location >= 0) {
                    glUniform1f(location, material.GetFloat(property.name));
                }
                break;
            case ShaderPropertyType::Int:
                if (location >= 0) {
                    glUniform1i(location, material.GetInt(property.name));
                }
                break;
            case ShaderPropertyType::Texture: {
                // The caller's texture replaces only _MainTex, and the scale and offset sent
                // further down still come from the material.
                Texture* texture = property.name == "_MainTex" && mainTexture
                                       ? mainTexture
                                       : material.GetTexture(property.name).get();
                const bool has = texture != nullptr;
                if (!texture) {
                    texture = DefaultTexture(property.defaultTexture);
                }
                glActiveTexture(GL_TEXTURE0 + unit);
                GpuTexture* gpu = PrepareTexture(*texture);
                if (!gpu) {
                    // White takes over the same unit when the texture cannot be prepared. As gpu
                    // stays null, both the bb_Has and bb_SingleChannel flags are sent as 0.
                    PrepareTexture(*Texture2D::whiteTexture());
                }
                if (location >= 0) {
                    glUniform1i(location, unit);
                }
                const GLint hasLocation = program.Location("bb_Has" + property.name);
                if (hasLocation >= 0) {
                    glUniform1i(hasLocation, has && gpu ? 1 : 0);
                }
                const GLint singleLocation = program.Location("bb_SingleChannel" + property.name);
                if (singleLocation >= 0) {
                    glUniform1i(singleLocation, gpu && gpu->singleRed ? 1 : 0);
                }
                const GLint stLocation = program.Location(property.name + "_ST");
                if (stLocation >= 0) {
                    const Vector2 scale = material.GetTextureScale(property.name);
                    const Vector2 offset = material.GetTextureOffset(property.name);
                    glUniform4f(stLocation, scale.x, scale.y, offset.x, offset.y);
                }
                // Advances even if the program has no sampler for this property, so a unit depends
                // only on the place among the declared textures.
                ++unit;
                break;
            }
        }
    }
    // Values the shader does not declare (custom shaders read them by name).
    for (const auto& value : material.values()) {
        if (!shader.FindProperty(value.name)) {
            // unit carries on from the declared textures, so extra ones do not overwrite their
            // bindings.
            SetValue(program, value.name, value.value, unit);
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

// Runs before UploadMaterial, so a material value with the same name wins over the global. Names
// the program does not use are skipped.
void UploadGlobals(GpuProgram& program) {
    for (const auto& [name, value] : Shader::globalInts()) {
        const GLint location = program.Location(name);
        if (location >= 0) {
            glUniform1i(location, value);
        }
    }
    for (const auto& [name, value] : Shader::globalFloats()) {
        const GLint location = program.Location(name);
        if (location >= 0) {
            glUniform1f(location, value);
        }
    }
    for (const auto& [name, value] : Shader::globalColors()) {
        const GLint location = program.Location(name);
        if (location >= 0) {
            glUniform4f(location, value.r, value.g, value.b, value.a);
        }
    }
    for (const auto& [name, value] : Shader::globalVectors()) {
        const GLint location = program.Location(name);
        if (location >= 0) {
            glUniform4f(location, value.x, value.y, value.z, value.w);
        }
    }
}

// Makes the material current; null when it cannot draw.
GpuProgram* ApplyMaterial(Material& material, Texture* mainTexture) {
    // The order matters: the program must be current before any uniform is set, and pass values go
    // in before material values. Null is returned before any GL state is changed here, and the
    // callers then drop the draw.
    DeviceState& s = state();
    const Shader* shader = material.shader().get();
    if (!shader) {
        return nullptr;
    }
    GpuProgram* program = PrepareProgram(*shader);
    if (!program) {
        return nullptr;
    }
    const bool programChanged = s.program != program->program;
    if (programChanged) {
        glUseProgram(program->program);
        s.program = program->program;
        RenderPipeline::currentStats().materialSwitches++;
    }
    ApplyRenderState(*shader);
    // Pass values and globals, once per pass per program.
    const std::uint64_t serial = s.passSerial * 1000003u + Shader::globalsVersion();
    if (program->frameUniformsSerial != serial) {
        if (program->viewProj >= 0) {
            glUniformMatrix4fv(program->viewProj, 1, GL_FALSE, s.viewProjection.m);
        }
        if (program->lightDir >= 0) {
            glUniform3f(program->lightDir, s.lightDirection.x, s.lightDirection.y,
                        s.lightDirection.z);
        }
        if (program->lightColor >= 0) {
            glUniform4f(program->lightColor, s.lightColor.r, s.lightColor.g, s.lightColor.b, 1.0f);
        }
        if (program->ambientSky >= 0) {
            glUniform4f(program->ambientSky, s.ambientSky.r, s.ambientSky.g, s.ambientSky.b, 1.0f);
        }
        if (program->ambient >= 0) {
            glUniform4f(program->ambient, s.ambientEquator.r, s.ambientEquator.g,
                        s.ambientEquator.b, 1.0f);
        }
        if (program->ambientGround >= 0) {
            glUniform4f(program->ambientGround, s.ambientGround.r, s.ambientGround.g,
                        s.ambientGround.b, 1.0f);
        }
        if (program->time >= 0) {
            glUniform1f(program->time, Time::time());
        }
        UploadGlobals(*program);
        program->frameUniformsSerial = serial;
        s.material = nullptr;  // values must be set again in this program
    }
    // Two draws in a row with the same material and texture in one pass upload once, and the
    // second sends only its model matrix. A changed program, material, texture or pass leads to a
    // fresh upload.
    if (programChanged || s.material != &material || s.mainTexture != mainTexture ||
        s.materialSerial != s.passSerial) {
        // A program change was already counted above, so one draw adds at most one switch.
        if (!programChanged) {
            RenderPipeline::currentStats().materialSwitches++;
        }
        UploadMaterial(*program, material, mainTexture);
        s.material = &material;
        s.mainTexture = mainTexture;
        s.materialSerial = s.passSerial;
    }
    return program;
}

void SetModel(GpuProgram& program, const Matrix4x4& model) {
    if (program.model >= 0) {
        glUniformMatrix4fv(program.model, 1, GL_FALSE, model.m);
    }
    if (program.normalMatrix >= 0) {
        // Inverse transpose of the upper 3x3, so scaled normals stay perpendicular.
        const Matrix4x4 inverse = model.inverse();
        float normal[9];
        for (int col = 0; col < 3; ++col) {
            for (int row = 0; row < 3; ++row) {
                // Matrices are stored by column, so reading row * 4 + col takes the transpose:
                // normal[1] comes from inverse.m[4]. With a scale of (2, 1, 1) the normal (1, 1,
                // 0) becomes (0.5, 1, 0), still perpendicular to the stretched edge (2, -1, 0).
                normal[col * 3 + row] = inverse.m[row * 4 + col];
            }
        }
        glUniformMatrix3fv(program.normalMatrix, 1, GL_FALSE, normal);
    }
}

// Modes not listed here are drawn as triangles.
GLenum PrimitiveOf(int mode) {
    switch (mode) {
        case GL::LINES:
            return GL_LINES;
        case GL::LINE_STRIP:
            return GL_LINE_STRIP;
        case GL::TRIANGLE_STRIP:
            return GL_TRIANGLE_STRIP;
        case GL::TRIANGLES:
        default:
            return GL_TRIANGLES;
    }
}

}  // namespace

// ---- drawing ------------------------------------------------------------------------

bool RenderDevice::DrawMesh(const Mesh& mesh, int subMesh, Material& material,
                            const Matrix4x4& model, Texture* mainTexture) {
    if (!state().hasContext) {
        return false;
    }
    // The mesh and the sub-mesh range are checked before ApplyMaterial, so a refused draw neither
    // switches material nor adds to the stats.
    GpuMesh* gpu = PrepareMesh(mesh);
    if (!gpu || subMesh < 0 || subMesh >= static_cast<int>(gpu->subMeshes.size())) {
        return false;
    }
    const GpuMesh::Range range = gpu->subMeshes[subMesh];
    if (range.count == 0) {
        return false;
    }
    GpuProgram* program = ApplyMaterial(material, mainTexture);
    if (!program) {
        return false;
    }
    SetModel(*program, model);
    glBindVertexArray(gpu->vao);
    // Streams the mesh lacks read these constants.
    if (!gpu->hasNormals) {
        glVertexAttrib3f(kAttribNormal, 0.0f, 0.0f, -1.0f);
    }
    if (!gpu->hasColors) {
        glVertexAttrib4f(kAttribColor, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (!gpu->hasUV) {
        glVertexAttrib2f(kAttribUV, 0.0f, 0.0f);
    }
    if (!gpu->hasUV2) {
        glVertexAttrib2f(kAttribUV2, 0.0f, 0.0f);
    }
    // GL wants the offset in bytes while the range counts indices: offset 36 becomes 144.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(range.offset) *
                                                 sizeof(std::uint32_t)));
    // Unbinding keeps later index buffer binds from being recorded in this mesh's vertex array.
    glBindVertexArray(0);
    RenderStats& stats = RenderPipeline::currentStats();
    stats.drawCalls++;
    stats.triangles += range.count / 3;
    return true;
}

void RenderDevice::DrawVertices(const ImmediateVertex* vertices, std::size_t count, int mode,
                                Material& material, const Matrix4x4& model, Texture* mainTexture) {
    DeviceState& s = state();
    if (!s.hasContext || count == 0) {
        return;
    }
    GpuProgram* program = ApplyMaterial(material, mainTexture);
    if (!program) {
        return;
    }
    SetModel(*program, model);
    glBindVertexArray(s.immediateVao);
    // The array buffer binding is not part of the vertex array, so it must be bound again for
    // glBufferData to fill the right buffer.
    glBindBuffer(GL_ARRAY_BUFFER, s.immediateBuffer);
    // Replaces the whole storage on each call, so the driver can keep the old data for draws still
    // waiting instead of stalling. The vertices are copied, and the caller may free them
    // afterwards.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(ImmediateVertex)),
                 vertices, GL_STREAM_DRAW);
    glVertexAttrib3f(kAttribNormal, 0.0f, 0.0f, -1.0f);
    glVertexAttrib2f(kAttribUV2, 0.0f, 0.0f);
    glDrawArrays(PrimitiveOf(mode), 0, static_cast<GLsizei>(count));
    glBindVertexArray(0);
    RenderStats& stats = RenderPipeline::currentStats();
    stats.drawCalls++;
    // Only plain triangle lists count, 7 vertices as 2 triangles; strips and lines add a draw call
    // but no triangles.
    if (mode == GL::TRIANGLES) {
        stats.triangles += static_cast<int>(count / 3);
    }
}

Ref<Material> RenderDevice::BuiltinMaterial(const char* shaderName) {
    // The cache holds a reference to each material for the rest of the run. All callers asking for
    // one shader name share the same object, so a change made by one shows up for the others.
    static auto* cache = new std::map<std::string, Ref<Material>>();
    auto found = cache->find(shaderName);
    if (found != cache->end()) {
        return found->second;
    }
    auto material = New<Material>(Shader::Find(shaderName));
    material->name = std::string("Default ") + shaderName;
    cache->emplace(shaderName, material);
    return material;
}

void RenderDevice::SetImmediateMaterial(const Ref<Material>& material) {
    ImmediateMaterialSlot() = material;
}

// Refers to the slot itself, so what it shows changes with the next SetImmediateMaterial, and it
// is null after ContextLost.
const Ref<Material>& RenderDevice::immediateMaterial() {
    return ImmediateMaterialSlot();
}

}  // namespace engine
