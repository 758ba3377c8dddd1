#pragma once
// Builds the meshes of the piece prefabs from simple solids. Every mesh starts with its
// pick box: the 24 vertices and 12 triangles of the standard cube layout (faces +z, +y,
// -z, -y, -x, +x as triangle pairs), which the face picker and the tutorial's face touch
// read. The pick box is sub-mesh 0 and is not drawn (its material slot stays empty); the
// visible solids follow in sub-mesh 1.
//
// Solids are given in the piece's world proportions; `shapeScale` is the local scale the
// piece object carries, so vertices are divided by it and normals adjusted, and the piece
// looks as modelled once its transform scales it back.
//
// Every solid's faces carry uvs spanning 0 to 1, every vertex a colour (shading and the
// fixed colours of parts that take no palette colour), and the second uv set holds one
// texel for every vertex.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

class PieceMeshBuilder {
public:
    // The pick box of the given half size around `pickCentre` (in world proportions).
    PieceMeshBuilder(std::string name, const engine::Vector3& pickHalfSize,
                     const engine::Vector3& shapeScale = engine::Vector3::one(),
                     const engine::Vector3& pickCentre = engine::Vector3::zero());

    // Where the next solids go: rotated about and then moved to `origin`.
    void SetPlacement(const engine::Vector3& origin,
                      const engine::Quaternion& rotation = engine::Quaternion::identity());

    // A box; each of its six faces has uvs 0 to 1.
    void Box(const engine::Vector3& centre, const engine::Vector3& half,
             const engine::Color& colour);
    // A box whose top is smaller (a frustum), for hulls, plinths and roofs.
    void TaperedBox(const engine::Vector3& centre, const engine::Vector3& bottomHalf,
                    const engine::Vector2& topHalf, const engine::Color& colour);
    // A prism with a triangular cross-section in the y-z plane (a roof ridge along x).
    void Wedge(const engine::Vector3& centre, const engine::Vector3& half,
               const engine::Color& colour);
    // An upright cylinder from `bottom` up by `height`; caps optional. A top radius
    // different from the bottom one makes a cone or a truncated cone.
    void Cylinder(const engine::Vector3& bottom, float bottomRadius, float topRadius, float height,
                  int segments, const engine::Color& colour, bool caps = true);
    // The part of such a cylinder between two angles about y (radians), for striped
    // canopies; caps are pie slices.
    void CylinderSector(const engine::Vector3& bottom, float bottomRadius, float topRadius,
                        float height, int segments, float fromAngle, float toAngle,
                        const engine::Color& colour, bool caps = true);
    // A sphere (or an ellipsoid with different radii).
    void Sphere(const engine::Vector3& centre, const engine::Vector3& radii, int segments,
                const engine::Color& colour);
    // The part of a sphere between two longitudes (radians), for striped balls.
    void SphereSector(const engine::Vector3& centre, const engine::Vector3& radii, int segments,
                      float fromAngle, float toAngle, const engine::Color& colour);
    // A block with a half-round arch cut out of its underside, the arch running along z.
    void Arch(const engine::Vector3& centre, const engine::Vector3& half, float archRadius,
              int segments, const engine::Color& colour);
    // A flat quad facing `normal` (both sides when `twoSided`).
    void Quad(const engine::Vector3& centre, const engine::Vector3& right,
              const engine::Vector3& up, const engine::Color& colour, bool twoSided = true);

    // The mesh: sub-mesh 0 the pick box, sub-mesh 1 the solids (the pick box again when no
    // solid was added). uv2 holds `texel` at every vertex.
    // Palette entry 0's texel: an unpainted piece shows the first colour.
    static constexpr engine::Vector2 defaultTexel{0.0848f, 0.718f};

    engine::Ref<engine::Mesh> Finish(const engine::Vector2& texel = defaultTexel);

    // A mesh of the pick box alone, all of it drawn (colliders and the pieces' root boxes).
    static engine::Ref<engine::Mesh> PickBox(
        const std::string& name, const engine::Vector3& halfSize,
        const engine::Vector3& shapeScale = engine::Vector3::one());

private:
    int Add(const engine::Vector3& position, const engine::Vector3& normal,
            const engine::Vector2& uv, const engine::Color& colour);
    // Adds triangle (a, b, c) wound so that its front faces `outwards`.
    void Triangle(std::vector<int>& into, int a, int b, int c, const engine::Vector3& outwards);
    // A quad of four corners (in order round the edge) facing `normal`, uvs 0 to 1.
    void Face(const engine::Vector3 corners[4], const engine::Vector3& normal,
              const engine::Color& colour);
    engine::Vector3 Place(const engine::Vector3& p) const;
    engine::Vector3 PlaceNormal(const engine::Vector3& n) const;

    std::string name_;
    engine::Vector3 shapeScale_;
    engine::Vector3 origin_;
    engine::Quaternion rotation_ = engine::Quaternion::identity();
    std::vector<engine::Vector3> vertices_;
    std::vector<engine::Vector3> normals_;
    std::vector<engine::Vector2> uvs_;
    std::vector<engine::Color> colours_;
    std::vector<int> pickTriangles_;
    std::vector<int> solidTriangles_;
};

}  // namespace blockbox
