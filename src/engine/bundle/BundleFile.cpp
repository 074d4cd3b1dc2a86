/*
 * Turns a bundle's contents into one MessagePack value and back. Encode writes the fields in the
 * order in which Decode reads them, so a change to one side needs the same change to the other.
 * Decode moves a single reader from front to back through small helpers that throw on a bad name,
 * count or array length. For each template a TemplateScan first counts objects and components on a
 * copy of the reader, and only then does the JSON reader build the tree from the same bytes. A
 * CodecError leaves Decode as a BundleFormatError.
 */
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

// The length is counted in bytes and the limit is inclusive: 256 bytes pass, 257 throw. The caller
// gives the article too, so the message reads "a sprite name is empty or longer than 256".
std::string ReadName(MessagePackReader& reader, std::string_view what) {
    std::string name = reader.ReadString();
    if (name.empty() || name.size() > BundleFile::MaxNameLength) {
        throw BundleFormatError(std::string(what) + " name is empty or longer than " +
                                std::to_string(BundleFile::MaxNameLength));
    }
    return name;
}

// The count comes from the file ahead of the entries, so it is bounded here, before Decode passes
// it to reserve: 65536 passes, 65537 throws.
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

// The objects and components counted so far: of one template, and of all the templates of the bundle.
struct TemplateCount {
    std::size_t nodes = 0;
    std::size_t components = 0;
};

// One scan serves a whole bundle: _template starts afresh with each Scan while _total keeps adding
// up. With the default limits 16 templates of 4096 objects reach 65536 exactly, and the first
// object of a 17th throws.
class TemplateScan {
public:
    explicit TemplateScan(const BundleLimits& limits) : _limits(limits) {}

    // Walks one template's bytes on a copy of the reader, counting its objects (the maps under
    // "children", from the root) and components (the entries of "components") against the limits, so
    // that nothing of a template over them is built. Whatever is not an object's list is skipped: the
    // template's parse refuses a shape it does not take.
    void Scan(MessagePackReader reader, const std::string& name) {
        _template = {};
        _name = &name;
        Node(reader, 1);
    }

private:
    // Calls itself for each child. The depth is checked before anything of the object is read, so
    // the recursion stops at the limit: by default level 32 is walked and level 33 throws.
    void Node(MessagePackReader& reader, std::size_t depth) {
        if (depth > _limits.maxTemplateDepth) Fail("nests objects deeper than", _limits.maxTemplateDepth);
        Count(_template.nodes, _total.nodes, 1, _limits.maxTemplateNodes, _limits.maxBundleNodes, "objects");
        // An entry that is not a map has been counted as an object all the same; it is skipped
        // whole so that the reader stands at the next sibling.
        if (reader.PeekType() != codec::MessagePackType::Map) return reader.Skip();
        MessagePackReader::NestingScope scope(reader);
        const uint32_t fields = reader.ReadMapHeader();
        for (uint32_t i = 0; i < fields; ++i) {
            if (reader.PeekType() != codec::MessagePackType::String) {
                // One skip for the key and one for its value, or the reader would take the value
                // for the next key.
                reader.Skip();
                reader.Skip();
                continue;
            }
            const std::string_view key = reader.ReadStringView();
            const bool list = reader.PeekType() == codec::MessagePackType::Array;
            if (list && key == "children") {
                MessagePackReader::NestingScope inner(reader);
                const uint32_t count = reader.ReadArrayHeader();
                for (uint32_t child = 0; child < count; ++child) Node(reader, depth + 1);
            } else if (list && key == "components") {
                MessagePackReader::NestingScope inner(reader);
                const uint32_t count = reader.ReadArrayHeader();
                // The declared count is added in one step, so a list over the limit throws before
                // its entries are walked.
                Count(_template.components, _total.components, count, _limits.maxTemplateComponents,
                      _limits.maxBundleComponents, "components");
                for (uint32_t component = 0; component < count; ++component) reader.Skip();
            } else {
                reader.Skip();
            }
        }
    }

    void Count(std::size_t& inTemplate, std::size_t& inBundle, std::size_t more, std::size_t templateLimit,
               std::size_t bundleLimit, std::string_view what) {
        inTemplate += more;
        inBundle += more;
        if (inTemplate > templateLimit)
            Fail(std::string("has more ") + std::string(what) + " than", templateLimit);
        if (inBundle > bundleLimit) {
            throw BundleFormatError("the bundle's templates have more " + std::string(what) + " than " +
                                    std::to_string(bundleLimit));
        }
    }

    [[noreturn]] void Fail(const std::string& what, std::size_t limit) const {
        throw BundleFormatError("template " + *_name + " " + what + " " + std::to_string(limit));
    }

    const BundleLimits& _limits;
    // Points at the caller's string and is good only while Scan runs: Decode moves the entry away
    // afterwards.
    const std::string* _name = nullptr;
    TemplateCount _template;
    TemplateCount _total;
};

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

BundleContents BundleFile::Decode(std::span<const uint8_t> bytes, const BundleLimits& limits) {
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
            // Written as a negation so that NaN, for which the comparison is false, is refused
            // along with zero and negative values.
            if (!(sprite.pixelsPerUnit > 0)) {
                throw BundleFormatError("sprite " + sprite.name + " has no positive pixels per unit");
            }
            sprite.png = reader.ReadBinary();
            if (!seen.insert(sprite.name).second) {
                throw BundleFormatError("sprite " + sprite.name + " is named twice");
            }
            contents.sprites.push_back(std::move(sprite));
        }

        // Without this a template could not share its name with a sprite.
        seen.clear();
        TemplateScan scan(limits);
        const uint32_t templateCount = ReadCount(reader, "template");
        contents.templates.reserve(templateCount);
        for (uint32_t i = 0; i < templateCount; ++i) {
            ExpectArray(reader, 2, "a template entry");
            BundleTemplateEntry entry;
            entry.name = ReadName(reader, "a template");
            // The reader goes in by value, so it still stands at the template's start for the Read
            // below. The other way round, the tree would be in memory before its size was checked.
            scan.Scan(reader, entry.name);
            entry.root = codec::JsonDocument::Read(reader);
            if (!seen.insert(entry.name).second) {
                throw BundleFormatError("template " + entry.name + " is named twice");
            }
            contents.templates.push_back(std::move(entry));
        }
        if (!reader.End()) throw BundleFormatError("bytes follow the bundle");
        return contents;
    } catch (const codec::CodecError& error) {
        // A BundleFormatError thrown above is not a CodecError and passes by unchanged; codec
        // errors are translated so that callers have one type to catch for bad bytes.
        throw BundleFormatError(std::string("malformed bundle: ") + error.what());
    }
}

}  // namespace engine::bundle
