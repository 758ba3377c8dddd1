// The solids in the order of the header: the pick box (constructor), placement, boxes,
// wedges, cylinders, spheres, arches, quads, then the finished meshes.
#include "app/board/PieceMeshBuilder.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/mesh/PrimitiveMeshes.h"

namespace blockbox {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Works per component, so no component of b may be zero. Here b is the shape scale or a sphere's
// radii.
Vector3 Divide(const Vector3& a, const Vector3& b) {
    return {a.x / b.x, a.y / b.y, a.z / b.z};
}

Vector3 Multiply(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// The six faces in the standard cube order, with the direction that is "up" on each.
constexpr int kFaces = 6;
const Vector3 kFaceNormals[kFaces] = {Vector3(0, 0, 1),  Vector3(0, 1, 0),  Vector3(0, 0, -1),
                                      Vector3(0, -1, 0), Vector3(-1, 0, 0), Vector3(1, 0, 0)};
const Vector3 kFaceUps[kFaces] = {Vector3(0, 1, 0), Vector3(0, 0, 1), Vector3(0, 1, 0),
                                  Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, 1, 0)};

}  // namespace

// Puts the pick box in first, so its vertices start at index 0 and the cube's own triangle indices
// can be used unchanged. Sizes are given as they should appear after the object's scale, which is
// divided out here. With a half size of 0.5 and a scale of 2, a cube vertex at 0.5 becomes 0.5 x 1
// = 0.5, is stored as 0.25, and the transform brings it back to 0.5.
PieceMeshBuilder::PieceMeshBuilder(std::string name, const Vector3& pickHalfSize,
                                   const Vector3& shapeScale, const Vector3& pickCentre)
    : name_(std::move(name)), shapeScale_(shapeScale) {
    // The engine's own cube, so the layout is exactly the one pickers expect.
    engine::Ref<engine::Mesh> cube = engine::PrimitiveMeshes::Create(engine::PrimitiveType::Cube);
    const std::vector<Vector3>& vertices = cube->vertices();
    const std::vector<Vector3>& normals = cube->normals();
    const std::vector<Vector2>& uvs = cube->uv();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3 world = Multiply(vertices[i], pickHalfSize * 2.0f) + pickCentre;
        Add(Divide(world, shapeScale_), PlaceNormal(normals[i]), uvs[i], Color::white());
    }
    pickTriangles_ = cube->triangles();
}

// Affects only solids added afterwards, since vertices are stored already placed. A new call
// replaces the previous placement and does not add to it.
void PieceMeshBuilder::SetPlacement(const Vector3& origin, const engine::Quaternion& rotation) {
    origin_ = origin;
    rotation_ = rotation;
}

// Rotates, then moves, then divides by the scale. The division must come last because it cancels
// the scale the object's transform applies to the finished mesh. Without rotation, point (1, 0, 0)
// with origin (0, 1, 0) and scale 2 is stored as (0.5, 0.5, 0).
Vector3 PieceMeshBuilder::Place(const Vector3& p) const {
    return Divide(rotation_ * p + origin_, shapeScale_);
}

Vector3 PieceMeshBuilder::PlaceNormal(const Vector3& n) const {
    // Normals go through the inverse transpose of the scale the transform undoes.
    return Multiply(rotation_ * n, shapeScale_).normalized();
}

// The four arrays grow together so that one index names the same vertex in each. The returned
// index is what Triangle expects.
int PieceMeshBuilder::Add(const Vector3& position, const Vector3& normal, const Vector2& uv,
                          const Color& colour) {
    vertices_.push_back(position);
    normals_.push_back(normal);
    uvs_.push_back(uv);
    colours_.push_back(colour);
    return static_cast<int>(vertices_.size()) - 1;
}

