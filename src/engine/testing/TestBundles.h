#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Crc32.h"
#include "engine/bundle/PngImage.h"
#include "engine/codec/MessagePackWriter.h"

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

// Bundle files and pictures written piece by piece, in shapes the project's tools never make: for what a
// bundle from a hostile delivery network or a tampered cache may hold.
namespace crafted {

// A PNG of one shade at one bit a pixel, so that a large picture is a small file. With `inflates` false
// its chunks are whole and their CRCs hold, but its image data is no zlib stream.
inline std::vector<uint8_t> GreyPng(uint32_t width, uint32_t height, bool inflates = true) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto put32 = [](std::vector<uint8_t>& out, uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
    };
    auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
        put32(png, static_cast<uint32_t>(data.size()));
        std::vector<uint8_t> typeAndData(type, type + 4);
        typeAndData.insert(typeAndData.end(), data.begin(), data.end());
        png.insert(png.end(), typeAndData.begin(), typeAndData.end());
        put32(png, bundle::Crc32(typeAndData));
    };
    std::vector<uint8_t> header;
    put32(header, width);
    put32(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // 1 bit a pixel, grey, deflate, no filter, no interlace
    chunk("IHDR", header);
    // Each row: filter byte 0 and its pixels, all zero.
    const std::vector<uint8_t> rows(static_cast<std::size_t>(height) * (1 + (width + 7) / 8), 0);
    std::vector<uint8_t> data(compressBound(static_cast<uLong>(rows.size())));
    uLongf size = static_cast<uLongf>(data.size());
    if (compress2(data.data(), &size, rows.data(), static_cast<uLong>(rows.size()), 9) != Z_OK) return {};
    data.resize(size);
    if (!inflates) std::fill(data.begin(), data.end(), uint8_t{0xff});
    chunk("IDAT", data);
    chunk("IEND", {});
    return png;
}

// A template root in MessagePack: an object with `children` empty child objects, each with
// `componentsEach` components of a type "Crafted".
inline std::vector<uint8_t> ObjectsTemplate(std::size_t children, std::size_t componentsEach = 0) {
    codec::MessagePackWriter writer;
    writer.WriteMapHeader(1);
    writer.WriteString("children");
    writer.WriteArrayHeader(children);
    for (std::size_t i = 0; i < children; ++i) {
        if (componentsEach == 0) {
            writer.WriteMapHeader(0);  // one byte an object
            continue;
        }
        writer.WriteMapHeader(1);
        writer.WriteString("components");
        writer.WriteArrayHeader(componentsEach);
        for (std::size_t c = 0; c < componentsEach; ++c) {
            writer.WriteMapHeader(1);
            writer.WriteString("type");
            writer.WriteString("Crafted");
        }
    }
    return writer.Take();
}

// A template root in MessagePack: `depth` objects, each the only child of the one above.
inline std::vector<uint8_t> ChainTemplate(std::size_t depth) {
    codec::MessagePackWriter writer;
    for (std::size_t level = 1; level < depth; ++level) {
        writer.WriteMapHeader(1);
        writer.WriteString("children");
        writer.WriteArrayHeader(1);
    }
    writer.WriteMapHeader(0);
    return writer.Take();
}

// A bundle file of that name whose templates are the given roots (MessagePack, written as they are) and
// whose pictures are the given PNG files.
inline std::vector<uint8_t> Bundle(
    const std::string& name, const std::vector<std::pair<std::string, std::vector<uint8_t>>>& templates,
    const std::vector<std::pair<std::string, std::vector<uint8_t>>>& pictures = {}) {
    codec::MessagePackWriter writer;
    writer.WriteArrayHeader(5);
    writer.WriteString("asset_bundle");
    writer.WriteInt(bundle::BundleFile::Version);
    writer.WriteString(name);
    writer.WriteArrayHeader(pictures.size());
    for (const auto& [picture, png] : pictures) {
        writer.WriteArrayHeader(5);
        writer.WriteString(picture);
        writer.WriteFloat(0.5f);
        writer.WriteFloat(0.5f);
        writer.WriteFloat(100);
        writer.WriteBinary(png);
    }
    writer.WriteArrayHeader(templates.size());
    for (const auto& [entry, root] : templates) {
        writer.WriteArrayHeader(2);
        writer.WriteString(entry);
        writer.WriteRaw(root);
    }
    return writer.Take();
}

}  // namespace crafted

}  // namespace engine::testing
