/*
 * Draws skin weights as coloured lines over the main camera's picture, giving each vertex the
 * colour of the bone that weighs most on it. Enabling the component registers an overlay pass,
 * which sets the camera's matrices and calls Draw; disabling removes it. Draw rebuilds the lines
 * every time, so they follow the current pose: bones are coloured first, then the posed vertices
 * become markers, bone lines and triangle edges. A line carries a palette index instead of a
 * colour, which lets Draw batch the lines by palette entry. The ownership planes come last and use
 * the same shared material.
 */
#include "game/skinning/SkinWeightViewer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderPipeline.h"

namespace blockbox {

using namespace engine;

namespace {

constexpr const char* kLineShader = "Lines";
constexpr const char* kDepthCompareProperty = "_ZTest";
constexpr const char* kDepthWriteProperty = "_ZWrite";

// Unit vectors, so planeSize is the distance from a plane's centre to its corners, not its side:
// size 1 gives sides of about 1.41.
const Vector3 kCornerDirections[4] = {
    Vector3(-1, -1, 0).normalized(), Vector3(1, -1, 0).normalized(), Vector3(-1, 1, 0).normalized(),
    Vector3(1, 1, 0).normalized()};

SixFloatRecord LineOf(const Vector3& a, const Vector3& b, int colour) {
    return {a.x, a.y, a.z, b.x, b.y, b.z, colour};
}

// The slot (0 to 3) of the weight that weighs most; ties go to the first slot.
int DominantSlot(const BoneWeight& w) {
    if (w.weight1 > w.weight0 && w.weight1 > w.weight2 && w.weight1 > w.weight3) {
        return 1;
    }
    if (w.weight2 > w.weight0 && w.weight2 > w.weight1 && w.weight2 > w.weight3) {
        return 2;
    }
    if (w.weight3 > w.weight0 && w.weight3 > w.weight1 && w.weight3 > w.weight2) {
        return 3;
    }
    return 0;
}

int BoneInSlot(const BoneWeight& w, int slot) {
    const int indices[4] = {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3};
    return indices[slot];
}

}  // namespace

void SkinWeightViewer::OnEnable() {
    // Drawn after the cameras, with the main camera's matrices, over its depth buffer.
    Ref<SkinWeightViewer> self(this);
    // The pass outlives this call, so it checks the viewer and the main camera each time it runs.
    // A camera that renders into a texture is skipped.
    overlayPass_ = RenderPipeline::AddOverlayPass([self] {
        const SkinWeightViewer* viewer = self.get();
        Ref<Camera> camera = Camera::main();
        if (!viewer || !camera || camera->targetTexture) {
            return;
        }
        GL::PushMatrix();
        GL::Viewport(camera->pixelRect());
        GL::LoadProjectionMatrix(camera->projectionMatrix());
        GL::SetModelview(camera->worldToCameraMatrix());
        // The depth test is switched off again after drawing, whatever drawOnTop says, and the
        // matrix push and pop likewise keep this pass's matrices from leaking into later drawing.
        RenderDevice::SetDepthTestEnabled(!viewer->drawOnTop);
        viewer->Draw();
        RenderDevice::SetDepthTestEnabled(false);
        GL::PopMatrix();
    });
}

void SkinWeightViewer::OnDisable() {
    // Zero means that no pass is registered; resetting it keeps a second call from removing the
    // pass again.
    if (overlayPass_ != 0) {
        RenderPipeline::RemoveOverlayPass(overlayPass_);
        overlayPass_ = 0;
    }
}

void SkinWeightViewer::AddOwnershipPlane(const Ref<Transform>& owner, const Vector3& worldPoint,
                                         const Quaternion& worldRotation) {
    planes.emplace_back(owner, worldPoint, worldRotation);
}

const std::vector<Color>& SkinWeightViewer::basePalette() {
    static const std::vector<Color> palette = {Color(0, 1, 1, 1),
                                               Color(0, 1, 0, 1),
                                               Color(1, 0, 1, 1),
                                               Color(1, 0, 0, 1),
                                               Color(1, 0.92156863f, 0.015686275f, 1),
                                               Color(1, 0.5f, 0, 1)};
    return palette;
}

// The base colours followed by the same colours at half brightness, so with six base entries index
// 3 is red and index 9 dark red.
const std::vector<Color>& SkinWeightViewer::doublePalette() {
    static const std::vector<Color> palette = [] {
        std::vector<Color> colours = basePalette();
        for (const Color& c : basePalette()) {
            colours.emplace_back(c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, 1.0f);
        }
        return colours;
    }();
    return palette;
}

// One material serves all viewers, so its colour and depth settings may come from another viewer's
// last draw. Draw therefore sets them again before each use.
Ref<Material> SkinWeightViewer::LineMaterial() {
    static Ref<Material> material;
    if (!material) {
        material = New<Material>(Shader::Find(kLineShader));
    }
    return material;
}

// Walks down the hierarchy and gives each bone a colour that differs from the last two coloured
// bones above it. Transforms that aren't in `bones` are passed through without using up a colour.
// The palette needs at least three entries, or the search for a free one may never end.
void SkinWeightViewer::AssignBoneColours(const Transform& t, std::vector<int>& visited, int next,
                                         int previous, int beforePrevious,
                                         const std::vector<Ref<Transform>>& bones,
                                         std::vector<int>& colourIndices) const {
    const int paletteSize = static_cast<int>(currentPalette().size());
    visited.push_back(t.GetInstanceID());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        if (bones[b].get() != &t) {
            continue;
        }
        // The start call passes -1 for both, which no index equals. Further down, with previous 1
        // and beforePrevious 0, a `next` of 1 moves on to 2.
        while (next == previous || next == beforePrevious) {
            next = (next + 1) % paletteSize;
        }
        colourIndices[b] = next;
        beforePrevious = previous;
        previous = next;
        break;
    }
    // `next` is passed by value, so a child's subtree doesn't shift its siblings: below a top bone
    // with colour 0 the children start at 1, 2 and 3.
    for (const Transform* child : t.children()) {
        next = (next + 1) % paletteSize;
        AssignBoneColours(*child, visited, next, previous, beforePrevious, bones, colourIndices);
    }
}

