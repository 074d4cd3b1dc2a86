#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/MapRecordFormatter.h"

namespace Tarka::Network {

// The body of a failed reply.
struct ApiError {
    int32_t code = 0;  // an ApiErrorCode, or a number the client does not know
    std::optional<std::string> name;
    std::optional<std::string> message;
};

class ApiErrorFormatter : public engine::codec::MapRecordFormatter<ApiError> {
public:
    ApiErrorFormatter()
        : MapRecordFormatter({engine::codec::Field("code", &ApiError::code),
                              engine::codec::Field("name", &ApiError::name),
                              engine::codec::Field("message", &ApiError::message)}) {}
};

}  // namespace Tarka::Network
