#include "engine/world/GridLayout.h"

#include <cfloat>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

namespace {

// Floors a cell coordinate computed from a float point. A point that CellToLocal put on a cell's origin
// comes back a few float roundings off the whole number; such a value is taken as that whole number, so
// that the conversion is its own exact inverse. magnitude bounds the size, in cells, of what was rounded.
int32_t FloorCell(double value, double magnitude) {
    double nearest = std::round(value);
    if (std::abs(value - nearest) <= 16 * FLT_EPSILON * (1 + magnitude)) return static_cast<int32_t>(nearest);
    return static_cast<int32_t>(std::floor(value));
}

double SafeRatio(float a, float b) {
    return b == 0 ? 0 : static_cast<double>(a) / static_cast<double>(b);
}

}  // namespace

Vector3 GridLayout::CellToLocal(Vector3Int cell) const {
    Vector3 size = CellSize();
    if (Layout() == CellLayout::Isometric) {
        return {static_cast<float>((cell.x - cell.y) * static_cast<double>(size.x) / 2),
                static_cast<float>((cell.x + cell.y) * static_cast<double>(size.y) / 2),
                static_cast<float>(cell.z * static_cast<double>(size.z))};
    }
    return {static_cast<float>(cell.x * static_cast<double>(size.x)),
            static_cast<float>(cell.y * static_cast<double>(size.y)),
            static_cast<float>(cell.z * static_cast<double>(size.z))};
}

Vector3Int GridLayout::LocalToCell(Vector3 local) const {
    Vector3 size = CellSize();
    double u = SafeRatio(local.x, size.x);
    double v = SafeRatio(local.y, size.y);
    double w = SafeRatio(local.z, size.z);
    int32_t z = FloorCell(w, std::abs(w));
    if (Layout() == CellLayout::Isometric) {
        // Each diamond is a unit square in the axes (v + u, v - u).
        double magnitude = std::abs(u) + std::abs(v);
        return {FloorCell(v + u, magnitude), FloorCell(v - u, magnitude), z};
    }
    return {FloorCell(u, std::abs(u)), FloorCell(v, std::abs(v)), z};
}

Vector3 GridLayout::CellToWorld(Vector3Int cell) const {
    return GetTransform().TransformPoint(CellToLocal(cell));
}

Vector3Int GridLayout::WorldToCell(Vector3 world) const {
    return LocalToCell(GetTransform().InverseTransformPoint(world));
}

Vector3 GridLayout::GetCellCenterLocal(Vector3Int cell) const {
    Vector3 size = CellSize();
    Vector3 origin = CellToLocal(cell);
    if (Layout() == CellLayout::Isometric) return {origin.x, origin.y + size.y / 2, origin.z};
    return {origin.x + size.x / 2, origin.y + size.y / 2, origin.z};
}

Vector3 GridLayout::GetCellCenterWorld(Vector3Int cell) const {
    return GetTransform().TransformPoint(GetCellCenterLocal(cell));
}

}  // namespace engine
