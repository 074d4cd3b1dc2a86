/*
 * Sorts a list of keys by time once, then answers each reading by straight-line interpolation
 * between two neighbouring keys.
 */
#include "puzzle/effect/PuzzleEffectCurve.h"

#include <algorithm>

PuzzleEffectCurve::PuzzleEffectCurve(std::vector<Key> keys) : _keys(std::move(keys)) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float PuzzleEffectCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // With keys at 0, 0.5 and 1, time 0.25 finds the key at 0.5, and the one before it is at 0.
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    if (b.time <= a.time) return b.value;
    return a.value + (b.value - a.value) * (time - a.time) / (b.time - a.time);
}
