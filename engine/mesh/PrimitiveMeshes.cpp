/*
 * Builds the primitive shapes as indexed triangle meshes and caches one shared mesh per shape.
 * Each Make function fills a fresh Builder: it adds vertices, joins them by index into triangles
 * that face a given outward direction, and lets Finish turn the arrays into a Mesh. Round shapes
 * come from Revolve, which sweeps a profile around y and can append to a builder that already
 * holds geometry, so a capsule or cylinder is assembled piece by piece. Create returns a new mesh
 * on each call, while Get keeps the first one it makes for a shape.
 */
#include "engine/mesh/PrimitiveMeshes.h"

#include <cmath>
#include <functional>

namespace engine {

namespace {

// Add grows the three vertex arrays together, so one index names a position, its normal and its
// uv. Triangles refer to those indices, which means the vertices must be added first.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;

    int Add(const Vector3& position, const Vector3& normal, const Vector2& uv) {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<int>(vertices.size()) - 1;
    }
    // Front faces are clockwise seen from outside: Cross(b - a, c - a) points outwards.
    void Triangle(int a, int b, int c, const Vector3& outwards) {
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The caller may pass the corners in either order: a cross product pointing against
        // `outwards` means the winding is reversed, and swapping two corners turns it round. A dot
        // product of exactly 0 leaves the order as given.
        if (Vector3::Dot(n, outwards) < 0.0f) {
            std::swap(b, c);
        }
        triangles.insert(triangles.end(), {a, b, c});
    }
    // Hands the arrays over with std::move, so a builder is finished once and then discarded. The
    // bounds come last because they depend on the vertices.
    Ref<Mesh> Finish(const char* name) {
        auto mesh = New<Mesh>();
        mesh->name = name;
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUV(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        mesh->RecalculateBounds();
        return mesh;
    }
};

Ref<Mesh> MakeCube() {
    Builder b;
    // Face order matters to callers mapping triangle indices to faces (see the header).
    const Vector3 normals[6] = {Vector3::forward(), Vector3::up(),   Vector3::back(),
                                Vector3::down(),    Vector3::left(), Vector3::right()};
    // The up vector of each face fixes which way its uv v axis runs; it must not be parallel to
    // the face normal, or the cross product below would be zero and the face would collapse.
    const Vector3 ups[6] = {Vector3::up(),      Vector3::forward(), Vector3::up(),
                            Vector3::forward(), Vector3::up(),      Vector3::up()};
    for (int face = 0; face < 6; ++face) {
        const Vector3 n = normals[face];
        const Vector3 v = ups[face] * 0.5f;
        // For the front face, n = (0,0,1) and up = (0,1,0) give u = (-0.5,0,0), so the uv (0,0)
        // corner c - u - v is (0.5,-0.5,0.5).
        const Vector3 u = Vector3::Cross(n, ups[face]) * 0.5f;  // "right" seen from outside
        const Vector3 c = n * 0.5f;
        const int i0 = b.Add(c - u - v, n, {0, 0});
        const int i1 = b.Add(c + u - v, n, {1, 0});
        const int i2 = b.Add(c - u + v, n, {0, 1});
        const int i3 = b.Add(c + u + v, n, {1, 1});
        // Both triangles share the diagonal i0-i3. Adding them together per face is what keeps
        // triangles 2f and 2f+1 on face f.
        b.Triangle(i0, i2, i3, n);
        b.Triangle(i0, i3, i1, n);
    }
    return b.Finish("Cube");
}

// A surface of revolution around y: `profile(t)` gives (radius, y) for t in 0..1 from
// bottom to top, `normalAt(t, direction)` the normal.
void Revolve(Builder& b, int segments, int rings, const std::function<Vector2(float)>& profile,
             const std::function<Vector3(float, const Vector3&)>& normalAt) {
    // Indices start after whatever the builder already holds, so several surfaces can share one
    // mesh.
    const int base = static_cast<int>(b.vertices.size());
    for (int ring = 0; ring <= rings; ++ring) {
        const float t = static_cast<float>(ring) / rings;
        const Vector2 p = profile(t);
        // The loop includes s == segments, which repeats the first column's position with uv u = 1
        // instead of 0. Without that seam column the last strip would run the texture backwards.
        for (int s = 0; s <= segments; ++s) {
            const float angle = 2.0f * Mathf::PI * s / segments;
            const Vector3 dir(std::cos(angle), 0.0f, std::sin(angle));
            b.Add(Vector3(dir.x * p.x, p.y, dir.z * p.x), normalAt(t, dir),
                  {static_cast<float>(s) / segments, t});
        }
    }
    // Rows are segments + 1 vertices long: with 24 segments and base 0, ring 1 starts at index 25
    // and the vertex above it is 50.
    const int stride = segments + 1;
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const int a = base + ring * stride + s;
            const int c = a + stride;
            // Summing the normals at two opposite corners gives a direction for the whole cell,
            // good enough to choose the winding.
            const Vector3 out = b.normals[a] + b.normals[c + 1];
            // Degenerate triangles at the poles are dropped.
            if (b.vertices[a] != b.vertices[a + 1]) {
                b.Triangle(a, a + 1, c + 1, out);
            }
            if (b.vertices[c] != b.vertices[c + 1]) {
                b.Triangle(a, c + 1, c, out);
            }
        }
    }
}