// Sets the winding from the stored positions, so callers may pass corners in either order but must
// add the vertices first. With a at the origin, b at (1, 0, 0) and c at (0, 1, 0), the cross
// product is (0, 0, 1); if outwards is (0, 0, -1) the dot product is negative and a, c, b is
// stored. A triangle without area gives 0 and keeps its order.
void PieceMeshBuilder::Triangle(std::vector<int>& into, int a, int b, int c,
                                const Vector3& outwards) {
    const Vector3 n = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    if (Vector3::Dot(n, outwards) < 0.0f) {
        std::swap(b, c);
    }
    into.insert(into.end(), {a, b, c});
}

// Takes four corners of a flat face in texture order: (0,0), (1,0), (1,1), (0,1). Each face gets
// its own four vertices, so neighbouring faces do not share normals and the edges stay sharp.
void PieceMeshBuilder::Face(const Vector3 corners[4], const Vector3& normal, const Color& colour) {
    const Vector3 n = PlaceNormal(normal);
    const int i0 = Add(Place(corners[0]), n, {0, 0}, colour);
    const int i1 = Add(Place(corners[1]), n, {1, 0}, colour);
    const int i2 = Add(Place(corners[2]), n, {1, 1}, colour);
    const int i3 = Add(Place(corners[3]), n, {0, 1}, colour);
    // Divided by the scale where the normal is multiplied by it. In the winding test the two
    // cancel, leaving a sum of squares, so an uneven scale cannot turn the sign.
    const Vector3 outwards = Divide(rotation_ * normal, shapeScale_);
    Triangle(solidTriangles_, i0, i3, i2, outwards);
    Triangle(solidTriangles_, i0, i2, i1, outwards);
}

void PieceMeshBuilder::Box(const Vector3& centre, const Vector3& half, const Color& colour) {
    TaperedBox(centre, half, Vector2(half.x, half.z), colour);
}

// The centre is at half height and bottomHalf.y is half the height. topHalf is flat, so its y
// holds the half depth along z.
void PieceMeshBuilder::TaperedBox(const Vector3& centre, const Vector3& bottomHalf,
                                  const Vector2& topHalf, const Color& colour) {
    const float y0 = centre.y - bottomHalf.y;
    const float y1 = centre.y + bottomHalf.y;
    auto at = [&](float sx, float sz, bool top) {
        const float hx = top ? topHalf.x : bottomHalf.x;
        const float hz = top ? topHalf.y : bottomHalf.z;
        return Vector3(centre.x + sx * hx, top ? y1 : y0, centre.z + sz * hz);
    };
    for (int face = 0; face < kFaces; ++face) {
        const Vector3 n = kFaceNormals[face];
        const Vector3 up = kFaceUps[face];
        const Vector3 right = Vector3::Cross(n, up);
        // Corners in (u, v) order: (0,0), (1,0), (1,1), (0,1) on the face.
        Vector3 corners[4];
        const float du[4] = {-1, 1, 1, -1};
        const float dv[4] = {-1, -1, 1, 1};
        for (int k = 0; k < 4; ++k) {
            // For the first face, normal (0, 0, 1) and up (0, 1, 0) give right (-1, 0, 0), so k =
            // 0 yields (1, -1, 1). The signs of x and z then choose the side and a positive y
            // chooses the top size.
            const Vector3 p = n + right * du[k] + up * dv[k];  // a corner of the unit cube
            corners[k] = at(p.x, p.z, p.y > 0.0f);
        }
        Vector3 normal = n;
        if (n.y == 0.0f) {
            // A slanted side leans inwards by the taper.
            const float inset = (n.x != 0.0f) ? bottomHalf.x - topHalf.x : bottomHalf.z - topHalf.y;
            // The normal is the outward direction times the full height, plus the inset upwards.
            // With half sizes of 1 below and 0.5 above, the height is 2 and the inset 0.5, giving
            // (2, 0.5); the side runs along (-0.5, 2), and the dot product is 0. A top wider than
            // the bottom makes the inset negative and tips the normal down.
            normal = (n * (2.0f * bottomHalf.y) + Vector3(0, inset, 0)).normalized();
        }
        Face(corners, normal, colour);
    }
}

