/*
 * Fills a render texture or a new texture with the opaque black that stands for the screen.
 */
#include "engine/world/ScreenCapture.h"

#include <algorithm>

#include "engine/platform/Screen.h"

namespace engine {

void ScreenCapture::CaptureScreenshotIntoRenderTexture(RenderTexture& target) {
    // Opaque black in every format: only the alpha byte is set.
    size_t alpha = target.Format() == TextureFormat::ARGB32 ? 0 : 3;
    auto& pixels = target.Pixels();
    std::fill(pixels.begin(), pixels.end(), 0);
    for (size_t i = alpha; i < pixels.size(); i += 4) pixels[i] = 255;
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    // A screen size of zero is raised to 1, since the Texture constructor throws below that.
    auto texture = std::make_shared<Texture2D>(std::max(1, Screen::Width()), std::max(1, Screen::Height()),
                                               TextureFormat::RGBA32, false);
    std::shared_ptr<RenderTexture> previous = RenderTexture::Active();
    // ReadPixels reads the screen only while no target is active, so the caller's target is set
    // aside and put back afterwards.
    RenderTexture::SetActive(nullptr);
    texture->ReadPixels(
        Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())), 0, 0);
    RenderTexture::SetActive(std::move(previous));
    texture->Apply();
    return texture;
}

}  // namespace engine
