#include "engine/platform/Random.h"

#include <random>

namespace engine {
namespace {

// A small permuted congruential generator: fast, well distributed, and defined here to the bit, so a
// seed means the same sequence everywhere.
struct Generator {
    uint64_t state = 0;
    uint64_t increment = 0;

    void Seed(uint64_t seed) {
        state = 0;
        increment = (0xda3e39cb94b95bdbULL << 1u) | 1u;
        Next();
        state += seed;
        Next();
    }

    uint32_t Next() {
        uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rotation = static_cast<uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }

    // Uniform in [0, bound), by rejecting the few values that would favour the low end.
    uint32_t Below(uint32_t bound) {
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = Next();
            if (r >= threshold) return r % bound;
        }
    }
};

uint64_t Entropy() {
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32u) | device();
}

Generator& Shared() {
    static Generator generator = [] {
        Generator g;
        g.Seed(Entropy());
        return g;
    }();
    return generator;
}

// 2^24 steps: every step is exact in a float, so 0 and 1 are both drawn.
constexpr uint32_t kUnitSteps = 1u << 24u;

}  // namespace

void Random::InitState(uint64_t seed) {
    Shared().Seed(seed);
}

int32_t Random::Range(int32_t min, int32_t maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    return static_cast<int32_t>(min + static_cast<int64_t>(Shared().Below(span)));
}

float Random::Value() {
    return static_cast<float>(Shared().Below(kUnitSteps + 1)) / static_cast<float>(kUnitSteps);
}

float Random::Range(float min, float max) {
    float t = Value();
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

void Random::Reset() {
    Shared().Seed(Entropy());
}

}  // namespace engine
