#pragma once

#include <cstdint>

// The states of one game of the puzzle.
enum class PuzzleGameState : std::int32_t {
    UnInitialized = 0,
    NotStart = 1,
    Playing = 2,
    Pause = 3,
    WinWaitUntilEndAnimation = 4,
    Win = 5,
    Lose = 6,
};
