#pragma once
// What the rain and snow areas share: handing out their meshes in turn, and the arrays of
// a mesh of quads.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"

namespace blockbox {

class WeatherMeshes {
public:
    WeatherMeshes() = delete;

    static engine::Ref<engine::Mesh> NextOf(const std::vector<engine::Ref<engine::Mesh>>& meshes,
                                            int& nextIndex);

    // Quads written four corners at a time, then handed to a mesh in one go.
    struct QuadArrays {
        explicit QuadArrays(int quads);
        // Corners in order; both triangles (j, j+1, j+2) and (j, j+2, j+3).
        void Add(int quad, const engine::Vector3 (&corners)[4], const engine::Vector3& normal,
                 const engine::Vector2& uv2);
        engine::Ref<engine::Mesh> Finish(const char* name);

        std::vector<engine::Vector3> vertices;
        std::vector<engine::Vector3> normals;
        std::vector<engine::Vector2> uv;
        std::vector<engine::Vector2> uv2;
        std::vector<int> triangles;
    };
    // The main camera's right and forward axes (the world's without one).
    static void CameraAxes(engine::Vector3& right, engine::Vector3& forward);
};

}  // namespace blockbox
