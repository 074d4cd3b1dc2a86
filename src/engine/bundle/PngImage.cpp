/*
 * Reads, writes and makes RGBA pictures, with libpng doing the compression work. ReadSize walks
 * the chunks of a PNG by itself, checking lengths, CRCs and the size without unpacking pixels.
 * Decode calls it first, so a picture that is damaged or too large is refused before memory is set
 * aside for its pixels. Failures come back as an empty result, with the reason in the error string
 * if the caller gave one.
 */
#include "engine/bundle/PngImage.h"

#include <png.h>

#include <cstring>

#include "engine/bundle/Crc32.h"

namespace engine::bundle {

std::optional<PngImage::Size> PngImage::ReadSize(std::span<const uint8_t> png, uint64_t maxPixels,
                                                 std::string* error) {
    auto fail = [&](std::string why) -> std::optional<Size> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (png.size() < 8 || png_sig_cmp(png.data(), 0, 8) != 0) return fail("not a PNG file");
    auto word = [&](std::size_t at) {
        return static_cast<uint32_t>(png[at]) << 24 | static_cast<uint32_t>(png[at + 1]) << 16 |
               static_cast<uint32_t>(png[at + 2]) << 8 | static_cast<uint32_t>(png[at + 3]);
    };
    // The chunks after the signature, each whole with its CRC: the header first (length 13: width and
    // height, 4 bytes each with the most significant first, then five bytes of format), image data, and
    // the end chunk. Only the CRCs are computed; nothing is inflated.
    std::optional<Size> size;
    bool imageData = false;
    std::size_t at = 8;
    while (true) {
        // A chunk is 12 bytes besides its data: length, type and CRC, 4 each. The position never
        // passes the end, so the subtraction cannot wrap, and the next check compares with what is
        // left rather than adding to a length taken from the file.
        if (png.size() - at < 12) return fail("unreadable PNG: cut short");
        const uint32_t length = word(at);
        if (length > png.size() - at - 12) return fail("unreadable PNG: cut short");
        const std::span<const uint8_t> typeAndData = png.subspan(at + 4, 4 + std::size_t{length});
        const std::string_view type(reinterpret_cast<const char*>(typeAndData.data()), 4);
        // The CRC covers type and data but not the length. For the header at 8, with length 13,
        // the type starts at 12, the data at 16, the CRC at 29 and the next chunk at 33.
        if (Crc32(typeAndData) != word(at + 8 + length)) return fail("damaged PNG: a chunk fails its CRC");
        // An empty size also means that no header has been seen, so the first chunk has to be one.
        if (!size) {
            if (type != "IHDR" || length != 13) return fail("unreadable PNG: no header chunk");
            const uint32_t width = word(at + 8);
            const uint32_t height = word(at + 12);
            // Compared while still unsigned: a side of 2^31 or more would turn negative in the
            // int32_t of Size.
            if (width == 0 || height == 0 || width > static_cast<uint32_t>(MaxSide) ||
                height > static_cast<uint32_t>(MaxSide)) {
                return fail("PNG size " + std::to_string(width) + "x" + std::to_string(height) +
                            " is outside 1.." + std::to_string(MaxSide));
            }
            // Multiplied in 64 bits, since 65536 x 65536 would come out as 0 in 32.
            if (static_cast<uint64_t>(width) * height > maxPixels) {
                return fail("PNG size " + std::to_string(width) + "x" + std::to_string(height) + " is over " +
                            std::to_string(maxPixels) + " pixels");
            }
            size = Size{static_cast<int32_t>(width), static_cast<int32_t>(height)};
        } else if (type == "IDAT") {
            imageData = true;
        } else if (type == "IEND") {
            if (!imageData) return fail("unreadable PNG: no image data");
            return size;
        }
        at += 12 + std::size_t{length};
    }
}

std::optional<PngImage> PngImage::Decode(std::span<const uint8_t> png, std::string* error,
                                         uint64_t maxPixels) {
    auto fail = [&](std::string why) -> std::optional<PngImage> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    // ReadSize has already filled in the error, so it is passed on as it is.
    const std::optional<Size> size = ReadSize(png, maxPixels, error);
    if (!size) return std::nullopt;

    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) {
        std::string why = image.message;
        png_image_free(&image);
        return fail("unreadable PNG: " + why);
    }
    if (image.width != static_cast<png_uint_32>(size->width) ||
        image.height != static_cast<png_uint_32>(size->height)) {
        png_image_free(&image);
        return fail("unreadable PNG: its size does not read back");
    }
    // Set after the read has begun, because that call fills in the file's own format.
    // PNG_IMAGE_SIZE depends on it: with RGBA an 8x4 picture needs 128 bytes.
    image.format = PNG_FORMAT_RGBA;
    PngImage out;
    out.width = size->width;
    out.height = size->height;
    out.rgba.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows without gaps. This call releases libpng's state itself, so the
    // successful path needs no png_image_free.
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return fail("damaged PNG: " + why);
    }
    return out;
}

std::vector<uint8_t> PngImage::Encode(const PngImage& source) {
    // libpng gets only a pointer and works out the length from the sides, so a buffer of another
    // size would be read past its end.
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
    // With no buffer this call only works out the size needed; the second one writes, and size
    // then holds the bytes really used.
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
    // A side of zero or less counts as 0 here, which gives no pixels, though width and height keep
    // the values passed in.
    const std::size_t pixels = static_cast<std::size_t>(width > 0 ? width : 0) * (height > 0 ? height : 0);
    image.rgba.resize(pixels * 4);
    const uint8_t pixel[4] = {r, g, b, a};
    for (std::size_t i = 0; i < image.rgba.size(); ++i) image.rgba[i] = pixel[i % 4];
    return image;
}

}  // namespace engine::bundle
