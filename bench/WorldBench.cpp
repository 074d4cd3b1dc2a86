// The 2D point query of a tap over a town-sized set of colliders: 2,000 boxes, circles and polygons on
// four layers, some parented and scaled, queried at spread points for one layer.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/CircleCollider2D.h"
#include "engine/world/Physics2D.h"
#include "engine/world/PolygonCollider2D.h"

namespace {

// The index alone decides shape (i % 3), layer (i % 4) and parent, so changing this count keeps
// the mix the same.
constexpr int kColliders = 2000;

// A fixed sequence, so every run measures the same scene.
struct Lcg {
    // Each new Lcg starts from this seed, so the scene and the query points replay the same
    // numbers in every benchmark.
    uint32_t state = 12345;
    // Steps the generator, with unsigned wrap-around as the modulus, and drops the low 8 bits. The
    // 24 bits left fit a float exactly, so the result lies in [0, 1) and cannot round up to 1.
    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
};

// Resets the engine first, so objects of an earlier benchmark do not add to the collider count.
void BuildScene() {
    engine::Engine& engine = engine::Engine::Instance();
    engine.Reset();
    Lcg random;
    std::vector<engine::Transform*> parents;
    for (int i = 0; i < 20; ++i) {
        auto& parent = engine.CreateObject("Group" + std::to_string(i)).GetTransform();
        parent.SetPosition({random.Next() * 10, random.Next() * 10, 0});
        parent.SetLocalScale({1.5f, 1.5f, 1});
        parents.push_back(&parent);
    }
    for (int i = 0; i < kColliders; ++i) {
        // The same i % 3 == 0 test picks the boxes below, so boxes alone get a parent and its 1.5
        // scale; i = 21 goes under parents[1].
        engine::Transform* parent = i % 3 == 0 ? parents[static_cast<size_t>(i) % parents.size()] : nullptr;
        engine::GameObject& object = engine.CreateObject("Collider" + std::to_string(i), parent);
        object.SetLayer(8 + i % 4);
        // Braced lists evaluate left to right, so the draws fall in the same order with every
        // compiler.
        object.GetTransform().SetPosition({random.Next() * 100, random.Next() * 100, random.Next() * 10});
        object.GetTransform().SetLocalEulerAngles({0, 0, random.Next() * 90});
        switch (i % 3) {
            case 0:
                object.AddComponent<engine::BoxCollider2D>().SetSize(
                    {1 + random.Next() * 3, 1 + random.Next() * 3});
                break;
            case 1:
                object.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f + random.Next() * 2);
                break;
            default:
                object.AddComponent<engine::PolygonCollider2D>().SetPoints(
                    {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
                break;
        }
    }
}

void BM_OverlapPointOneLayer(benchmark::State& state) {
    BuildScene();
    Lcg random;
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 256; ++i) points.push_back({random.Next() * 100, random.Next() * 100});
    std::vector<engine::Collider2D*> results;
    // Selects layer 9, which holds the colliders with i % 4 == 1: 500 of the 2,000, of all three
    // shapes.
    engine::LayerMask mask(1 << 9);
    size_t next = 0;
    size_t hits = 0;
    for (auto _ : state) {
        hits += engine::Physics2D::OverlapPoint(points[next], results, mask);
        next = (next + 1) % points.size();
    }
    // Keeps the summed hits alive, so the queries cannot be optimised away.
    benchmark::DoNotOptimize(hits);
    // Read before the reset below, while the scene still stands.
    state.counters["colliders"] = static_cast<double>(engine::Physics2D::ColliderCount());
    engine::Engine::Instance().Reset();
}
BENCHMARK(BM_OverlapPointOneLayer)->Unit(benchmark::kMicrosecond);

// Runs the same points without a layer mask and without a result list that is reused between
// calls.
void BM_OverlapPointAllLayers(benchmark::State& state) {
    BuildScene();
    Lcg random;
    std::vector<engine::Vector2> points;
    for (int i = 0; i < 256; ++i) points.push_back({random.Next() * 100, random.Next() * 100});
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Physics2D::OverlapPointAll(points[next]));
        next = (next + 1) % points.size();
    }
    engine::Engine::Instance().Reset();
}
BENCHMARK(BM_OverlapPointAllLayers)->Unit(benchmark::kMicrosecond);

}  // namespace
