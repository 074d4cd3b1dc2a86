// The records that the game server's replies are read as: the first byte picks the record, the rest is
// the reply's JSON body. The serializer reads JSON in place and falls back to reading its MessagePack;
// both ways must agree (the same record, or both refuse), and a record read writes JSON that reads back.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSetup.h"
#include "Replies.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/TypeName.h"
#include "net/messages/MessageCodec.h"

namespace {

using engine::codec::Bytes;
using engine::codec::CodecError;
using engine::codec::Serializer;
using Tarka::Network::MessageCodec;

struct Decode {
    std::string_view json;

    // The record's MessagePack, or none when this way refuses the text.
    template <class T>
    static std::optional<Bytes> Written(auto read) {
        try {
            return Serializer::Serialize(read());
        } catch (const CodecError&) {
            return std::nullopt;
        }
    }

    template <class T>
    void operator()() const {
        using Reply = std::shared_ptr<T>;
        const std::string_view text = json;
        const std::optional<Bytes> direct =
            Written<T>([text] { return MessageCodec::FromJson<Reply>(text); });
        const std::optional<Bytes> throughMessagePack = Written<T>([text] {
            return Serializer::Deserialize<Reply>(engine::codec::JsonConverter::ToMessagePack(text));
        });
        const std::string name = engine::codec::TypeName<T>();
        if (direct.has_value() != throughMessagePack.has_value())
            fuzz::Fail(name + (direct ? " reads from JSON but not from its MessagePack"
                                      : " reads from its MessagePack but not from JSON"));
        if (!direct) return;
        if (*direct != *throughMessagePack)
            fuzz::Fail(name + " reads otherwise from JSON and from its MessagePack");
        try {
            const std::string back = engine::codec::JsonConverter::ToJson(*direct);
            (void)MessageCodec::FromJson<Reply>(back);
        } catch (const CodecError& error) {
            fuzz::Fail(name + " written as JSON does not read back: " + error.what());
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::Choose(data, size, fuzz::Replies::Size);
    fuzz::Replies::At(choice.index, Decode{choice.Text()});
    return 0;
}