// A roof shape whose ridge runs along x above the middle of the base, at full height.
void PieceMeshBuilder::Wedge(const Vector3& centre, const Vector3& half, const Color& colour) {
    const Vector3 c = centre;
    const float x0 = c.x - half.x, x1 = c.x + half.x;
    const float y0 = c.y - half.y, y1 = c.y + half.y;
    const float z0 = c.z - half.z, z1 = c.z + half.z;
    // Bottom.
    const Vector3 bottom[4] = {{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}};
    Face(bottom, Vector3::down(), colour);
    // The two slopes.
    const Vector3 front[4] = {{x1, y0, z0}, {x0, y0, z0}, {x0, y1, c.z}, {x1, y1, c.z}};
    // The slope climbs 2 * half.y over a depth of half.z, and swapping those two, with z pointing
    // outwards, gives the perpendicular. At half.y 0.5 and half.z 1 it is (0, 1, -1) before
    // normalising.
    Face(front, Vector3(0.0f, half.z, -2.0f * half.y).normalized(), colour);
    const Vector3 back[4] = {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, c.z}, {x0, y1, c.z}};
    Face(back, Vector3(0.0f, half.z, 2.0f * half.y).normalized(), colour);
    // The gable ends.
    for (float sx : {-1.0f, 1.0f}) {
        const float x = sx < 0 ? x0 : x1;
        // The ends are triangles, so they bypass Face and add three vertices each, with the ridge
        // at the top middle of the texture.
        const Vector3 n = PlaceNormal(Vector3(sx, 0, 0));
        const int a = Add(Place({x, y0, z0}), n, {0, 0}, colour);
        const int b = Add(Place({x, y0, z1}), n, {1, 0}, colour);
        const int t = Add(Place({x, y1, c.z}), n, {0.5f, 1}, colour);
        Triangle(solidTriangles_, a, b, t, Divide(rotation_ * Vector3(sx, 0, 0), shapeScale_));
    }
}

void PieceMeshBuilder::Cylinder(const Vector3& bottom, float bottomRadius, float topRadius,
                                float height, int segments, const Color& colour, bool caps) {
    CylinderSector(bottom, bottomRadius, topRadius, height, segments, 0.0f,
                   2.0f * engine::Mathf::PI, colour, caps);
}

