#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/world/Texture.h"

namespace engine {

// A texture whose pixels the game reads and writes: 4 bytes a pixel, rows from the bottom.
class Texture2D final : public Texture {
public:
    // Width and height below 1 throw std::invalid_argument.
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32,
              bool mipChain = true);

    TextureFormat Format() const { return _format; }
    bool MipChain() const { return _mipChain; }
    const std::vector<uint8_t>& Pixels() const { return _pixels; }

    // Copies the source rectangle of the active render target (the screen when none is active: opaque
    // black, since nothing is drawn) to (destX, destY), converting the channel order. Parts outside either
    // texture are skipped.
    void ReadPixels(const Rect& source, int32_t destX, int32_t destY);
    // Replaces the pixels with raw bytes in the texture's own format, as far as both reach.
    void LoadRawTextureData(const std::vector<uint8_t>& data);
    // Uploads the pixels; counted so that tests can see a capture was finished.
    void Apply() { ++_applyCount; }
    int32_t ApplyCount() const { return _applyCount; }

private:
    TextureFormat _format;
    bool _mipChain;
    std::vector<uint8_t> _pixels;
    int32_t _applyCount = 0;
};

}  // namespace engine
