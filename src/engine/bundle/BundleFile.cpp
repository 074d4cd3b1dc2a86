#include "engine/bundle/BundleFile.h"

#include <unordered_set>

#include "engine/codec/CodecError.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace engine::bundle {

namespace {

constexpr std::string_view kMagic = "asset_bundle";

using codec::MessagePackReader;
using codec::MessagePackWriter;

std::string ReadName(MessagePackReader& reader, std::string_view what) {
    std::string name = reader.ReadString();
    if (name.empty() || name.size() > BundleFile::MaxNameLength) {
        throw BundleFormatError(std::string(what) + " name is empty or longer than " +
                                std::to_string(BundleFile::MaxNameLength));
    }
    return name;
}

uint32_t ReadCount(MessagePackReader& reader, std::string_view what) {
    const uint32_t count = reader.ReadArrayHeader();
    if (count > BundleFile::MaxEntries) {
        throw BundleFormatError(std::string(what) + " count " + std::to_string(count) + " is over the limit");
    }
    return count;
}

void ExpectArray(MessagePackReader& reader, uint32_t count, std::string_view what) {
    const uint32_t actual = reader.ReadArrayHeader();
    if (actual != count) {
        throw BundleFormatError(std::string(what) + " has " + std::to_string(actual) + " elements, not " +
                                std::to_string(count));
    }
}

}  // namespace

std::vector<uint8_t> BundleFile::Encode(const BundleContents& contents) {
    MessagePackWriter writer;
    writer.WriteArrayHeader(5);
    writer.WriteString(kMagic);
    writer.WriteInt(Version);
    writer.WriteString(contents.name);
    writer.WriteArrayHeader(contents.sprites.size());
    for (const auto& sprite : contents.sprites) {
        writer.WriteArrayHeader(5);
        writer.WriteString(sprite.name);
        writer.WriteFloat(sprite.pivot.x);
        writer.WriteFloat(sprite.pivot.y);
        writer.WriteFloat(sprite.pixelsPerUnit);
        writer.WriteBinary(sprite.png);
    }
    writer.WriteArrayHeader(contents.templates.size());
    for (const auto& entry : contents.templates) {
        writer.WriteArrayHeader(2);
        writer.WriteString(entry.name);
        codec::JsonDocument::Write(writer, entry.root);
    }
    return writer.Take();
}

BundleContents BundleFile::Decode(std::span<const uint8_t> bytes) {
    try {
        MessagePackReader reader(bytes);
        ExpectArray(reader, 5, "the bundle");
        if (reader.ReadStringView() != kMagic) throw BundleFormatError("not an asset bundle");
        const int32_t version = reader.ReadInt32();
        if (version != Version) {
            throw BundleFormatError("bundle format version " + std::to_string(version) + " is not known");
        }
        BundleContents contents;
        contents.name = ReadName(reader, "the bundle");

        std::unordered_set<std::string> seen;
        const uint32_t spriteCount = ReadCount(reader, "sprite");
        contents.sprites.reserve(spriteCount);
        for (uint32_t i = 0; i < spriteCount; ++i) {
            ExpectArray(reader, 5, "a sprite entry");
            BundleSpriteEntry sprite;
            sprite.name = ReadName(reader, "a sprite");
            sprite.pivot.x = reader.ReadFloat();
            sprite.pivot.y = reader.ReadFloat();
            sprite.pixelsPerUnit = reader.ReadFloat();
            if (!(sprite.pixelsPerUnit > 0)) {
                throw BundleFormatError("sprite " + sprite.name + " has no positive pixels per unit");
            }
            sprite.png = reader.ReadBinary();
            if (!seen.insert(sprite.name).second) {
                throw BundleFormatError("sprite " + sprite.name + " is named twice");
            }
            contents.sprites.push_back(std::move(sprite));
        }

        seen.clear();
        const uint32_t templateCount = ReadCount(reader, "template");
        contents.templates.reserve(templateCount);
        for (uint32_t i = 0; i < templateCount; ++i) {
            ExpectArray(reader, 2, "a template entry");
            BundleTemplateEntry entry;
            entry.name = ReadName(reader, "a template");
            entry.root = codec::JsonDocument::Read(reader);
            if (!seen.insert(entry.name).second) {
                throw BundleFormatError("template " + entry.name + " is named twice");
            }
            contents.templates.push_back(std::move(entry));
        }
        if (!reader.End()) throw BundleFormatError("bytes follow the bundle");
        return contents;
    } catch (const codec::CodecError& error) {
        throw BundleFormatError(std::string("malformed bundle: ") + error.what());
    }
}

}  // namespace engine::bundle
