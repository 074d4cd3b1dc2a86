// JSON from the game server and the delivery network, through the bridge to MessagePack that every
// reply and list takes: text to MessagePack and back, and the document form. A value that converts must
// convert back, and converting that text again must give the same MessagePack.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSetup.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/JsonDocument.h"
#include "engine/codec/ValueTape.h"

using engine::codec::CodecError;
using engine::codec::JsonConverter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)engine::codec::JsonDocument::Parse(text);
    } catch (const CodecError&) {
    }
    try {
        (void)engine::codec::ValueTape::FromJson(text, engine::codec::MessagePackReader::DefaultMaxDepth);
    } catch (const CodecError&) {
    }

    engine::codec::Bytes packed;
    try {
        packed = JsonConverter::ToMessagePack(text);
    } catch (const CodecError&) {
        return 0;
    }
    std::string back;
    try {
        back = JsonConverter::ToJson(packed);
    } catch (const CodecError& error) {
        fuzz::Fail(std::string("MessagePack made from JSON does not convert back: ") + error.what());
    }
    try {
        if (JsonConverter::ToMessagePack(back) != packed)
            fuzz::Fail("JSON written back converts to other MessagePack");
    } catch (const CodecError& error) {
        fuzz::Fail(std::string("JSON written back does not read: ") + error.what());
    }
    return 0;
}
