#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Crc32.h"
#include "engine/bundle/PngImage.h"

namespace engine::testing {

// Builds small real bundles for tests: pictures of one colour each, and templates from JSON text.
class TestBundle {
public:
    explicit TestBundle(std::string name) { _contents.name = std::move(name); }

    TestBundle& Sprite(std::string name, int32_t width = 4, int32_t height = 4, Vector2 pivot = {0.5f, 0.5f},
                       float pixelsPerUnit = 100) {
        const auto shade = static_cast<uint8_t>(_contents.sprites.size() * 40 % 256);
        _contents.sprites.push_back(
            {std::move(name), pivot, pixelsPerUnit,
             bundle::PngImage::Encode(bundle::PngImage::Filled(width, height, shade, 80, 200))});
        return *this;
    }
    TestBundle& Template(std::string name, std::string_view json) {
        _contents.templates.push_back({std::move(name), nlohmann::ordered_json::parse(json)});
        return *this;
    }

    const bundle::BundleContents& Contents() const { return _contents; }
    std::vector<uint8_t> Bytes() const { return bundle::BundleFile::Encode(_contents); }
    uint32_t Crc() const { return bundle::Crc32(Bytes()); }

private:
    bundle::BundleContents _contents;
};

}  // namespace engine::testing
