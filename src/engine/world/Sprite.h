#pragma once

#include <memory>
#include <string>

#include "engine/core/Rect.h"

namespace engine {

// Shared by the assets of one loaded source (an asset bundle): set when that source is unloaded together
// with what was taken from it, after which those assets read as gone.
struct AssetLifetime {
    bool unloaded = false;
};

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
    // The sprite's origin in its rectangle, as fractions of its size: (0.5, 0.5) is the centre.
    Vector2 pivot{0.5f, 0.5f};
    std::string texture;
    // Set on sprites that came from a loaded bundle; none for sprites made in code.
    std::shared_ptr<const AssetLifetime> lifetime;

    // An unloaded sprite is shown by nothing: images and renderers read it as no sprite.
    bool IsUnloaded() const { return lifetime && lifetime->unloaded; }

    Vector2 NativeSize() const { return {rect.width, rect.height}; }
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }

    static const std::shared_ptr<const Sprite>& None() {
        static const std::shared_ptr<const Sprite> none;
        return none;
    }

    static std::shared_ptr<const Sprite> Make(std::string name, float width, float height) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::move(name);
        sprite->rect = Rect(0, 0, width, height);
        return sprite;
    }
};

}  // namespace engine
