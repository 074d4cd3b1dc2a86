#include "engine/bundle/PngImage.h"

#include <png.h>

#include <cstring>

namespace engine::bundle {

std::optional<PngImage> PngImage::Decode(std::span<const uint8_t> png, std::string* error) {
    auto fail = [&](std::string why) -> std::optional<PngImage> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return fail("not a PNG file");

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        std::string why = image.message;
        png_image_free(&image);
        return fail("unreadable PNG: " + why);
    }
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(MaxSide) ||
        image.height > static_cast<png_uint_32>(MaxSide)) {
        png_image_free(&image);
        return fail("PNG size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    " is outside 1.." + std::to_string(MaxSide));
    }
    image.format = PNG_FORMAT_RGBA;
    PngImage out;
    out.width = static_cast<int32_t>(image.width);
    out.height = static_cast<int32_t>(image.height);
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return fail("damaged PNG: " + why);
    }
    return out;
}

std::vector<uint8_t> PngImage::Encode(const PngImage& source) {
    if (source.width <= 0 || source.height <= 0 ||
        source.rgba.size() !=
            static_cast<std::size_t>(source.width) * static_cast<std::size_t>(source.height) * 4) {
        return {};
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(source.width);
    image.height = static_cast<png_uint_32>(source.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, source.rgba.data(), 0, nullptr)) return {};
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, source.rgba.data(), 0, nullptr)) return {};
    out.resize(size);
    return out;
}

PngImage PngImage::Filled(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    PngImage image;
    image.width = width;
    image.height = height;
    const std::size_t pixels = static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0);
    image.rgba.resize(pixels * 4);
    const uint8_t pixel[4] = {r, g, b, a};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = pixel[i % 4];
    return image;
}

}  // namespace engine::bundle
