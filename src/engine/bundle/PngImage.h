#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::bundle {

// A picture decoded from PNG: 4 bytes a pixel (red, green, blue, alpha), rows from the top.
struct PngImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;

    // The largest side taken: a small file can declare a huge picture, and decoding would reserve all of it.
    static constexpr int32_t MaxSide = 8192;

    // Decodes any PNG libpng reads; none (with the reason in `error` when given) for data that is not a
    // whole, valid PNG or whose sides pass MaxSide.
    static std::optional<PngImage> Decode(std::span<const uint8_t> png, std::string* error = nullptr);
    // The picture as an RGBA PNG; empty when libpng refuses it (a size of 0, or pixels that do not match).
    static std::vector<uint8_t> Encode(const PngImage& image);
    // A picture of one colour, for tools and tests.
    static PngImage Filled(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
};

}  // namespace engine::bundle
