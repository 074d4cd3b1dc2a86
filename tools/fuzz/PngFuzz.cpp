// The pictures of bundles and of the shipped stages: PNG files decoded within the size limit. A picture
// that decodes encodes again to a PNG that decodes to the same pixels.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "FuzzSetup.h"
#include "engine/bundle/PngImage.h"

using engine::bundle::PngImage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<PngImage> image = PngImage::Decode(std::span<const std::uint8_t>(data, size));
    if (!image) return 0;
    if (image->width <= 0 || image->height <= 0 || image->width > PngImage::MaxSide ||
        image->height > PngImage::MaxSide ||
        image->rgba.size() !=
            static_cast<std::size_t>(image->width) * static_cast<std::size_t>(image->height) * 4)
        fuzz::Fail("a decoded picture's size and pixels do not agree");
    const std::vector<std::uint8_t> again = PngImage::Encode(*image);
    const std::optional<PngImage> back = PngImage::Decode(again);
    if (!back || back->width != image->width || back->height != image->height || back->rgba != image->rgba)
        fuzz::Fail("a decoded picture does not come back from its own PNG");
    return 0;
}
