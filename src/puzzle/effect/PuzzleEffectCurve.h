#pragma once

#include <vector>

// A value over a progress of 0..1 given by keys, straight between them and flat past the first and the
// last; an empty curve reads 0 everywhere.
class PuzzleEffectCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
    };

    PuzzleEffectCurve() = default;
    // Keys in any order; they are sorted by time.
    explicit PuzzleEffectCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return _keys; }

private:
    std::vector<Key> _keys;
};
