#pragma once
// The built-in shapes of GameObject::CreatePrimitive, as shared meshes.
//
// Cube: 1 x 1 x 1 around the origin, 24 vertices (4 per face, uv 0..1 on every face) and
// 12 triangles. Faces in vertex and triangle order (triangles 2f and 2f+1 are face f):
//   0 front (+z), 1 top (+y), 2 back (-z), 3 bottom (-y), 4 left (-x), 5 right (+x).
// Sphere: radius 0.5; Quad: 1 x 1 in the xy plane facing -z; Plane: 10 x 10 in the xz
// plane facing +y (11 x 11 vertices); Capsule: height 2, radius 0.5 along y; Cylinder:
// height 2, radius 0.5 along y.
#include "engine/core/GameObject.h"
#include "engine/mesh/Mesh.h"

namespace engine {

class PrimitiveMeshes {
public:
    // The shared mesh of a shape (do not change it; MeshFilter::mesh() makes a copy).
    static Ref<Mesh> Get(PrimitiveType type);
    // A new mesh of a shape.
    static Ref<Mesh> Create(PrimitiveType type);

    // Index of the cube face (order above) that triangle `triangleIndex` belongs to.
    static int CubeFaceOfTriangle(int triangleIndex) { return triangleIndex / 2; }
};

}  // namespace engine
