#include "engine/world/Physics2D.h"

#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/Collider2D.h"

namespace engine {

namespace {

// In the order enabled; queries read it, only enabling and disabling change it.
ComponentList<Collider2D>& Colliders() {
    static auto& colliders = ComponentList<Collider2D>::Create();
    return colliders;
}

// Depths of the hits of the running query, reused so that a steady query allocates nothing.
std::vector<float>& HitDepths() {
    static std::vector<float> depths;
    return depths;
}

}  // namespace

void Physics2D::Register(Collider2D& collider) {
    Colliders().Add(collider);
}

void Physics2D::Unregister(Collider2D& collider) {
    Colliders().Remove(collider);
}

size_t Physics2D::ColliderCount() {
    return Colliders().Members().size();
}

size_t Physics2D::OverlapPoint(Vector2 point, std::vector<Collider2D*>& results, LayerMask mask) {
    results.clear();
    auto& depths = HitDepths();
    depths.clear();
    for (Collider2D* collider : Colliders().Members()) {
        if (!mask.Contains(collider->GetGameObject().Layer())) continue;
        if (!collider->OverlapPoint(point)) continue;
        float z = collider->GetTransform().Position().z;
        // Insertion keeps equal depths in enabling order; hits at one point are few.
        size_t at = depths.size();
        while (at > 0 && depths[at - 1] > z) --at;
        depths.insert(depths.begin() + static_cast<std::ptrdiff_t>(at), z);
        results.insert(results.begin() + static_cast<std::ptrdiff_t>(at), collider);
    }
    return results.size();
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, LayerMask mask) {
    static std::vector<Collider2D*> scratch;
    OverlapPoint(point, scratch, mask);
    return scratch.empty() ? nullptr : scratch.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, LayerMask mask) {
    std::vector<Collider2D*> results;
    OverlapPoint(point, results, mask);
    return results;
}

}  // namespace engine
