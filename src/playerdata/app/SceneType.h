#pragma once

#include <cstdint>

// The four game scenes after the entry scene; any other value stands for the title.
enum class SceneType : int32_t {
    Title = 0,
    Home = 1,
    Puzzle = 2,
    Friend = 3,
};