// The angle phi runs from -90 to 90 degrees as t goes from 0 to 1, so the profile starts at y =
// -0.5, reaches radius 0.5 at t = 0.5 and ends at y = 0.5.
Ref<Mesh> MakeSphere() {
    Builder b;
    Revolve(
        b, 24, 16,
        [](float t) {
            const float phi = Mathf::PI * (t - 0.5f);
            return Vector2(0.5f * std::cos(phi), 0.5f * std::sin(phi));
        },
        [](float t, const Vector3& dir) {
            const float phi = Mathf::PI * (t - 0.5f);
            return Vector3(dir.x * std::cos(phi), std::sin(phi), dir.z * std::cos(phi));
        });
    return b.Finish("Sphere");
}

Ref<Mesh> MakeCapsule() {
    Builder b;
    // Bottom hemisphere, the side, top hemisphere: radius 0.5, total height 2.
    const int capRings = 8;
    // With sign -1, phi runs from -90 to 0 degrees and y from -1 to -0.5; with sign 1, phi runs
    // from 0 to 90 degrees and y from 0.5 to 1. At the rim phi is 0, so the normals match those of
    // the side and the joint shades smoothly.
    auto cap = [&](float sign) {
        Revolve(
            b, 24, capRings,
            [sign](float t) {
                const float phi = sign < 0 ? Mathf::PI * 0.5f * (t - 1.0f) : Mathf::PI * 0.5f * t;
                return Vector2(0.5f * std::cos(phi), sign * 0.5f + 0.5f * std::sin(phi));
            },
            [sign](float t, const Vector3& dir) {
                const float phi = sign < 0 ? Mathf::PI * 0.5f * (t - 1.0f) : Mathf::PI * 0.5f * t;
                return Vector3(dir.x * std::cos(phi), std::sin(phi), dir.z * std::cos(phi));
            });
    };
    cap(-1.0f);
    Revolve(
        b, 24, 1, [](float t) { return Vector2(0.5f, t - 0.5f); },
        [](float, const Vector3& dir) { return dir; });
    cap(1.0f);
    return b.Finish("Capsule");
}

void Disc(Builder& b, int segments, float y, const Vector3& normal) {
    const int centre = b.Add(Vector3(0, y, 0), normal, {0.5f, 0.5f});
    const int first = static_cast<int>(b.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * Mathf::PI * s / segments;
        b.Add(Vector3(0.5f * std::cos(angle), y, 0.5f * std::sin(angle)), normal,
              {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int s = 0; s < segments; ++s) {
        b.Triangle(centre, first + s, first + s + 1, normal);
    }
}

Ref<Mesh> MakeCylinder() {
    Builder b;
    Revolve(
        b, 24, 1, [](float t) { return Vector2(0.5f, 2.0f * t - 1.0f); },
        [](float, const Vector3& dir) { return dir; });
    Disc(b, 24, 1.0f, Vector3::up());
    Disc(b, 24, -1.0f, Vector3::down());
    return b.Finish("Cylinder");
}

Ref<Mesh> MakePlane() {
    Builder b;
    const int cells = 10;
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            // uv runs so that the texture reads upright from above with +z as up.
            b.Add(Vector3(5.0f - x, 0.0f, 5.0f - z), Vector3::up(),
                  {static_cast<float>(x) / cells, static_cast<float>(z) / cells});
        }
    }
    for (int z = 0; z < cells; ++z) {
        for (int x = 0; x < cells; ++x) {
            // Rows hold 11 vertices, so cell x = 2, z = 1 has a = 13 and c = 24, the vertex one
            // row further on.
            const int a = z * (cells + 1) + x;
            const int c = a + cells + 1;
            b.Triangle(a, c, c + 1, Vector3::up());
            b.Triangle(a, c + 1, a + 1, Vector3::up());
        }
    }
    return b.Finish("Plane");
}

Ref<Mesh> MakeQuad() {
    Builder b;
    const Vector3 n = Vector3::back();
    b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    b.Triangle(0, 3, 1, n);
    b.Triangle(3, 0, 2, n);
    return b.Finish("Quad");
}

}  // namespace

Ref<Mesh> PrimitiveMeshes::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return MakeCube();
        case PrimitiveType::Sphere:
            return MakeSphere();
        case PrimitiveType::Quad:
            return MakeQuad();
        case PrimitiveType::Plane:
            return MakePlane();
        case PrimitiveType::Capsule:
            return MakeCapsule();
        case PrimitiveType::Cylinder:
            return MakeCylinder();
    }
    // Reached only for a value that is none of the enumerators above; it yields a cube.
    return MakeCube();
}

Ref<Mesh> PrimitiveMeshes::Get(PrimitiveType type) {
    // The enumerator's numeric value is the slot index, so the array size must grow with the enum.
    // The array is never deleted, which keeps the cached meshes alive through static destruction.
    static Ref<Mesh>* cache = new Ref<Mesh>[6];
    Ref<Mesh>& slot = cache[static_cast<int>(type)];
    if (!slot) {
        slot = Create(type);
    }
    return slot;
}

}  // namespace engine
