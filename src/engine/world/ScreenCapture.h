#pragma once

#include <memory>

#include "engine/world/RenderTexture.h"
#include "engine/world/Texture2D.h"

namespace engine {

// Copies of what the screen shows. Nothing is drawn, so the screen is opaque black; the copies have the
// sizes and formats the game asks for.
class ScreenCapture {
public:
    // The screen scaled into the render texture.
    static void CaptureScreenshotIntoRenderTexture(RenderTexture& target);
    // A new texture of the screen's size (Screen::Width x Screen::Height) holding the screen.
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace engine