// Angles are in radians, from +x towards +z. Height must not be zero and segments must be at least
// 1. A partial sector is left open along its two straight cuts: caps closes only the bottom and
// top.
void PieceMeshBuilder::CylinderSector(const Vector3& bottom, float bottomRadius, float topRadius,
                                      float height, int segments, float fromAngle, float toAngle,
                                      const Color& colour, bool caps) {
    const float span = toAngle - fromAngle;
    // This is the upward part of the side's normal. Radii 1 and 0.5 over a height of 2 give 0.25,
    // and (1, 0.25) is perpendicular to the side's direction (-0.5, 2).
    const float slope = (bottomRadius - topRadius) / height;
    const int base = static_cast<int>(vertices_.size());
    // The loop includes the last segment's end, so a full circle has two columns at the same
    // place. They need different u values, or the texture would run backwards across the seam.
    for (int s = 0; s <= segments; ++s) {
        const float angle = fromAngle + span * s / segments;
        const Vector3 dir(std::cos(angle), 0.0f, std::sin(angle));
        const Vector3 n = PlaceNormal((dir + Vector3(0, slope, 0)).normalized());
        // The side takes the middle of its texture, so its top and bottom rims show.
        const float u = 0.2f + 0.6f * static_cast<float>(s) / segments;
        Add(Place(bottom + dir * bottomRadius), n, {u, 0}, colour);
        Add(Place(bottom + dir * topRadius + Vector3(0, height, 0)), n, {u, 1}, colour);
    }
    for (int s = 0; s < segments; ++s) {
        // Each column adds its bottom vertex, then its top one, so a and a + 1 are this column and
        // a + 2 and a + 3 the next.
        const int a = base + 2 * s;
        // The direction is taken at the middle of the segment, where it points straight out of
        // that strip.
        const float angle = fromAngle + span * (s + 0.5f) / segments;
        const Vector3 out =
            Divide(rotation_ * Vector3(std::cos(angle), 0, std::sin(angle)), shapeScale_);
        Triangle(solidTriangles_, a, a + 1, a + 3, out);
        Triangle(solidTriangles_, a, a + 3, a + 2, out);
    }
    if (!caps) {
        return;
    }
    for (int end = 0; end < 2; ++end) {
        const float radius = end == 0 ? bottomRadius : topRadius;
        // A cone's pointed end has no disc to close.
        if (radius <= 0.0f) {
            continue;
        }
        const Vector3 normal = end == 0 ? Vector3::down() : Vector3::up();
        const Vector3 centre = bottom + Vector3(0, end == 0 ? 0.0f : height, 0);
        const Vector3 n = PlaceNormal(normal);
        // The cap repeats the rim with vertices of its own, because it needs a flat normal and a
        // round cut from the texture instead of the side's values. The triangles fan out from this
        // middle vertex.
        const int middle = Add(Place(centre), n, {0.5f, 0.5f}, colour);
        const int first = static_cast<int>(vertices_.size());
        for (int s = 0; s <= segments; ++s) {
            const float angle = fromAngle + span * s / segments;
            const Vector3 dir(std::cos(angle), 0.0f, std::sin(angle));
            Add(Place(centre + dir * radius), n, {0.5f + 0.5f * dir.x, 0.5f + 0.5f * dir.z},
                colour);
        }
        const Vector3 out = Divide(rotation_ * normal, shapeScale_);
        for (int s = 0; s < segments; ++s) {
            Triangle(solidTriangles_, middle, first + s, first + s + 1, out);
        }
    }
}

void PieceMeshBuilder::Sphere(const Vector3& centre, const Vector3& radii, int segments,
                              const Color& colour) {
    SphereSector(centre, radii, segments, 0.0f, 2.0f * engine::Mathf::PI, colour);
}

void PieceMeshBuilder::SphereSector(const Vector3& centre, const Vector3& radii, int segments,
                                    float fromAngle, float toAngle, const Color& colour) {
    // As many rings as a whole sphere of the same density would have.
    const float fraction = std::max(0.05f, (toAngle - fromAngle) / (2.0f * engine::Mathf::PI));
    const int rings = std::max(3, static_cast<int>(std::lround(segments / fraction / 2.0f)));
    const int base = static_cast<int>(vertices_.size());
    for (int r = 0; r <= rings; ++r) {
        const float phi = engine::Mathf::PI * r / rings;  // 0 at the bottom
        // Every ring has segments + 1 vertices, even at the poles where they coincide, so the
        // index arithmetic below holds for all rings.
        for (int s = 0; s <= segments; ++s) {
            const float theta = fromAngle + (toAngle - fromAngle) * s / segments;
            const Vector3 unit(std::sin(phi) * std::cos(theta), -std::cos(phi),
                               std::sin(phi) * std::sin(theta));
            const Vector3 p = centre + Multiply(unit, radii);
            // On a stretched sphere the normal is the unit direction divided by the radii, not the
            // direction itself. With radii (2, 1, 1), the direction (0.7, 0.7, 0) becomes (0.35,
            // 0.7, 0) before normalising, closer to upright. No radius may be zero.
            const Vector3 n = Divide(unit, radii).normalized();
            Add(Place(p), PlaceNormal(n),
                {0.2f + 0.6f * static_cast<float>(s) / segments, static_cast<float>(r) / rings},
                colour);
        }
    }
    const int stride = segments + 1;
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const int a = base + r * stride + s;
            const Vector3 mid = (vertices_[a] + vertices_[a + stride + 1]) * 0.5f;
            // Both points are already in stored space, so their difference needs no further
            // rotation or scaling.
            const Vector3 out = mid - Place(centre);
            Triangle(solidTriangles_, a, a + stride, a + stride + 1, out);
            Triangle(solidTriangles_, a, a + stride + 1, a + 1, out);
        }
    }
}

