#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv0;
};

// The mesh a UI graphic would draw: vertices in the element's local space and triangles as index triples.
// Graphics fill it and mesh effects rewrite it; tests read it.
class VertexHelper {
public:
    void Clear() {
        _vertices.clear();
        _indices.clear();
    }
    int32_t CurrentVertCount() const { return static_cast<int32_t>(_vertices.size()); }
    int32_t CurrentIndexCount() const { return static_cast<int32_t>(_indices.size()); }

    void AddVert(Vector3 position, Color color, Vector2 uv) { _vertices.push_back({position, color, uv}); }
    void AddVert(const UIVertex& vertex) { _vertices.push_back(vertex); }
    // Indices must name vertices already added; others are refused with std::out_of_range.
    void AddTriangle(int32_t a, int32_t b, int32_t c);

    const UIVertex& Vertex(int32_t index) const { return _vertices.at(static_cast<size_t>(index)); }
    void SetVertex(int32_t index, const UIVertex& vertex) {
        _vertices.at(static_cast<size_t>(index)) = vertex;
    }
    const std::vector<UIVertex>& Vertices() const { return _vertices; }
    const std::vector<int32_t>& Indices() const { return _indices; }

private:
    std::vector<UIVertex> _vertices;
    std::vector<int32_t> _indices;
};

}  // namespace engine
