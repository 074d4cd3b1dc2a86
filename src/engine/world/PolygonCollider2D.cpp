/*
 * Tests a point against a polygon by casting a ray towards +x and flipping inside at each edge
 * crossed, after accepting points on an edge outright.
 */
#include "engine/world/PolygonCollider2D.h"

#include <algorithm>

namespace engine {

namespace {

// On the segment a-b, so that edges count as inside like the other shapes' edges do.
bool OnSegment(Vector2 p, Vector2 a, Vector2 b) {
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    float length = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
    if (std::abs(cross) > 1e-6f * std::max(1.0f, length * length)) return false;
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

}  // namespace

bool PolygonCollider2D::ContainsLocal(Vector2 local) const {
    size_t n = _points.size();
    if (n < 3) return false;
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Vector2 a = _points[i];
        Vector2 b = _points[j];
        if (OnSegment(local, a, b)) return true;
        // Counting one end of the edge but not the other makes a corner shared by two edges count
        // once, and rules out level edges, which would divide by zero below.
        if ((a.y > local.y) != (b.y > local.y)) {
            float x = a.x + (local.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (local.x < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace engine
