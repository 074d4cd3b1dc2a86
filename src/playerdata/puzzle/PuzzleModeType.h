#pragma once

#include <cstdint>

// How a stage shows its targets: as words, as silhouettes, or as shadows in the dark.
enum class PuzzleModeType : std::int32_t {
    Word = 1,
    Silhouette = 2,
    Shadow = 3,
};
