#include "engine/physics/MeshShapeData.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <string>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

struct CacheEntry {
    std::uint64_t version = 0;
    std::weak_ptr<const MeshShapeData> data;
};

std::unordered_map<int, CacheEntry>& Cache() {
    static auto* cache = new std::unordered_map<int, CacheEntry>();
    return *cache;
}

}  // namespace

MeshShapeData::~MeshShapeData() {
    // The BVH reads the arrays, and the arrays the vectors.
    bvh.reset();
    arrays.reset();
}

std::shared_ptr<const MeshShapeData> MeshShapeData::For(const Mesh& mesh) {
    auto& cache = Cache();
    auto found = cache.find(mesh.GetInstanceID());
    if (found != cache.end() && found->second.version == mesh.version()) {
        if (auto shared = found->second.data.lock()) {
            return shared;
        }
    }
    std::vector<int> triangles = mesh.triangles();
    const std::vector<Vector3>& vertices = mesh.vertices();
    if (triangles.size() < 3) {
        Debug::LogError("MeshCollider: mesh \"" + mesh.name + "\" has no triangles");
        return nullptr;
    }
    for (int index : triangles) {
        if (index < 0 || index >= static_cast<int>(vertices.size())) {
            Debug::LogError("MeshCollider: mesh \"" + mesh.name + "\" has triangle index " +
                            std::to_string(index) + " out of its " +
                            std::to_string(vertices.size()) + " vertices");
            return nullptr;
        }
    }
    std::shared_ptr<MeshShapeData> data(new MeshShapeData());
    data->vertices = vertices;
    data->triangles = std::move(triangles);
    data->triangles.resize(data->triangles.size() / 3 * 3);
    static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are read as float triples");
    data->arrays = std::make_unique<btTriangleIndexVertexArray>(
        data->triangleCount(), data->triangles.data(), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(data->vertices.size()), reinterpret_cast<btScalar*>(data->vertices.data()),
        static_cast<int>(sizeof(Vector3)));
    data->bvh = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true, true);
    data->BuildHull();

    // Forget meshes that no collider uses any more, now and then.
    if (cache.size() > 64) {
        std::erase_if(cache, [](const auto& entry) { return entry.second.data.expired(); });
    }
    cache[mesh.GetInstanceID()] = {mesh.version(), data};
    return data;
}

void MeshShapeData::BuildHull() {
    btConvexHullComputer hull;
    hull.compute(reinterpret_cast<const float*>(vertices.data()), static_cast<int>(sizeof(Vector3)),
                 static_cast<int>(vertices.size()), 0.0f, 0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const btVector3& v = hull.vertices[i];
        hullVertices.emplace_back(v.x(), v.y(), v.z());
    }
    if (hullVertices.empty()) {
        return;
    }
    Vector3 centroid;
    for (const Vector3& v : hullVertices) {
        centroid += v;
    }
    centroid /= static_cast<float>(hullVertices.size());
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        int a = first->getSourceVertex();
        for (const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
             edge->getTargetVertex() != a; edge = edge->getNextEdgeOfFace()) {
            int b = edge->getSourceVertex();
            int c = edge->getTargetVertex();
            // Each triangle faces away from the middle, whatever the hull's winding.
            Vector3 normal = Vector3::Cross(hullVertices[b] - hullVertices[a],
                                            hullVertices[c] - hullVertices[a]);
            if (Vector3::Dot(normal, hullVertices[a] - centroid) < 0.0f) {
                std::swap(b, c);
            }
            hullTriangles.insert(hullTriangles.end(), {a, b, c});
        }
    }
}

}  // namespace engine
