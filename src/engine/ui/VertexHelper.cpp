/*
 * Checks all three indices before storing them, so a rejected triangle leaves the list unchanged;
 * vertices must be added first.
 */
#include "engine/ui/VertexHelper.h"

#include <stdexcept>

namespace engine {

void VertexHelper::AddTriangle(int32_t a, int32_t b, int32_t c) {
    int32_t n = CurrentVertCount();
    for (int32_t i : {a, b, c}) {
        if (i < 0 || i >= n) throw std::out_of_range("triangle names a vertex that was not added");
    }
    _indices.insert(_indices.end(), {a, b, c});
}

}  // namespace engine
