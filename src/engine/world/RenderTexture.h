#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/world/Texture.h"

namespace engine {

// A texture that the screen or a camera is copied into; its pixels are kept, 4 bytes each, rows from the
// bottom, channels in the texture's format.
class RenderTexture final : public Texture {
public:
    RenderTexture(int32_t width, int32_t height, int32_t depthBits = 24,
                  TextureFormat format = TextureFormat::ARGB32);

    int32_t Depth() const { return _depth; }
    TextureFormat Format() const { return _format; }
    std::vector<uint8_t>& Pixels() { return _pixels; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

    // A texture from the temporary pool; give it back with ReleaseTemporary. Width and height below 1 throw
    // std::invalid_argument.
    static std::shared_ptr<RenderTexture> GetTemporary(int32_t width, int32_t height, int32_t depthBits = 0,
                                                       TextureFormat format = TextureFormat::ARGB32);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);
    // Temporaries handed out and not yet released; a capture that leaks shows here.
    static size_t TemporaryCount();

    // The render target that reads of pixels come from; null for the screen.
    static const std::shared_ptr<RenderTexture>& Active();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

private:
    int32_t _depth;
    TextureFormat _format;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
