#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::bundle {

// What one bundle may hold, and how large a bundle file may be, so that a small hostile file cannot make
// its check or its load take memory or time without end: an empty object costs one byte of the file and
// far more once read. Checked while the file is read, before what it declares is built. The game sets
// them at start-up from its settings; the defaults are well above every bundle the project's tools make.
struct BundleLimits {
    // Objects in one template, and how deep they nest (the root object is level 1).
    std::size_t maxTemplateNodes = 4096;
    std::size_t maxTemplateDepth = 32;
    // Components on all the objects of one template.
    std::size_t maxTemplateComponents = 16384;
    // Objects and components of all the templates of one bundle together.
    std::size_t maxBundleNodes = 65536;
    std::size_t maxBundleComponents = 262144;
    // Width × height of one picture (4 bytes a pixel once decoded).
    std::uint64_t maxPicturePixels = 4096 * 4096;
    // The largest bundle file read from the device cache: the delivery network's cap.
    std::uint64_t maxFileBytes = 256u << 20;

    // The limits in force; safe to read from worker threads.
    static BundleLimits Current();
    static void Set(const BundleLimits& limits);
    // Back to the defaults.
    static void Reset();

    bool operator==(const BundleLimits&) const = default;
};

}  // namespace engine::bundle
