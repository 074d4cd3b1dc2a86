/*
 * Maps the three ApiError members to their wire keys and hands the base formatter NilKey::Reject
 * as its rule for nil keys.
 */
#include "net/messages/ApiError.h"

namespace MessagePack::Formatters::Tarka::Network {

using engine::codec::Field;
using ::Tarka::Network::ApiError;

ApiErrorFormatter::ApiErrorFormatter()
    : MapRecordFormatter({Field("code", &ApiError::code), Field("name", &ApiError::name),
                          Field("message", &ApiError::message)},
                         engine::codec::NilKey::Reject) {}

}  // namespace MessagePack::Formatters::Tarka::Network
