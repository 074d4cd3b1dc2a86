// MessagePack as the saves, the bundles and the other side of the JSON bridge hold it: every value read
// by its kind with the reader's limits, skipped whole, and converted to a JSON document and to JSON text.
// What the converter writes as JSON must read back.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/MessagePackWriter.h"

namespace {

using engine::codec::CodecError;
using engine::codec::MessagePackReader;
using engine::codec::MessagePackType;

// Consumes exactly one value, with all that it contains, and leaves the reader at the next one. A
// CodecError from any depth ends the whole walk and is caught by the caller.
void Walk(MessagePackReader& reader) {
    switch (reader.PeekType()) {
        case MessagePackType::Nil:
            reader.ReadNil();
            break;
        case MessagePackType::Boolean:
            reader.ReadBool();
            break;
        case MessagePackType::Integer:
            // 0xcf is MessagePack's unsigned 64-bit format, whose values can exceed the signed
            // range: 0xcf followed by eight 0xff bytes is 18446744073709551615. The other integer
            // formats are read as signed here.
            if (reader.Data()[reader.Position()] == 0xcf) {
                reader.ReadUInt64();
            } else {
                reader.ReadInt64();
            }
            break;
        case MessagePackType::Float:
            reader.ReadDouble();
            break;
        case MessagePackType::String:
            reader.ReadStringView();
            break;
        case MessagePackType::Binary:
            reader.ReadBinary();
            break;
        case MessagePackType::Array: {
            // Held while the elements are walked, so the scopes of nested containers overlap. In a
            // run of 0x91 bytes, each an array of one, Walk recurses once per byte.
            MessagePackReader::NestingScope scope(reader);
            for (std::uint32_t n = reader.ReadArrayHeader(); n > 0; --n) Walk(reader);
            break;
        }
        case MessagePackType::Map: {
            MessagePackReader::NestingScope scope(reader);
            // The header counts pairs, so each turn walks a key and then its value: 0x81 0x01 0x02
            // is one pair, 1 to 2. A key may be of any kind, even a container.
            for (std::uint32_t n = reader.ReadMapHeader(); n > 0; --n) {
                Walk(reader);
                Walk(reader);
            }
            break;
        }
        case MessagePackType::Extension:
            reader.Skip();
            break;
    }
}

}  // namespace

// No initializer calls fuzz::SetUp in this target, so these passes must not depend on the
// settings, the manual clock or the data folder.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::codec::ByteSpan bytes(data, size);
    // Each pass has its own reader and its own try block, so input refused by one still reaches
    // the next from its first byte.
    try {
        MessagePackReader reader(bytes);
        while (!reader.End()) Walk(reader);
    } catch (const CodecError&) {
    }
    try {
        MessagePackReader reader(bytes);
        while (!reader.End()) reader.Skip();
    } catch (const CodecError&) {
    }
    try {
        MessagePackReader reader(bytes);
        const nlohmann::ordered_json document = engine::codec::JsonDocument::Read(reader);
        engine::codec::MessagePackWriter writer;
        engine::codec::JsonDocument::Write(writer, document);
    } catch (const CodecError&) {
    }

    std::string json;
    // Kept apart from the conversion below because the same exception means different things: here
    // the input is merely refused, there the converter's own output is, which is a failure.
    try {
        json = engine::codec::JsonConverter::ToJson(bytes);
    } catch (const CodecError&) {
        return 0;
    }
    try {
        (void)engine::codec::JsonConverter::ToMessagePack(json);
    } catch (const CodecError& error) {
        fuzz::Fail(std::string("JSON written from MessagePack does not read back: ") + error.what());
    }
    return 0;
}
