#pragma once
// The per-vertex work of a skinned pose: each vertex's position and normal moved by the
// weighted blend of its bones' matrices (linear blend), the normal made unit, and the
// pose's bounds. Kept per renderer: the weights as the loop reads them are made again only
// when the mesh or the bone count changes.
//
// Vertices that share their weights share one blend: when at most half as many weight
// sets as vertices exist, each set is blended once per pose and the vertices only move by
// it.
//
// Every result is the plain rule's to the bit: the four weights added in order to zero,
// the blend divided by the weights' sum when it is not 1, the renderer's own matrix for a
// sum not above 0. Weights of exactly 0 are left out where that changes no bit (all bone
// matrices finite); other poses take the plain rule as written.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"

namespace engine::detail {

class SkinBlend {
public:
    // Rebuilds what the loop reads of `mesh` (weights, positions and normals) unless its
    // version and the bone count are those of the last call.
    void Prepare(const Mesh& mesh, std::size_t boneCount);
    // This pose's matrices: bone i's localToWorld times its bind pose, and the renderer's.
    void SetPose(const std::vector<Matrix4x4>& boneMatrices, const Matrix4x4& own);
    // Skins every vertex of `mesh` (prepared, with one weight per vertex) into `positions`
    // and `normals`, sized by the caller (`normals` empty skips them). True when `bounds`
    // was filled with the box of the positions, as Mesh::RecalculateBounds makes it.
    bool Skin(const Mesh& mesh, std::vector<Vector3>& positions, std::vector<Vector3>& normals,
              Bounds& bounds) const;

    // A vertex's bones as the fast loop reads them: the weights that are not 0, in the
    // mesh's order.
    struct Influence {
        float amount[4];
        float scale;  // multiplies the blend: 1 / the weights' sum, or 1 when it is 1
        std::uint16_t index[4];
        std::uint8_t count;
        bool own;  // the sum is not above 0: the vertex follows the renderer
    };
    // A matrix as four columns of four floats (the bottom row 0), loaded four at a time.
    struct alignas(16) Columns {
        float m[16];
    };
    // A vertex as the fast loop reads it: one aligned load each for its position and normal.
    struct alignas(16) Vertex {
        float position[3];
        std::uint32_t set;  // its weights: an index into the sets
        float normal[3];
        float unused;
    };

private:
    bool Fast() const;

    std::vector<Columns> bones_;
    Columns own_{};
    bool finite_ = true;
    // The weight sets: one per vertex, or the distinct ones when vertices share them.
    std::vector<Influence> influences_;
    bool sharing_ = false;
    mutable std::vector<Columns> blended_;  // per shared set, this pose
    std::vector<Vertex> vertices_;
    std::uint64_t version_ = 0;
    std::size_t boneCount_ = 0;
    bool prepared_ = false;
};

}  // namespace engine::detail
