#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/MapRecordFormatter.h"

namespace Tarka::Network {

// The body of a failed reply. Only the code is acted on; name and message travel for the server's logs.
struct ApiError {
    std::int32_t code = 0;
    std::optional<std::string> name;
    std::optional<std::string> message;
};

}  // namespace Tarka::Network

namespace MessagePack::Formatters::Tarka::Network {

class ApiErrorFormatter final : public engine::codec::MapRecordFormatter<::Tarka::Network::ApiError> {
public:
    ApiErrorFormatter();
};

}  // namespace MessagePack::Formatters::Tarka::Network
