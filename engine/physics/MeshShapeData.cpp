/*
 * Keeps one checked copy of a mesh's vertices and triangles for the colliders that share it, and
 * derives the BVH and the convex hull from it on first request. For() looks the copy up by
 * instance ID and makes a new one when the mesh version has changed. The derived parts are built
 * under once flags, so concurrent readers are fine, but For() uses the cache without a lock and
 * its calls must not overlap.
 */
#include "engine/physics/MeshShapeData.h"

#include <LinearMath/btConvexHullComputer.h>
#include <btBulletDynamicsCommon.h>

#include <string>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/mesh/Mesh.h"

namespace engine {
namespace {

// The weak pointer lets the data die with its last user; the cache alone does not keep it alive.
struct CacheEntry {
    std::uint64_t version = 0;
    std::weak_ptr<const MeshShapeData> data;
};

// Allocated and never deleted, so the map stays usable while other static objects are destroyed at
// exit.
std::unordered_map<int, CacheEntry>& Cache() {
    static auto* cache = new std::unordered_map<int, CacheEntry>();
    return *cache;
}

}  // namespace

MeshShapeData::~MeshShapeData() {
    // The BVH reads the arrays, and the arrays the vectors.
    bvh_.reset();
    arrays_.reset();
}

std::shared_ptr<const MeshShapeData> MeshShapeData::For(const Mesh& mesh) {
    auto& cache = Cache();
    auto found = cache.find(mesh.GetInstanceID());
    // After a version change, shapes built earlier keep the old data through their own pointers.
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
    // Later code indexes the vertices without checks, so one bad index rejects the whole mesh.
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
    // Drops an incomplete last triangle: 8 indices give 8 / 3 * 3 = 6.
    data->triangles.resize(data->triangles.size() / 3 * 3);

    // Forget meshes that no collider uses any more, now and then.
    if (cache.size() > 64) {
        // Entries still in use stay, so the map can grow beyond 64.
        std::erase_if(cache, [](const auto& entry) { return entry.second.data.expired(); });
    }
    cache[mesh.GetInstanceID()] = {mesh.version(), data};
    return data;
}

btBvhTriangleMeshShape& MeshShapeData::bvh() const {
    std::call_once(bvhBuilt_, [this] { BuildBvh(); });
    return *bvh_;
}

// Shares its once flag with hullTriangles(), so whichever is called first fills both lists. The
// triangle indices refer to this list, not to the mesh's vertices.
const std::vector<Vector3>& MeshShapeData::hullVertices() const {
    std::call_once(hullBuilt_, [this] { BuildHull(); });
    return hullVertices_;
}

const std::vector<int>& MeshShapeData::hullTriangles() const {
    std::call_once(hullBuilt_, [this] { BuildHull(); });
    return hullTriangles_;
}

void MeshShapeData::BuildBvh() const {
    static_assert(sizeof(Vector3) == 3 * sizeof(btScalar), "vertices are read as float triples");
    // Bullet takes non-const pointers but only reads through them.
    arrays_ = std::make_unique<btTriangleIndexVertexArray>(
        triangleCount(), const_cast<int*>(triangles.data()), 3 * static_cast<int>(sizeof(int)),
        static_cast<int>(vertices.size()),
        reinterpret_cast<btScalar*>(const_cast<Vector3*>(vertices.data())),
        static_cast<int>(sizeof(Vector3)));
    // The flags ask for quantized boxes and for the tree to be built at once.
    bvh_ = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true, true);
}

void MeshShapeData::BuildHull() const {
    btConvexHullComputer hull;
    hull.compute(reinterpret_cast<const float*>(vertices.data()), static_cast<int>(sizeof(Vector3)),
                 static_cast<int>(vertices.size()), 0.0f, 0.0f);
    for (int i = 0; i < hull.vertices.size(); ++i) {
        const btVector3& v = hull.vertices[i];
        hullVertices_.emplace_back(v.x(), v.y(), v.z());
    }
    // Leaves both lists empty and avoids dividing by zero below.
    if (hullVertices_.empty()) {
        return;
    }
    Vector3 centroid;
    for (const Vector3& v : hullVertices_) {
        centroid += v;
    }
    centroid /= static_cast<float>(hullVertices_.size());
    for (int f = 0; f < hull.faces.size(); ++f) {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[f]];
        int a = first->getSourceVertex();
        // Splits each face into a fan around its first corner. For corners 0, 1, 2, 3 the edge 1-2
        // gives (0, 1, 2), the edge 2-3 gives (0, 2, 3), and the edge back to 0 ends the loop.
        for (const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
             edge->getTargetVertex() != a; edge = edge->getNextEdgeOfFace()) {
            int b = edge->getSourceVertex();
            int c = edge->getTargetVertex();
            // Each triangle faces away from the middle, whatever the hull's winding.
            Vector3 normal = Vector3::Cross(hullVertices_[b] - hullVertices_[a],
                                            hullVertices_[c] - hullVertices_[a]);
            if (Vector3::Dot(normal, hullVertices_[a] - centroid) < 0.0f) {
                std::swap(b, c);
            }
            hullTriangles_.insert(hullTriangles_.end(), {a, b, c});
        }
    }
}

}  // namespace engine
