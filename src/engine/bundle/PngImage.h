#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/bundle/BundleLimits.h"

namespace engine::bundle {

// A picture decoded from PNG: 4 bytes a pixel (red, green, blue, alpha), rows from the top.
struct PngImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;

    // The largest side taken: a small file can declare a huge picture, and decoding would reserve all of it.
    static constexpr int32_t MaxSide = 8192;

    struct Size {
        int32_t width = 0;
        int32_t height = 0;
    };

    // The picture's size as the PNG's header states it, without decoding a pixel: for pictures whose size
    // is all that is needed. The file's chunks are checked whole against their CRCs. None (with the
    // reason in `error` when given) for data that is not a whole PNG of that form, or whose size has a side
    // of 0 or past MaxSide, or more than `maxPixels` pixels.
    static std::optional<Size> ReadSize(std::span<const uint8_t> png,
                                        uint64_t maxPixels = BundleLimits::Current().maxPicturePixels,
                                        std::string* error = nullptr);
    // Decodes any PNG libpng reads; none (with the reason in `error` when given) for data that is not a
    // whole, valid PNG or whose size ReadSize refuses.
    static std::optional<PngImage> Decode(std::span<const uint8_t> png, std::string* error = nullptr,
                                          uint64_t maxPixels = BundleLimits::Current().maxPicturePixels);
    // The picture as an RGBA PNG; empty when libpng refuses it (a size of 0, or pixels that do not match).
    static std::vector<uint8_t> Encode(const PngImage& image);
    // A picture of one colour, for tools and tests.
    static PngImage Filled(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

}  // namespace engine::bundle
