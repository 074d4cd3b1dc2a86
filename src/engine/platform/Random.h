#pragma once

#include <cstdint>

namespace engine {

// The process-wide random generator of the game (not for keys or salts: those use the crypto library).
// The same seed gives the same sequence on every machine. Main thread only.
class Random {
public:
    static void InitState(uint64_t seed);

    // A uniform int with min <= r < maxExclusive; min when the range is empty.
    static int32_t Range(int32_t min, int32_t maxExclusive);
    // A uniform float in [0, 1], both ends included.
    static float Value();
    // A uniform float between min and max, both included.
    static float Range(float min, float max);

    // Reseeds from the system's entropy, as at process start.
    static void Reset();
};

}  // namespace engine
