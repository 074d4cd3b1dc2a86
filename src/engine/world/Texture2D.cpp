/*
 * Copies pixels into a texture's byte buffer, either from the active render target or screen with
 * channel conversion, or as raw bytes without it.
 */
#include "engine/world/Texture2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/world/RenderTexture.h"

namespace engine {

namespace {

// Where red, green, blue and alpha sit in a pixel of each format.
std::array<int, 4> ChannelOffsets(TextureFormat format) {
    switch (format) {
        case TextureFormat::RGBA32:
            return {0, 1, 2, 3};
        case TextureFormat::BGRA32:
            return {2, 1, 0, 3};
        case TextureFormat::ARGB32:
            return {1, 2, 3, 0};
    }
    // Reached only by a value outside the enum, which is treated as RGBA.
    return {0, 1, 2, 3};
}

}  // namespace

// The base constructor checks the size first, so a negative one throws before it is cast for the
// buffer's length.
Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipChain)
    : Texture("Texture2D", width, height),
      _format(format),
      _mipChain(mipChain),
      _pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

void Texture2D::ReadPixels(const Rect& source, int32_t destX, int32_t destY) {
    const std::shared_ptr<RenderTexture>& target = RenderTexture::Active();
    int32_t sourceWidth = target ? target->Width() : Screen::Width();
    int32_t sourceHeight = target ? target->Height() : Screen::Height();
    auto from = ChannelOffsets(target ? target->Format() : TextureFormat::RGBA32);
    auto to = ChannelOffsets(_format);
    // The origin is rounded down but the size is cut off: x = -0.5 starts at -1, and a width of
    // 3.9 reads 3 columns.
    auto x0 = static_cast<int32_t>(std::floor(source.x));
    auto y0 = static_cast<int32_t>(std::floor(source.y));
    auto w = static_cast<int32_t>(source.width);
    auto h = static_cast<int32_t>(source.height);
    for (int32_t y = 0; y < h; ++y) {
        int32_t sy = y0 + y;
        int32_t dy = destY + y;
        // Skipped rows still advance both sides, so the offset holds: with a source y of -1 and
        // destY 0, source row 0 lands on row 1.
        if (sy < 0 || sy >= sourceHeight || dy < 0 || dy >= _height) continue;
        for (int32_t x = 0; x < w; ++x) {
            int32_t sx = x0 + x;
            int32_t dx = destX + x;
            if (sx < 0 || sx >= sourceWidth || dx < 0 || dx >= _width) continue;
            uint8_t* out =
                &_pixels[(static_cast<size_t>(dy) * static_cast<size_t>(_width) + static_cast<size_t>(dx)) *
                         4];
            if (!target) {
                // Going through the offsets puts the 255 at byte 0 for ARGB32 and at byte 3
                // otherwise.
                for (int c = 0; c < 4; ++c) out[to[c]] = c == 3 ? 255 : 0;
                continue;
            }
            const uint8_t* in =
                &target->Pixels()[(static_cast<size_t>(sy) * static_cast<size_t>(sourceWidth) +
                                   static_cast<size_t>(sx)) *
                                  4];
            // From BGRA32 to RGBA32, red (c = 0) goes from byte 2 to byte 0.
            for (int c = 0; c < 4; ++c) out[to[c]] = in[from[c]];
        }
    }
}

void Texture2D::LoadRawTextureData(const std::vector<uint8_t>& data) {
    // Longer data is cut off, and shorter data leaves the remaining pixels as they were.
    std::copy_n(data.begin(), std::min(data.size(), _pixels.size()), _pixels.begin());
}

}  // namespace engine
