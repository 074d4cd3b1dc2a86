#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"

namespace engine {

// A sprite asset: which image region it shows and how it slices. Images and renderers hold it by
// shared pointer; nothing is drawn, so the values are what tests and layout read.
struct Sprite {
    std::string name;
    // Pixel size of the sprite's region in its texture.
    Rect rect;
    // Border of a sliced sprite, in pixels: left, bottom, right, top.
    Vector4 border;
    // Transparent padding around the drawn region, in pixels: left, bottom, right, top.
    Vector4 padding;
    // UV rectangles in the texture, outer (whole sprite) and inner (inside the border): x/y min, z/w max.
    Vector4 outerUV{0, 0, 1, 1};
    Vector4 innerUV{0, 0, 1, 1};
    float pixelsPerUnit = 100;
    std::string texture;

    Vector2 NativeSize() const { return {rect.width, rect.height}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    static std::shared_ptr<const Sprite> Make(std::string name, float width, float height) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->rect = Rect(0, 0, width, height);
        return sprite;
    }
};

}  // namespace engine