// A block with a half-round tunnel along z, whose axis lies on the bottom plane at centre.x. The
// opening stays within the outline only while archRadius is at most half.x and at most the full
// height, 2 * half.y.
void PieceMeshBuilder::Arch(const Vector3& centre, const Vector3& half, float archRadius,
                            int segments, const Color& colour) {
    const float x0 = centre.x - half.x, x1 = centre.x + half.x;
    const float y0 = centre.y - half.y, y1 = centre.y + half.y;
    const float z0 = centre.z - half.z, z1 = centre.z + half.z;
    // Top, the outer sides along z, and the two feet.
    const Vector3 top[4] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    Face(top, Vector3::up(), colour);
    const Vector3 left[4] = {{x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}};
    Face(left, Vector3::left(), colour);
    const Vector3 right[4] = {{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}};
    Face(right, Vector3::right(), colour);
    const float innerLeft = centre.x - archRadius;
    const float innerRight = centre.x + archRadius;
    const Vector3 footL[4] = {{x0, y0, z0}, {innerLeft, y0, z0}, {innerLeft, y0, z1}, {x0, y0, z1}};
    Face(footL, Vector3::down(), colour);
    const Vector3 footR[4] = {
        {innerRight, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {innerRight, y0, z1}};
    Face(footR, Vector3::down(), colour);
    // The arch's curved underside.
    const int base = static_cast<int>(vertices_.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = engine::Mathf::PI * s / segments;
        const Vector3 dir(std::cos(angle), std::sin(angle), 0.0f);
        const Vector3 p(centre.x + dir.x * archRadius, y0 + dir.y * archRadius, 0.0f);
        // The underside is seen from inside the opening, so its normals point back to the tunnel's
        // axis.
        const Vector3 n = PlaceNormal(dir * -1.0f);
        const float u = static_cast<float>(s) / segments;
        Add(Place({p.x, p.y, z0}), n, {u, 0}, colour);
        Add(Place({p.x, p.y, z1}), n, {u, 1}, colour);
    }
    for (int s = 0; s < segments; ++s) {
        const int a = base + 2 * s;
        const float angle = engine::Mathf::PI * (s + 0.5f) / segments;
        const Vector3 inwards =
            Divide(rotation_ * Vector3(-std::cos(angle), -std::sin(angle), 0.0f), shapeScale_);
        Triangle(solidTriangles_, a, a + 1, a + 3, inwards);
        Triangle(solidTriangles_, a, a + 3, a + 2, inwards);
    }
    // Front and back: fans from the arch's points to the outline.
    for (float sz : {-1.0f, 1.0f}) {
        const float z = sz < 0 ? z0 : z1;
        const Vector3 normal(0, 0, sz);
        const Vector3 n = PlaceNormal(normal);
        const Vector3 out = Divide(rotation_ * normal, shapeScale_);
        // Maps the block's whole outline to 0..1, so the texture runs unbroken across all the
        // triangles of the front or back.
        auto uvOf = [&](float x, float y) {
            return Vector2((x - x0) / (x1 - x0), (y - y0) / (y1 - y0));
        };
        const int topLeft = Add(Place({x0, y1, z}), n, uvOf(x0, y1), colour);
        const int topRight = Add(Place({x1, y1, z}), n, uvOf(x1, y1), colour);
        const int bottomLeft = Add(Place({x0, y0, z}), n, uvOf(x0, y0), colour);
        const int bottomRight = Add(Place({x1, y0, z}), n, uvOf(x1, y0), colour);
        int previous = -1;
        for (int s = 0; s <= segments; ++s) {
            // The points run from the right foot over the top to the left foot. With 4 segments,
            // the strips ending at 45 and 90 degrees fan to the top right corner and those ending
            // at 135 and 180 to the top left. The small allowance keeps the 90 degree point on the
            // right despite rounding.
            const float angle = engine::Mathf::PI * s / segments;
            const float x = centre.x + std::cos(angle) * archRadius;
            const float y = y0 + std::sin(angle) * archRadius;
            const int point = Add(Place({x, y, z}), n, uvOf(x, y), colour);
            if (previous >= 0) {
                // Points right of the middle fan to the top right corner, the rest to the
                // top left.
                Triangle(solidTriangles_, previous, point,
                         angle <= engine::Mathf::PI * 0.5f + 1e-4f ? topRight : topLeft, out);
            }
            // The first and last points each add a triangle down the outside of their leg, which
            // the fans do not reach.
            if (s == 0) {
                Triangle(solidTriangles_, bottomRight, point, topRight, out);
            }
            if (s == segments) {
                Triangle(solidTriangles_, bottomLeft, topLeft, point, out);
            }
            // Fills the gap between the two fans up to the top edge. The division rounds down to
            // the last point that fans right: point 2 at 90 degrees with 4 segments, and point 2
            // at 72 degrees with 5.
            if (s == segments / 2) {
                Triangle(solidTriangles_, point, topRight, topLeft, out);
            }
            previous = point;
        }
    }
}

void PieceMeshBuilder::Quad(const Vector3& centre, const Vector3& right, const Vector3& up,
                            const Color& colour, bool twoSided) {
    // right and up reach from the centre to the edges, so the quad is twice as long each way. They
    // must not be parallel. Right (1, 0, 0) and up (0, 1, 0) give a normal of (0, 0, -1), and
    // swapping them turns the quad round.
    const Vector3 normal = Vector3::Cross(up, right).normalized();
    const Vector3 corners[4] = {centre - right - up, centre + right - up, centre + right + up,
                                centre - right + up};
    Face(corners, normal, colour);
    if (twoSided) {
        // Left and right change places so that the picture also reads the right way round from
        // behind.
        const Vector3 flipped[4] = {corners[1], corners[0], corners[3], corners[2]};
        Face(flipped, normal * -1.0f, colour);
    }
}

engine::Ref<engine::Mesh> PieceMeshBuilder::Finish(const Vector2& texel) {
    auto mesh = engine::New<engine::Mesh>();
    mesh->name = name_;
    const std::size_t count = vertices_.size();
    mesh->SetVertices(vertices_);
    mesh->SetNormals(normals_);
    mesh->SetUV(uvs_);
    // Every vertex gets the same texel, so one finished mesh takes one palette colour.
    mesh->SetUV2(std::vector<Vector2>(count, texel));
    mesh->SetColors(colours_);
    mesh->SetSubMeshCount(2);
    mesh->SetTriangles(pickTriangles_, 0, false);
    // Submesh 0 is the pick box and submesh 1 the visible solids. When no solid was added, the box
    // is used for both, so submesh 1 is not left empty.
    mesh->SetTriangles(solidTriangles_.empty() ? pickTriangles_ : solidTriangles_, 1, false);
    mesh->RecalculateBounds();
    return mesh;
}

engine::Ref<engine::Mesh> PieceMeshBuilder::PickBox(const std::string& name,
                                                    const Vector3& halfSize,
                                                    const Vector3& shapeScale) {
    // The constructor alone produces the box, so nothing is added to the builder. Unlike Finish,
    // this sets a single list of triangles and uses the default texel.
    PieceMeshBuilder builder(name, halfSize, shapeScale);
    auto mesh = engine::New<engine::Mesh>();
    mesh->name = name;
    const std::size_t count = builder.vertices_.size();
    mesh->SetVertices(builder.vertices_);
    mesh->SetNormals(builder.normals_);
    mesh->SetUV(builder.uvs_);
    mesh->SetUV2(std::vector<Vector2>(count, defaultTexel));
    mesh->SetColors(builder.colours_);
    mesh->SetTriangles(builder.pickTriangles_);
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace blockbox
