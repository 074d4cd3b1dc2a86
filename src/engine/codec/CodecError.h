#pragma once

#include <stdexcept>
#include <string>

namespace engine::codec {

// Every failure of the codec layer is thrown as one of these; callers that turn bad data into defaults
// catch CodecError.
class CodecError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Bytes or text that do not decode: malformed MessagePack or JSON, a value of the wrong kind or range,
// nesting beyond the limit, a length that runs past the data.
class DecodeError : public CodecError {
public:
    using CodecError::CodecError;
};

// No resolver of the chain, and no built-in formatter, serves the type.
class FormatterNotFoundError : public CodecError {
public:
    using CodecError::CodecError;
};

// A cipher, digest or key-derivation failure, including bad padding on decryption.
class CryptoError : public CodecError {
public:
    using CodecError::CodecError;
};

// Data that is not a complete gzip stream, or that inflates past the allowed size.
class CompressionError : public CodecError {
public:
    using CodecError::CodecError;
};

// Text that is not padded standard Base64.
class Base64Error : public CodecError {
public:
    using CodecError::CodecError;
};

}  // namespace engine::codec
