#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/SerializerOptions.h"

namespace Tarka::Network {

// The JSON of the wire for message records, through MessagePack: a request body is written with its keys
// in declaration order, every key present; a reply is read under the message rules. Without options the
// process-wide serializer options are used (the game's resolver chain once start-up has installed it).
// Failures throw engine::codec::CodecError: DecodeError for text that is not JSON or does not hold a T,
// FormatterNotFoundError for a type that no resolver serves.
//
//     std::string body = MessageCodec::ToJson(Tarka::Request::ShopBuy{.shop_id = 12});  // {"shop_id":12}
//     auto reply = MessageCodec::FromJson<Tarka::Response::ShopBuy>(text);
//     auto maybe = MessageCodec::FromJson<std::shared_ptr<Tarka::Response::ShopBuy>>("null");  // null
class MessageCodec {
public:
    template <class T>
    static std::string ToJson(const T& record) {
        return ToJson(record, *engine::codec::SerializerOptions::Default());
    }

    template <class T>
    static std::string ToJson(const T& record, const engine::codec::SerializerOptions& options) {
        const engine::codec::Bytes bytes = engine::codec::Serializer::Serialize(record, options);
        return engine::codec::JsonConverter::ToJson(bytes, options.MaxDepth());
    }

    // T is a record (a null reply is then a DecodeError) or std::shared_ptr of one (null gives null).
    template <class T>
    static T FromJson(std::string_view json) {
        return FromJson<T>(json, *engine::codec::SerializerOptions::Default());
    }

    template <class T>
    static T FromJson(std::string_view json, const engine::codec::SerializerOptions& options) {
        return engine::codec::Serializer::FromJson<T>(json, options);
    }
};

}  // namespace Tarka::Network