std::vector<SixFloatRecord> SkinWeightViewer::BuildLines() const {
    std::vector<SixFloatRecord> lines;
    for (const Ref<SkinnedMeshRenderer>& renderer :
         gameObjectPtr()->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (!renderer->bones.empty()) {
            AddRendererLines(*renderer, lines);
        }
    }
    return lines;
}

// Appends to `lines`, which all renderers share, and returns without adding anything when the mesh
// or its weights are missing.
void SkinWeightViewer::AddRendererLines(const SkinnedMeshRenderer& renderer,
                                        std::vector<SixFloatRecord>& lines) const {
    const std::vector<Ref<Transform>>& bones = renderer.bones;
    std::vector<Vector3> bonePositions(bones.size());
    for (std::size_t b = 0; b < bones.size(); ++b) {
        // A missing bone keeps its slot, because the vertices refer to bones by index.
        bonePositions[b] = bones[b] ? bones[b]->position() : Vector3::zero();
    }
    std::vector<int> colours(bones.size(), 0);
    std::vector<int> visited;
    // Bones reached by an earlier walk are skipped, and each separate root starts again at colour
    // 0. If a child is listed before its parent, the parent's later walk colours the child anew.
    for (const Ref<Transform>& bone : bones) {
        if (!bone ||
            std::find(visited.begin(), visited.end(), bone->GetInstanceID()) != visited.end()) {
            continue;
        }
        AssignBoneColours(*bone, visited, 0, -1, -1, bones, colours);
    }

    const Ref<Mesh>& shared = renderer.sharedMesh();
    if (!shared) {
        return;
    }
    // Positions come from the baked pose and weights from the shared mesh, matched by vertex
    // index. This is why there must be at least as many vertices as weights.
    auto baked = New<Mesh>();
    renderer.BakeMesh(baked);
    const std::vector<Vector3>& vertices = baked->vertices();
    const std::vector<BoneWeight>& weights = shared->boneWeights();
    const Transform* own = renderer.gameObjectPtr()->transformPtr();
    const Matrix4x4 toWorld = Matrix4x4::TRS(own->position(), own->rotation(), Vector3::one());
    if (weights.empty() || vertices.size() < weights.size()) {
        return;
    }
    const int boneCount = static_cast<int>(bones.size());
    // A bone index outside the list falls back to colour 0, so a vertex with a bad index still
    // gets its marker but no bone line.
    auto colourOf = [&](int bone) { return bone >= 0 && bone < boneCount ? colours[bone] : 0; };
    auto passes = [this](int bone) { return onlyNode == -1 || bone == onlyNode; };
    std::vector<int> dominant(weights.size());
    std::vector<Vector3> world(weights.size());
    // Half the length of a marker line: markerSize 1 gives arms of 0.05 and a cross 0.1 wide. Zero
    // or less turns the markers off.
    const float arm = markerSize / 10.0f * 0.5f;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const int bone = BoneInSlot(weights[k], DominantSlot(weights[k]));
        dominant[k] = bone;
        const Vector3 v = toWorld.MultiplyPoint3x4(vertices[k]);
        world[k] = v;
        const int colour = colourOf(bone);
        if (drawBoneLines && passes(bone) && bone >= 0 && bone < boneCount) {
            lines.push_back(LineOf(v, bonePositions[bone], colour));
        }
        if (arm > 0.0f && passes(bone)) {
            lines.push_back(LineOf(v + Vector3::down() * arm, v + Vector3::up() * arm, colour));
            lines.push_back(LineOf(v + Vector3::left() * arm, v + Vector3::right() * arm, colour));
        }
    }
    if (!drawTriangleEdges) {
        return;
    }
    const std::vector<int> triangles = shared->triangles();
    const int weighted = static_cast<int>(weights.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int corners[3] = {triangles[t], triangles[t + 1], triangles[t + 2]};
        int added = 0;
        for (int e = 0; e < 3; ++e) {
            const int a = corners[e];
            const int b = corners[(e + 1) % 3];
            if (a < 0 || b < 0 || a >= weighted || b >= weighted) {
                continue;
            }
            // An edge is drawn only when both ends have the same dominant bone, so the borders
            // between regions show up as gaps.
            if (dominant[a] == dominant[b] && passes(dominant[a])) {
                lines.push_back(LineOf(world[a], world[b], colourOf(dominant[a])));
                ++added;
            }
        }
        // Three added edges mean that the whole triangle belongs to one bone, and they are the
        // last three lines, so cutting the tail removes just them. What stays are triangles on a
        // border: corners owned by bones 2, 2 and 5 keep one edge.
        if (added == 3 && hideSolidTriangles) {
            lines.resize(lines.size() - 3);
        }
    }
}

