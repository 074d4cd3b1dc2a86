#pragma once

#include "engine/core/Vector3.h"

namespace engine {
class Image;
}

class IconExtension {
public:
    // Sizes the image to fit inside the preferred box with its sprite's aspect ratio, touching the box on at
    // least one side; a tie in shape fills the height. A sprite without area leaves the image at its
    // native size.
    static void SetPreferredSize(engine::Image& image, engine::Vector2 preferredSize);
};
