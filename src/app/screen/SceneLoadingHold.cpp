/*
 * Counts the holds of the current round, so that a hold from an earlier round can no longer lower
 * the count.
 */
#include "app/screen/SceneLoadingHold.h"

#include <utility>

SceneLoadingHold::SceneLoadingHold(SceneLoadingHold&& other) noexcept
    : _round(std::exchange(other._round, 0)) {}

SceneLoadingHold& SceneLoadingHold::operator=(SceneLoadingHold&& other) noexcept {
    if (this != &other) {
        // Overwriting _round without this would leave the old hold counted until the next
        // ReleaseAll.
        Release();
        _round = std::exchange(other._round, 0);
    }
    return *this;
}

SceneLoadingHold SceneLoadingHold::Take() {
    SceneLoadingHold hold;
    hold._round = _currentRound;
    ++_held;
    return hold;
}

void SceneLoadingHold::Release() {
    if (!Holds()) {
        _round = 0;
        return;
    }
    _round = 0;
    --_held;
}

bool SceneLoadingHold::Holds() const {
    return _round != 0 && _round == _currentRound;
}

void SceneLoadingHold::ReleaseAll() {
    ++_currentRound;
    _held = 0;
}