// Must be called before SetPass, which puts the material's values into effect for the drawing that
// follows.
void SkinWeightViewer::SetDepthSettings(Material& material) const {
    material.SetFloat(kDepthCompareProperty, drawOnTop ? 0.0f : 4.0f);
    material.SetFloat(kDepthWriteProperty, drawOnTop ? 0.0f : 1.0f);
}

void SkinWeightViewer::Draw() const {
    if (gameObjectPtr()->GetComponentsInChildren<SkinnedMeshRenderer>().empty()) {
        return;
    }
    const std::vector<Color>& palette = currentPalette();
    const std::vector<SixFloatRecord> lines = BuildLines();
    Ref<Material> material = LineMaterial();
    if (!material) {
        return;
    }
    // The colour is set on the material and holds for a whole batch, so the lines are drawn one
    // palette entry at a time. Entries without lines are skipped before any state is set.
    for (int colour = 0; colour < static_cast<int>(palette.size()); ++colour) {
        bool any = false;
        for (const SixFloatRecord& line : lines) {
            any = any || line.colourIndex == colour;
        }
        if (!any) {
            continue;
        }
        material->SetColor(palette[colour]);
        SetDepthSettings(*material);
        material->SetPass(0);
        GL::PushMatrix();
        GL::Begin(GL::LINES);
        for (const SixFloatRecord& line : lines) {
            if (line.colourIndex == colour) {
                GL::Vertex3(line.startX, line.startY, line.startZ);
                GL::Vertex3(line.endX, line.endY, line.endZ);
            }
        }
        GL::End();
        GL::PopMatrix();
    }
    // Zero hides the planes, and the sign picks white or black. A negative size only swaps
    // opposite corners, so the square stays the same.
    if (planeSize == 0.0f) {
        return;
    }
    material->SetColor(planeSize > 0.0f ? Color::white() : Color::black());
    SetDepthSettings(*material);
    material->SetPass(0);
    GL::Begin(GL::LINES);
    for (const OwnershipPlane& plane : planes) {
        if (!plane.owner) {
            continue;
        }
        // Built from the owner's present position and rotation, so a plane moves with its owner;
        // the owner's scale doesn't enter.
        const Vector3 centre = plane.owner->position() + plane.owner->rotation() * plane.localPoint;
        const Quaternion rotation = plane.owner->rotation() * plane.localRotation;
        Vector3 corners[4];
        for (int c = 0; c < 4; ++c) {
            corners[c] = centre + rotation * (kCornerDirections[c] * planeSize);
        }
        // Joins each corner to the three others, which gives the four sides and both diagonals,
        // each drawn twice.
        for (int a = 0; a < 4; ++a) {
            for (int b = 0; b < 4; ++b) {
                if (a != b) {
                    GL::Vertex(corners[a]);
                    GL::Vertex(corners[b]);
                }
            }
        }
    }
    GL::End();
}

}  // namespace blockbox
