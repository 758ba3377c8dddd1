/*
 * Collects the vertices and triangle indices of one graphic in two parallel-growing lists.
 * AddVertex returns the index that AddTriangle expects, and AddRect uses both to append a quad
 * behind whatever is already there.
 */
#pragma once
// Geometry a graphic hands to its canvas: vertices in the graphic's local space and
// triangles over them.
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color32 color;
    Vector2 uv;
};

class UIMesh {
public:
    std::vector<UIVertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int AddVertex(const Vector3& position, const Color32& color, const Vector2& uv) {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    // The indices are not checked against vertices; each group of three forms one triangle.
    void AddTriangle(int a, int b, int c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // A rectangle from (min) to (max) showing uvMin..uvMax.
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                 const Color32& color) {
        // Corners go bottom-left, top-left, top-right, bottom-right. With 4 vertices already
        // present start is 4, and the triangles are 4, 5, 6 and 6, 7, 4, sharing the diagonal.
        int start = vertexCount();
        AddVertex({min.x, min.y, 0.0f}, color, {uvMin.x, uvMin.y});
        AddVertex({min.x, max.y, 0.0f}, color, {uvMin.x, uvMax.y});
        AddVertex({max.x, max.y, 0.0f}, color, {uvMax.x, uvMax.y});
        AddVertex({max.x, min.y, 0.0f}, color, {uvMax.x, uvMin.y});
        AddTriangle(start, start + 1, start + 2);
        AddTriangle(start + 2, start + 3, start);
    }
};

}  // namespace engine
