#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/world/Sprite.h"

namespace engine {

// A tile asset: what a tile map cell shows. Tile maps share tiles by pointer.
struct Tile {
    std::string name;
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::White();
};

}  // namespace engine
